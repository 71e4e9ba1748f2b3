#pragma once

#include "Cryptography/PublicKey/IFKey.h"

namespace ZARNBase {

/// The constructors do not check the key.
class RSAPublicKey : public virtual IFPublicKey {
public:
    RSAPublicKey(const BigInteger& n, const BigInteger& e) : IFPublicKey(n, e) {}
    /// From the fields of a SubjectPublicKeyInfo.
    RSAPublicKey(const ZARNBase::AlgorithmIdentifier& /*algorithm*/, ByteSpan keyBits) : IFPublicKey(keyBits) {}

    std::string AlgorithmName() const override { return "RSA"; }

protected:
    RSAPublicKey() = default;
};

/// Every constructor ends with the strong check of the key.
class RSAPrivateKey final : public RSAPublicKey, public IFPrivateKey {
public:
    /// From the fields of a PKCS #8 PrivateKeyInfo.
    RSAPrivateKey(const ZARNBase::AlgorithmIdentifier& algorithm, ByteSpan keyBits, RandomNumberGenerator& rng);
    /// Computes d and n where they are zero.
    RSAPrivateKey(RandomNumberGenerator& rng, const BigInteger& p, const BigInteger& q, const BigInteger& e,
                  const BigInteger& d = {}, const BigInteger& n = {});
    /// Generates a key whose modulus has exactly `bits` bits, at least 512; `e` is odd and at least 3.
    RSAPrivateKey(RandomNumberGenerator& rng, size_t bits, uint32_t e = 65537);

    bool CheckKey(RandomNumberGenerator& rng, bool strong) const override;
};

} // namespace ZARNBase
