/*
 * Keeps an ECDH key pair for the chip access protocols. A domain is set first, a private value is
 * then checked against its order or drawn at random, and the public forms come from the resulting
 * key.
 */
#include "Provider/Protocols/EphemeralKeysECDH.h"

#include "Common/Runtime/PseudoRNG.h"
#include "Provider/Protocols/EACDomain.h"

void EACEphemeralKeysECDH::DecodeDomain(ZARNBase::ByteSpan encoding)
{
    m_domain = DecodeECDomain(encoding);
}

void EACEphemeralKeysECDH::LoadNamedDomain(std::string_view name)
{
    m_domain = NamedECDomain(name);
}

void EACEphemeralKeysECDH::LoadPrivateValue(ZARNBase::ByteSpan value)
{
    const ZARNBase::BigInteger d(value);
    // Valid values run from 1 to the order less 1; the order itself would give the point at
    // infinity as the public key.
    if (d.IsZero() || d >= m_domain->Order()) throw std::invalid_argument("EAC - the private value is out of range");
    m_keyPair = std::make_unique<ZARNBase::ECDHPrivateKey>(*m_domain, d);
}

void EACEphemeralKeysECDH::Generate()
{
    m_keyPair = std::make_unique<ZARNBase::ECDHPrivateKey>(ZARNBase::GlobalPseudoRNG, *m_domain);
}

// Only x is kept, so a point and its negative compress to the same bytes.
ZARNBase::SecureBuffer EACEphemeralKeysECDH::CompressPublicKey() const
{
    // In the field's length: a terminal that dropped a leading zero would fail about one authentication in 256.
    return ZARNBase::BigInteger::EncodeFixed(m_keyPair->PublicPoint().AffineX(),
                                             m_keyPair->Domain().Curve().P().Bytes());
}

std::unique_ptr<ZARNBase::PrivateKey> EACEphemeralKeysECDH::CopyPrivateKey() const
{
    return std::make_unique<ZARNBase::ECDHPrivateKey>(*m_keyPair);
}
