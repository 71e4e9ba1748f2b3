#pragma once

#include "Cryptography/PublicKey/ECParameters.h"
#include "Cryptography/PublicKey/PublicKey.h"

namespace ZARNBase {

/// Every key writes its domain explicitly until SetDomainEncoding says otherwise.
class ECPublicKey : public virtual PublicKey {
public:
    /// Does not test that the point lies on the curve: CheckKey does.
    /// \throws std::invalid_argument if the point has another curve than the domain
    ECPublicKey(const ECParameters& domain, const ECPoint& publicPoint);
    /// From the two fields of a SubjectPublicKeyInfo.
    ECPublicKey(const ZARNBase::AlgorithmIdentifier& identifier, ByteSpan keyBits);

    const ECParameters& Domain() const { return m_domain; }
    const ECPoint& PublicPoint() const { return m_publicPoint; }
    ECDomainEncoding DomainEncoding() const { return m_domainEncoding; }
    /// \throws std::invalid_argument for an unknown form, and for OID if the domain has none
    void SetDomainEncoding(ECDomainEncoding form);

    bool CheckKey(RandomNumberGenerator& rng, bool strong) const override;
    size_t MaxInputBits() const override { return m_domain.Order().Bits(); }
    ZARNBase::AlgorithmIdentifier AlgorithmIdentifier() const override;
    SecureBuffer KeyBits() const override;

protected:
    ECPublicKey() = default;
    // No moves: a virtual base may be assigned more than once.
    ECPublicKey(const ECPublicKey&) = default;
    ECPublicKey& operator=(const ECPublicKey&) = default;

    void SetPublicKey(const ECParameters& domain, const ECPoint& publicPoint);

private:
    ECParameters m_domain;
    ECPoint m_publicPoint;
    ECDomainEncoding m_domainEncoding = ECDomainEncoding::Explicit;
};

/// Each constructor costs a scalar multiplication; a copy costs none.
class ECPrivateKey : public virtual ECPublicKey, public virtual PrivateKey {
public:
    /// Does not test the value.
    ECPrivateKey(const ECParameters& domain, const BigInteger& privateValue);
    /// Generates a key pair. \throws InternalError if the base point is off the curve
    ECPrivateKey(RandomNumberGenerator& rng, const ECParameters& domain);
    /// From the two fields of a PKCS #8 PrivateKeyInfo. A public key in them is ignored, and parameters are refused.
    ECPrivateKey(const ZARNBase::AlgorithmIdentifier& identifier, ByteSpan keyBits);

    /// \throws InvalidState if it is zero
    const BigInteger& PrivateValue() const;

    SecureBuffer PKCS8KeyBits() const override;

private:
    BigInteger m_privateValue;
};

} // namespace ZARNBase
