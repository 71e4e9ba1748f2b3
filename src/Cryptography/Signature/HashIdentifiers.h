#pragma once

#include "Common/Runtime/Bytes.h"

namespace ZARNBase {

/// How the RSA signature encodings name a hash function.
struct HashIdentifiers {
    std::string_view hashName;
    uint8_t x931Identifier;
    /// The DER DigestInfo up to the digest (RFC 3447, section 9.2, note 1).
    ByteSpan digestInfoPrefix;
};

/// Null for a hash function that has none.
const HashIdentifiers* FindHashIdentifiers(std::string_view hashName);

} // namespace ZARNBase
