/*
 * Implements the state and encodings shared by the elliptic-curve keys. A public key is a domain
 * and a normalized point, set together by SetPublicKey or decoded from its two fields. A private
 * key stores only its scalar and computes the point from it, so the generating and decoding
 * constructors both delegate to the one that multiplies, then assert that the result is on the
 * curve.
 */
#include "Cryptography/PublicKey/ECKey.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Cryptography/PublicKey/ECPointEncoding.h"

namespace ZARNBase {
namespace {

// ECPrivateKey of SEC 1, section C.4.
constexpr uint32_t PrivateKeyVersion = 1;
constexpr uint32_t PublicKeyTag = 1;

BigInteger DecodePrivateValue(ByteSpan keyBits)
{
    BERDecoder decoder(keyBits);
    BERDecoder key = decoder.BeginConstructed(ASN1Tag::Sequence);
    BigInteger value;
    key.DecodeAndCheck(PrivateKeyVersion, "Unknown Version code for EC Key").DecodeOctetStringInteger(value);
    // Skips an optional public key. Parameters carry tag 0, so they stay unread and ExpectEnd
    // meets them.
    if (key.HasMoreItems() && key.PeekObject().type == PublicKeyTag) key.NextObject();
    key.ExpectEnd().EndConstructed();
    return value;
}

/// \param line  The caller's, which the text reports.
void AssertOnCurve(const ECPoint& point, const char* message, int line)
{
    if (point.BelongToCurve()) return;
    AssertionFailureAt("PubKey.BelongToCurve()", message, "ZARNBase::ECPrivateKey::ECPrivateKey", __FILE__, line);
}

} // namespace

ECPublicKey::ECPublicKey(const ECParameters& domain, const ECPoint& publicPoint)
{
    if (publicPoint.Curve() != domain.Curve()) throw std::invalid_argument("EC - public key and curve mismatch");
    SetPublicKey(domain, publicPoint);
}

ECPublicKey::ECPublicKey(const ZARNBase::AlgorithmIdentifier& identifier, ByteSpan keyBits)
    : m_domain(identifier.parameters), m_publicPoint(DecodeECPoint(keyBits, m_domain.Curve()))
{
}

void ECPublicKey::SetPublicKey(const ECParameters& domain, const ECPoint& publicPoint)
{
    m_domain = domain;
    // Brings z to 1 once, so that later conversions to affine form need no inversion. A zero point
    // stays as it is.
    m_publicPoint = publicPoint.Normalized();
}

void ECPublicKey::SetDomainEncoding(ECDomainEncoding form)
{
    if (form > ECDomainEncoding::OID) throw std::invalid_argument("EC - invalid encoding form for key");
    // Only parameters asked for by OID carry its text; explicit ones that equal a named curve do
    // not, and are refused here.
    if (form == ECDomainEncoding::OID && m_domain.OIDText().empty()) {
        throw std::invalid_argument("EC - invalid encoding form OID for key");
    }
    m_domainEncoding = form;
}

bool ECPublicKey::CheckKey(RandomNumberGenerator& /*rng*/, bool /*strong*/) const
{
    return m_publicPoint.BelongToCurve();
}

AlgorithmIdentifier ECPublicKey::AlgorithmIdentifier() const
{
    return {AlgorithmOID(), m_domain.DEREncode(m_domainEncoding)};
}

SecureBuffer ECPublicKey::KeyBits() const
{
    return EncodeECPoint(m_publicPoint);
}

ECPrivateKey::ECPrivateKey(const ECParameters& domain, const BigInteger& privateValue) : m_privateValue(privateValue)
{
    SetPublicKey(domain, ScalarMultiply(m_privateValue, domain.BasePoint()));
}

ECPrivateKey::ECPrivateKey(RandomNumberGenerator& rng, const ECParameters& domain)
    : ECPrivateKey(domain, RandomInteger(rng, 1, domain.Order()))
{
    AssertOnCurve(PublicPoint(), "EC - generated private key not on the curve", __LINE__);
}

ECPrivateKey::ECPrivateKey(const ZARNBase::AlgorithmIdentifier& identifier, ByteSpan keyBits)
    : ECPrivateKey(ECParameters(identifier.parameters), DecodePrivateValue(keyBits))
{
    AssertOnCurve(PublicPoint(), "EC - lodaded private key not on the curve", __LINE__);
}

const BigInteger& ECPrivateKey::PrivateValue() const
{
    // Zero doubles as the mark of a missing value, so a key built with a scalar of zero throws
    // here too.
    if (m_privateValue.IsZero()) throw InvalidState("EC  - private key not initialized");
    return m_privateValue;
}

SecureBuffer ECPrivateKey::PKCS8KeyBits() const
{
    // Holds neither the public key nor the parameters: the domain travels in the
    // AlgorithmIdentifier, and decoding recomputes the point.
    return DEREncoder()
        .BeginConstructed(ASN1Tag::Sequence)
        .EncodeUInt32(PrivateKeyVersion)
        .EncodeString(BigInteger::Encode(m_privateValue), ASN1Tag::OctetString)
        .EndConstructed()
        .TakeContents();
}

} // namespace ZARNBase
