#pragma once

#include "Common/Algorithms/PublicKeyOperations.h"
#include "Cryptography/PublicKey/ECDSAKey.h"

// ECDSA of SEC 1, section 4.1, with signatures in the plain form r || s of BSI TR-03111.

namespace ZARNBase {

class ECDSASignatureOperation final : public PublicKeyOperations::Signature {
public:
    /// \throws InvalidState if the key has no private value
    explicit ECDSASignatureOperation(const ECDSAPrivateKey& key);

    size_t MessageParts() const override { return 2; }
    size_t MessagePartSize() const override { return m_domain.Order().Bytes(); }
    size_t MaxInputBits() const override { return m_domain.Order().Bits(); }
    /// \throws std::invalid_argument if the message is zero, or the domain allows no signature
    SecureBuffer Sign(ByteSpan message, RandomNumberGenerator& rng) override;

private:
    const ECParameters& m_domain;
    const BigInteger& m_privateValue;
};

class ECDSAVerificationOperation final : public PublicKeyOperations::Verification {
public:
    explicit ECDSAVerificationOperation(const ECDSAPublicKey& key);

    size_t MaxInputBits() const override { return m_domain.Order().Bits(); }
    size_t MessageParts() const override { return 2; }
    size_t MessagePartSize() const override { return m_domain.Order().Bytes(); }
    bool WithRecovery() const override { return false; }
    /// False also under a key or a base point that is at infinity or off the curve.
    bool Verify(ByteSpan message, ByteSpan signature) override;

private:
    const ECParameters& m_domain;
    const ECPoint& m_publicPoint;
};

} // namespace ZARNBase
