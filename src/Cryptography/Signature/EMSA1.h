#pragma once

#include "Cryptography/Signature/HashingEMSA.h"

namespace ZARNBase {

/// For DSA and ECDSA: the leftmost bits of the digest, as many as the key takes.
class EMSA1 : public HashingEMSA {
public:
    using HashingEMSA::HashingEMSA;

    SecureBuffer Encode(ByteSpan raw, size_t keyBits, RandomNumberGenerator& rng) override;
    bool Verify(ByteSpan coded, ByteSpan raw, size_t keyBits) override;
};

/// For ECDSA under BSI TR-03111: a digest longer than the key is refused instead of cut.
class EMSA1BSI final : public EMSA1 {
public:
    using EMSA1::EMSA1;

    SecureBuffer Encode(ByteSpan raw, size_t keyBits, RandomNumberGenerator& rng) override;
};

} // namespace ZARNBase
