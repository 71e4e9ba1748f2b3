#pragma once

#include "Cryptography/PublicKey/FFKey.h"

namespace ZARNBase {

/// The constructors do not check y: a key agreement checks the value that it is given.
class DHPublicKey : public virtual FFPublicKey {
public:
    DHPublicKey(const FFGroup& group, const BigInteger& y) : FFPublicKey(group, y) {}
    /// From the fields of a SubjectPublicKeyInfo.
    DHPublicKey(const ZARNBase::AlgorithmIdentifier& algorithm, ByteSpan keyBits)
        : FFPublicKey(algorithm, keyBits, FFGroupFormat::X942)
    {
    }

    std::string AlgorithmName() const override { return "DH"; }
    FFGroupFormat GroupFormat() const override { return FFGroupFormat::X942; }
    size_t MaxInputBits() const override { return Group().P().Bits(); }

protected:
    DHPublicKey() = default;
};

/// The constructors end with the load check, or with the generation check for a new key.
class DHPrivateKey final : public DHPublicKey, public PublicKeyAgreementKey, public FFPrivateKey {
public:
    /// An x of zero asks for a new key.
    DHPrivateKey(RandomNumberGenerator& rng, const FFGroup& group, const BigInteger& x = 0);
    /// From the fields of a PKCS #8 PrivateKeyInfo.
    DHPrivateKey(const ZARNBase::AlgorithmIdentifier& algorithm, ByteSpan keyBits, RandomNumberGenerator& rng);

    /// y in as many bytes as p has.
    SecureBuffer PublicValue() const override;
};

} // namespace ZARNBase
