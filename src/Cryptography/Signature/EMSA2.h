#pragma once

#include "Cryptography/Signature/HashingEMSA.h"

namespace ZARNBase {

/// The encoding of ANSI X9.31.
class EMSA2 final : public HashingEMSA {
public:
    /// \throws EncodingError for a hash function that has no identifier there.
    explicit EMSA2(std::unique_ptr<HashFunction> hash);

    SecureBuffer Encode(ByteSpan raw, size_t keyBits, RandomNumberGenerator& rng) override;

private:
    SecureBuffer m_emptyDigest;
    uint8_t m_hashIdentifier = 0;
};

} // namespace ZARNBase
