#pragma once

#include "Cryptography/Signature/EMSARaw.h"
#include "Cryptography/Signature/HashingEMSA.h"

namespace ZARNBase {

/// EMSA-PKCS1-v1_5 (RFC 3447, section 9.2), without the leading zero byte. Verification encodes again and compares:
/// nothing that a signature holds is parsed.
class EMSA3 final : public HashingEMSA {
public:
    /// \throws std::invalid_argument for a hash function other than SHA-1 and SHA-2.
    explicit EMSA3(std::unique_ptr<HashFunction> hash);

    SecureBuffer Encode(ByteSpan raw, size_t keyBits, RandomNumberGenerator& rng) override;

private:
    ByteSpan m_digestInfoPrefix;
};

/// The same padding around the message itself.
class EMSA3Raw final : public EMSARaw {
public:
    SecureBuffer Encode(ByteSpan raw, size_t keyBits, RandomNumberGenerator& rng) override;
    bool Verify(ByteSpan coded, ByteSpan raw, size_t keyBits) override;
};

} // namespace ZARNBase
