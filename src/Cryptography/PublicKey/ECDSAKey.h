/*
 * Combines the elliptic-curve key bases into ECDSA keys and describes the shape of a signature.
 * The private key shares one virtual ECPublicKey between its two bases, so the domain and point
 * set by ECPrivateKey also serve the public half.
 */
#pragma once

#include "Cryptography/PublicKey/ECKey.h"

namespace ZARNBase {

class ECDSAPublicKey : public virtual ECPublicKey {
public:
    ECDSAPublicKey(const ECParameters& domain, const ECPoint& publicPoint) : ECPublicKey(domain, publicPoint) {}
    ECDSAPublicKey(const ZARNBase::AlgorithmIdentifier& identifier, ByteSpan keyBits) : ECPublicKey(identifier, keyBits)
    {
    }

    std::string AlgorithmName() const override { return "ECDSA"; }
    size_t MessageParts() const override { return 2; }
    // Each of the two parts is as long as the order, not the field: an order of 521 bits gives 66
    // bytes.
    size_t MessagePartSize() const override { return Domain().Order().Bytes(); }

protected:
    ECDSAPublicKey() = default;
};

class ECDSAPrivateKey final : public ECDSAPublicKey, public ECPrivateKey {
public:
    /// Generates a key pair with the global generator.
    explicit ECDSAPrivateKey(const ECParameters& domain);
    ECDSAPrivateKey(RandomNumberGenerator& rng, const ECParameters& domain) : ECPrivateKey(rng, domain) {}
    ECDSAPrivateKey(const ECParameters& domain, const BigInteger& privateValue) : ECPrivateKey(domain, privateValue) {}
    ECDSAPrivateKey(const ZARNBase::AlgorithmIdentifier& identifier, ByteSpan keyBits)
        : ECPrivateKey(identifier, keyBits)
    {
    }

    // Replaces the curve test inherited from ECPublicKey, which it still runs first.
    bool CheckKey(RandomNumberGenerator& rng, bool strong) const override;
};

} // namespace ZARNBase
