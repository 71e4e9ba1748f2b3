#pragma once

#include "Common/BigInteger/BigInteger.h"
#include "Cryptography/PublicKey/PublicKey.h"

namespace ZARNBase {

/// A key that rests on integer factorisation, with the encodings of PKCS #1 (RFC 3447, appendix A.1).
class IFPublicKey : public virtual PublicKey {
public:
    const BigInteger& N() const { return m_n; }
    const BigInteger& E() const { return m_e; }

    bool CheckKey(RandomNumberGenerator& rng, bool strong) const override;
    size_t MaxInputBits() const override;
    ZARNBase::AlgorithmIdentifier AlgorithmIdentifier() const override;
    SecureBuffer KeyBits() const override;

protected:
    IFPublicKey() = default;
    /// These two refuse, with std::invalid_argument, an e that is even or below 3 and an n that is even or not
    /// above e: no sound key has them.
    IFPublicKey(const BigInteger& n, const BigInteger& e);
    /// From an RSAPublicKey structure.
    explicit IFPublicKey(ByteSpan keyBits);
    // Declared so that there is no move assignment, which a virtual base could undergo twice.
    IFPublicKey(const IFPublicKey&) = default;
    IFPublicKey& operator=(const IFPublicKey&) = default;

    BigInteger m_n;
    BigInteger m_e;

private:
    void CheckPublicValues() const;
};

class IFPrivateKey : public virtual IFPublicKey, public virtual PrivateKey {
public:
    const BigInteger& D() const { return m_d; }
    const BigInteger& P() const { return m_p; }
    const BigInteger& Q() const { return m_q; }
    /// d mod (p - 1)
    const BigInteger& D1() const { return m_d1; }
    /// d mod (q - 1)
    const BigInteger& D2() const { return m_d2; }
    /// The inverse of q modulo p.
    const BigInteger& C() const { return m_c; }

    bool CheckKey(RandomNumberGenerator& rng, bool strong) const override;
    SecureBuffer PKCS8KeyBits() const override;

protected:
    IFPrivateKey() = default;
    /// From an RSAPrivateKey structure.
    explicit IFPrivateKey(ByteSpan keyBits);

    /// Computes d and n where they are zero, and the values for the Chinese remainder theorem.
    void SetComponents(const BigInteger& p, const BigInteger& q, const BigInteger& e, const BigInteger& d,
                       const BigInteger& n);

private:
    BigInteger m_d;
    BigInteger m_p;
    BigInteger m_q;
    BigInteger m_d1;
    BigInteger m_d2;
    BigInteger m_c;
};

} // namespace ZARNBase
