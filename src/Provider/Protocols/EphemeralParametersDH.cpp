#include "Provider/Protocols/EphemeralParametersDH.h"

#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/PublicKey/NumberTheory.h"
#include "Provider/Protocols/EACDomain.h"

void EACEphemeralParametersDH::DecodeDomain(ZARNBase::ByteSpan encoding)
{
    m_domain = DecodeDHDomain(encoding);
}

void EACEphemeralParametersDH::LoadNamedDomain(std::string_view name)
{
    m_domain = NamedDHDomain(name);
}

void EACEphemeralParametersDH::LoadPrivateValue(ZARNBase::ByteSpan value)
{
    const ZARNBase::BigInteger x(value);
    // The key's constructor would take zero as a request for a random value.
    if (x.IsZero()) throw std::invalid_argument("PACE - the mapping private value is zero");
    m_privateKey = std::make_unique<ZARNBase::DHPrivateKey>(ZARNBase::GlobalPseudoRNG, *m_domain, x);
}

void EACEphemeralParametersDH::GenerateKey()
{
    m_privateKey = std::make_unique<ZARNBase::DHPrivateKey>(ZARNBase::GlobalPseudoRNG, *m_domain);
}

StatusCode EACEphemeralParametersDH::MapGeneric(ZARNBase::ByteSpan s, ZARNBase::ByteSpan chipValue)
{
    const ZARNBase::FFGroup& group = *m_domain;
    const ZARNBase::BigInteger& p = group.P();
    const ZARNBase::BigInteger y(chipValue);
    // With a shared element of 1, or of p - 1 from a chip value outside the subgroup, the generator would depend on
    // the nonce alone (up to its sign), and a false chip could test passwords offline.
    if (!group.IsValidPublicValue(y)) return Status::TransformationFailed;
    ZARNBase::BigInteger shared = ZARNBase::PowerMod(y, m_privateKey->X(), p);
    if (shared == 1) return Status::TransformationFailed;
    const ZARNBase::BigInteger generator = ZARNBase::PowerMod(group.G(), ZARNBase::BigInteger(s), p) * shared % p;
    shared = 0;
    if (generator <= 1) return Status::TransformationFailed;
    m_mappedDomain.emplace(p, group.Q(), generator);
    return Status::Ok;
}

StatusCode EACEphemeralParametersDH::MapIntegrated(ZARNBase::ByteSpan s, ZARNBase::ByteSpan t)
{
    const ZARNBase::FFGroup& group = *m_domain;
    const ZARNBase::BigInteger& p = group.P();
    const ZARNBase::BigInteger exponent = (p - 1) / group.Q();
    const ZARNBase::BigInteger x = ZARNBase::BigInteger(PseudoRandom(s, t, p.Bytes()).Span()) % p;
    if (x.IsZero()) return Status::CreationFailed;
    const ZARNBase::BigInteger generator = ZARNBase::PowerMod(x, exponent, p);
    if (generator == 1) return Status::CreationFailed;
    m_mappedDomain.emplace(p, group.Q(), generator);
    return Status::Ok;
}

ZARNBase::SecureBuffer EACEphemeralParametersDH::EncodeMappedDomain() const
{
    return m_mappedDomain->DEREncode(ZARNBase::FFGroupFormat::PKCS3);
}
