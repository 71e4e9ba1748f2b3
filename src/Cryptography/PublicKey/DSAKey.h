#pragma once

#include "Cryptography/PublicKey/FFKey.h"

namespace ZARNBase {

/// The constructors do not check the key.
class DSAPublicKey : public virtual FFPublicKey {
public:
    DSAPublicKey(const FFGroup& group, const BigInteger& y) : FFPublicKey(group, y) {}
    /// From the fields of a SubjectPublicKeyInfo.
    DSAPublicKey(const ZARNBase::AlgorithmIdentifier& algorithm, ByteSpan keyBits)
        : FFPublicKey(algorithm, keyBits, FFGroupFormat::X957)
    {
    }

    std::string AlgorithmName() const override { return "DSA"; }
    FFGroupFormat GroupFormat() const override { return FFGroupFormat::X957; }
    size_t MessageParts() const override { return 2; }
    size_t MessagePartSize() const override { return Group().Q().Bytes(); }
    size_t MaxInputBits() const override { return Group().Q().Bits(); }

protected:
    DSAPublicKey() = default;
};

/// The constructors end with the load check, or with the generation check for a new key.
class DSAPrivateKey final : public DSAPublicKey, public FFPrivateKey {
public:
    /// An x of zero asks for a new key. \throws InvalidState for a group without q
    DSAPrivateKey(RandomNumberGenerator& rng, const FFGroup& group, const BigInteger& x = 0);
    /// From the fields of a PKCS #8 PrivateKeyInfo.
    DSAPrivateKey(const ZARNBase::AlgorithmIdentifier& algorithm, ByteSpan keyBits, RandomNumberGenerator& rng);

    bool CheckKey(RandomNumberGenerator& rng, bool strong) const override;
};

} // namespace ZARNBase
