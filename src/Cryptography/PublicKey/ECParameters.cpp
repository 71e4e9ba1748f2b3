#include "Cryptography/PublicKey/ECParameters.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Codecs/PEM.h"
#include "Common/Pipes/MemoryDataSource.h"
#include "Common/Runtime/DefaultGroupTexts.h"
#include "Common/Runtime/LibraryState.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/PublicKey/ECPointEncoding.h"
#include "Cryptography/PublicKey/Primes.h"

namespace ZARNBase {
namespace {

constexpr uint32_t Version = 1;
constexpr std::string_view PrimeFieldOID = "1.2.840.10045.1.1";
// The largest of the standard curves (secp112r2, secp128r2).
constexpr uint32_t MaxCofactor = 4;
// The field of the smallest standard curves (secp112r1, secp112r2). On a smaller one a peer finds keys by search.
constexpr size_t MinFieldBits = 112;
// SEC 1, 3.1.1.2.1: the embedding degree is checked up to this bound.
constexpr uint32_t MaxEmbeddingDegree = 100;

/// Whether h * n lies within the Hasse interval of p: |h * n - (p + 1)| <= 2 * sqrt(p).
bool HasHasseOrder(const BigInteger& p, const BigInteger& order, const BigInteger& cofactor)
{
    const BigInteger trace = cofactor * order - (p + 1);
    return trace * trace <= (p << 2);
}

/// Whether 4a^3 + 27b^2 is not 0 modulo p. On a singular cubic the discrete logarithm is easy.
bool IsSmooth(const ECCurve& curve)
{
    const BigInteger& p = curve.P();
    const BigInteger a = curve.A() % p;
    const BigInteger b = curve.B() % p;
    return ((a * a % p * a * 4 + b * b * 27) % p).IsNonZero();
}

/// Whether the discrete logarithm stays as hard as the size of n says: n is not p, where it is linear (Smart's
/// attack), and p^k is not 1 modulo n for a small k, where a pairing moves it into the field of p^k (MOV attack).
bool ResistsTransfers(const BigInteger& p, const BigInteger& order)
{
    if (order == p) return false;
    const BigInteger base = p % order;
    BigInteger power = base;
    for (uint32_t degree = 1; degree < MaxEmbeddingDegree; ++degree) {
        if (power == 1) return false;
        power = power * base % order;
    }
    return true;
}

BigInteger DecodeFieldPrime(BERDecoder& decoder)
{
    BERDecoder field = decoder.BeginConstructed(ASN1Tag::Sequence);
    OID fieldType;
    field.Decode(fieldType);
    if (fieldType != OID(PrimeFieldOID)) throw DecodingError("Only prime EC fields supported");
    BigInteger p;
    field.DecodeInteger(p).EndConstructed();
    return p;
}

bool IsNext(BERDecoder& decoder, uint32_t type)
{
    return decoder.HasMoreItems() && decoder.PeekObject().Is(type, ASN1Class::Universal);
}

ECParameters DecodeExplicit(BERDecoder& decoder)
{
    BERDecoder parameters = decoder.BeginConstructed(ASN1Tag::Sequence);
    parameters.DecodeAndCheck(Version, "Unknown EC parameters version code");
    const BigInteger p = DecodeFieldPrime(parameters);

    BigInteger a, b;
    BERDecoder coefficients = parameters.BeginConstructed(ASN1Tag::Sequence);
    coefficients.DecodeOctetStringInteger(a).DecodeOctetStringInteger(b);
    // The seed only documents how the curve was chosen.
    if (coefficients.HasMoreItems()) coefficients.ExpectObject(ASN1Tag::BitString, ASN1Class::Universal);
    coefficients.EndConstructed();

    SecureBuffer basePoint;
    BigInteger order;
    BigInteger cofactor = 1;
    parameters.DecodeString(basePoint, ASN1Tag::OctetString).DecodeInteger(order);
    if (IsNext(parameters, ASN1Tag::Integer)) parameters.DecodeInteger(cofactor);
    parameters.ExpectEnd().EndConstructed().ExpectEnd();

    const ECCurve curve(p, a, b);
    return {curve, DecodeECPoint(basePoint, curve), std::move(order), std::move(cofactor)};
}

ECParameters DecodeBER(ByteSpan encoding)
{
    BERDecoder decoder(encoding);
    switch (decoder.PeekObject().type) {
    case ASN1Tag::Null: throw DecodingError("Can't handle implicit CA EC parameters");
    case ASN1Tag::Sequence: return DecodeExplicit(decoder);
    case ASN1Tag::ObjectIdentifier: {
        OID oid;
        decoder.Decode(oid);
        return ECParameters(oid);
    }
    default: throw DecodingError("Unexpected tag while decoding EC parameters");
    }
}

ECParameters DecodePEM(std::string_view text)
{
    MemoryDataSource source(AsBytes(text));
    return DecodeBER(PEMDecodeWithLabel(source, "EC PARAMETERS"));
}

/// Whether the curve, order and cofactor are those of a named curve, whose order is known to be prime. A PACE mapping
/// keeps them, and genuine documents write these curves out.
bool IsNamedGroup(const ECParameters& domain)
{
    static const std::vector<ECParameters> named = [] {
        std::vector<ECParameters> domains;
        for (const NamedDomainText& entry : DefaultGroupTexts()) {
            if (entry.section == "EC") domains.push_back(DecodePEM(entry.text));
        }
        return domains;
    }();
    return std::ranges::any_of(named, [&](const ECParameters& other) {
        return other.Curve() == domain.Curve() && other.Order() == domain.Order() &&
               other.Cofactor() == domain.Cofactor();
    });
}

SecureBuffer EncodeExplicit(const ECParameters& domain)
{
    const ECCurve& curve = domain.Curve();
    const size_t length = curve.P().Bytes();
    DEREncoder encoder;
    encoder.BeginConstructed(ASN1Tag::Sequence).EncodeUInt32(Version);
    encoder.BeginConstructed(ASN1Tag::Sequence).Encode(OID(PrimeFieldOID)).EncodeInteger(curve.P()).EndConstructed();
    encoder.BeginConstructed(ASN1Tag::Sequence)
        .EncodeString(BigInteger::EncodeFixed(curve.A(), length), ASN1Tag::OctetString)
        .EncodeString(BigInteger::EncodeFixed(curve.B(), length), ASN1Tag::OctetString)
        .EndConstructed();
    encoder.EncodeString(EncodeECPoint(domain.BasePoint()), ASN1Tag::OctetString);
    // Optional in SEC 1, but ICAO Doc 9303-12 requires the cofactor.
    return encoder.EncodeInteger(domain.Order()).EncodeInteger(domain.Cofactor()).EndConstructed().TakeContents();
}

} // namespace

ECParameters::ECParameters(ECCurve curve, ECPoint basePoint, BigInteger order, BigInteger cofactor)
    : m_curve(std::move(curve)), m_basePoint(std::move(basePoint)), m_order(std::move(order)),
      m_cofactor(std::move(cofactor))
{
}

ECParameters::ECParameters(const OID& oid)
{
    const std::string text = GlobalState().GetOption("EC", OIDToString(oid));
    if (text.empty()) throw SearchError("No EC parameters for " + oid.AsString());
    *this = DecodePEM(text);
    m_oidText = oid.AsString();
}

ECParameters::ECParameters(std::string_view text)
{
    if (text.empty()) return;
    // A dotted OID is the usual text; trying it as PEM first would cost an exception.
    if (text.find_first_not_of("0123456789.") != std::string_view::npos) {
        try {
            *this = DecodePEM(text);
            CheckGroup();
            return;
        } catch (const DecodingError&) {
            // Reported below, as a text that is no OID either.
        }
    }
    *this = ECParameters(OID(text));
}

ECParameters::ECParameters(ByteSpan encoding) : ECParameters(DecodeBER(encoding))
{
    if (m_oidText.empty()) CheckGroup();
}

ECParameters ECParameters::Explicit(ECCurve curve, ECPoint basePoint, BigInteger order, BigInteger cofactor)
{
    ECParameters domain(std::move(curve), std::move(basePoint), std::move(order), std::move(cofactor));
    domain.CheckGroup();
    return domain;
}

void ECParameters::CheckGroup() const
{
    // The cheap tests come first and bound n by p, so that what follows costs no more than one key's use.
    const BigInteger& p = m_curve.P();
    bool sound = p.Bits() >= MinFieldBits && m_cofactor >= 1 && m_cofactor <= MaxCofactor &&
                 HasHasseOrder(p, m_order, m_cofactor) && !m_basePoint.IsZero() && m_basePoint.BelongToCurve();
    if (sound && m_cofactor == 1 && IsNamedGroup(*this)) return; // Every finite point has the prime order n.
    sound = sound && IsSmooth(m_curve) && ResistsTransfers(p, m_order) &&
            SumOfPublicMultiples(m_order, m_basePoint, 0, m_basePoint).IsZero() && IsPrime(m_order, GlobalPseudoRNG);
    if (!sound) throw DecodingError("EC - invalid domain parameters");
}

bool ECParameters::HasPlausibleOrder() const
{
    return m_order > 2 && m_order.IsOdd() && m_order.Bits() <= m_curve.P().Bits() + 1;
}

bool ECParameters::SameGroup(const ECParameters& other) const
{
    return m_curve == other.m_curve && m_basePoint == other.m_basePoint && m_order == other.m_order &&
           m_cofactor == other.m_cofactor;
}

SecureBuffer ECParameters::DEREncode(ECDomainEncoding form) const
{
    switch (form) {
    case ECDomainEncoding::Explicit: return EncodeExplicit(*this);
    case ECDomainEncoding::ImplicitCA: return DEREncoder().EncodeNull().TakeContents();
    case ECDomainEncoding::OID: return DEREncoder().Encode(OID(m_oidText)).TakeContents();
    }
    throw InternalError("Unknown encoding for EC parameters");
}

} // namespace ZARNBase
