#pragma once

#include "Cryptography/PublicKey/FFGroup.h"
#include "Cryptography/PublicKey/PublicKey.h"

namespace ZARNBase {

/// A key that rests on discrete logarithms in a finite field, with the encodings of RFC 3279, 2.3.2 and 2.3.3.
class FFPublicKey : public virtual PublicKey {
public:
    const FFGroup& Group() const { return m_group; }
    /// g^x mod p
    const BigInteger& Y() const { return m_y; }

    /// The layout of the group in the key's algorithm identifier.
    virtual FFGroupFormat GroupFormat() const = 0;

    bool CheckKey(RandomNumberGenerator& rng, bool strong) const override;
    ZARNBase::AlgorithmIdentifier AlgorithmIdentifier() const override;
    SecureBuffer KeyBits() const override;

protected:
    FFPublicKey() = default;
    FFPublicKey(FFGroup group, BigInteger y) : m_group(std::move(group)), m_y(std::move(y)) {}
    FFPublicKey(const ZARNBase::AlgorithmIdentifier& algorithm, ByteSpan keyBits, FFGroupFormat format);
    // Declared so that there is no move assignment, which a virtual base could undergo twice.
    FFPublicKey(const FFPublicKey&) = default;
    FFPublicKey& operator=(const FFPublicKey&) = default;

    FFGroup m_group;
    BigInteger m_y;
};

class FFPrivateKey : public virtual FFPublicKey, public virtual PrivateKey {
public:
    const BigInteger& X() const { return m_x; }

    bool CheckKey(RandomNumberGenerator& rng, bool strong) const override;
    SecureBuffer PKCS8KeyBits() const override;

protected:
    // Both compute y.
    FFPrivateKey(const FFGroup& group, BigInteger x);
    FFPrivateKey(const ZARNBase::AlgorithmIdentifier& algorithm, ByteSpan keyBits, FFGroupFormat format);

    /// Ends the construction of the final class.
    void CheckNewKey(RandomNumberGenerator& rng, bool generated) const
    {
        generated ? GenerationCheck(rng) : LoadCheck(rng);
    }

private:
    BigInteger m_x;
};

} // namespace ZARNBase
