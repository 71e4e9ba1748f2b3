/*
 * Keeps a DH key pair for the chip access protocols on top of the shared finite-field domain
 * readers. A domain must be decoded or looked up before a key is loaded or generated, and the
 * encoders then read the key pair alone.
 */
#include "Provider/Protocols/EphemeralKeysDH.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/HashFunction.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Provider/Protocols/EACDomain.h"

void EACEphemeralKeysDH::DecodeDomain(ZARNBase::ByteSpan encoding)
{
    m_domain = DecodeDHDomain(encoding);
}

void EACEphemeralKeysDH::LoadNamedDomain(std::string_view name)
{
    m_domain = NamedDHDomain(name);
}

void EACEphemeralKeysDH::LoadPrivateValue(ZARNBase::ByteSpan value)
{
    const ZARNBase::BigInteger x(value);
    // The key's constructor would take zero as a request for a random value.
    if (x.IsZero()) throw std::invalid_argument("EAC - the private value is zero");
    m_keyPair = std::make_unique<ZARNBase::DHPrivateKey>(ZARNBase::GlobalPseudoRNG, *m_domain, x);
}

void EACEphemeralKeysDH::Generate()
{
    m_keyPair = std::make_unique<ZARNBase::DHPrivateKey>(ZARNBase::GlobalPseudoRNG, *m_domain);
}

ZARNBase::SecureBuffer EACEphemeralKeysDH::EncodePublicKey() const
{
    // The shortest form: the number is encoded without padding, so the length varies with y.
    return ZARNBase::BigInteger::Encode(m_keyPair->Y());
}

ZARNBase::SecureBuffer EACEphemeralKeysDH::CompressPublicKey() const
{
    const auto hash = ZARNBase::GetHashFunction("SHA-1");
    // PublicValue gives y in the length of p, unlike EncodePublicKey; a dropped leading zero byte
    // would change the whole hash.
    hash->Update(m_keyPair->PublicValue().Span());
    return hash->Final();
}

std::unique_ptr<ZARNBase::PrivateKey> EACEphemeralKeysDH::CopyPrivateKey() const
{
    return std::make_unique<ZARNBase::DHPrivateKey>(*m_keyPair);
}
