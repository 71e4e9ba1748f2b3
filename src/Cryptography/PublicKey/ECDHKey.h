/*
 * Combines the elliptic-curve key bases into ECDH keys. In the private key both base classes share
 * one virtual ECPublicKey, so the point that ECPrivateKey computes is the one that KeyBits and
 * PublicValue encode.
 */
#pragma once

#include "Cryptography/PublicKey/ECKey.h"

namespace ZARNBase {

class ECDHPublicKey : public virtual ECPublicKey {
public:
    ECDHPublicKey(const ECParameters& domain, const ECPoint& publicPoint) : ECPublicKey(domain, publicPoint) {}
    ECDHPublicKey(const ZARNBase::AlgorithmIdentifier& identifier, ByteSpan keyBits) : ECPublicKey(identifier, keyBits)
    {
    }

    std::string AlgorithmName() const override { return "ECDH"; }

protected:
    // For a private key: the virtual ECPublicKey starts empty, and the ECPrivateKey constructor
    // fills it through SetPublicKey.
    ECDHPublicKey() = default;
};

class ECDHPrivateKey final : public ECDHPublicKey, public ECPrivateKey, public PublicKeyAgreementKey {
public:
    /// Generates a key pair with the global generator.
    explicit ECDHPrivateKey(const ECParameters& domain);
    ECDHPrivateKey(RandomNumberGenerator& rng, const ECParameters& domain) : ECPrivateKey(rng, domain) {}
    ECDHPrivateKey(const ECParameters& domain, const BigInteger& privateValue) : ECPrivateKey(domain, privateValue) {}

    /// The uncompressed public point.
    SecureBuffer PublicValue() const override { return KeyBits(); }
};

} // namespace ZARNBase
