#pragma once

#include "Common/Runtime/RandomNumberGenerator.h"

#include <memory>
#include <optional>
#include <string_view>

namespace ZARNBase {

/// A signature encoding (IEEE 1363): turns a message into the representative that a signature primitive signs.
class EMSA {
public:
    virtual ~EMSA() = default;

    virtual void Update(ByteSpan bytes) = 0;
    /// The digest of what was fed, or for the raw encodings the bytes themselves. Starts the next message.
    virtual SecureBuffer RawData() = 0;
    /// The representative for a primitive that takes `keyBits` bits. \throws EncodingError
    virtual SecureBuffer Encode(ByteSpan raw, size_t keyBits, RandomNumberGenerator& rng) = 0;
    /// Whether `coded`, recovered from a signature, represents `raw`. False wherever Encode would throw.
    /// The default suits a deterministic encoding that starts with a byte other than zero.
    virtual bool Verify(ByteSpan coded, ByteSpan raw, size_t keyBits);

protected:
    /// Encode for a deterministic encoding, with nothing in place of an EncodingError.
    std::optional<SecureBuffer> TryEncode(ByteSpan raw, size_t keyBits);
};

/// Whether `padded` is `bytes` behind any number of zero bytes: a representative loses those as a number.
bool EqualsZeroPadded(ByteSpan padded, ByteSpan bytes);

/// Knows "Raw", "EMSA1(hash)", "EMSA1BSI(hash)", "EMSA2(hash)", "EMSA3(hash)", "EMSA3(Raw)", "EMSA4(hash)",
/// "EMSA4(hash,MGF1)" and "EMSA4(hash,MGF1,salt length)". \throws AlgorithmNotFound
std::unique_ptr<EMSA> GetEMSA(std::string_view name);

} // namespace ZARNBase
