/*
 * Converts the values of the known X.509 extensions between DER and objects, and publishes what
 * they hold under the keys of X509Key. MakeExtension finds the class by the name of the OID and
 * returns a default object, which DecodeInner then fills from the bytes of the value. ContentsTo
 * adds the fields to the holder of the subject or to that of the issuer, depending on whom the
 * extension describes. EncodeInner writes the value alone, without the OID around it; callers
 * should ask ShouldEncode first, as some kinds throw when they have nothing to write.
 */
#include "Certificates/X509/X509Extension.h"

#include "Certificates/X509/X509Keys.h"
#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Runtime/Text.h"
#include "Cryptography/Hash/SHA1.h"

#include <bit>
#include <functional>

namespace ZARNBase {
namespace {

using namespace X509Extension;

// Gives every class a plain function of one signature, so that the constant tables below can hold
// its address. The object starts in the state of its default constructor.
template <class Kind>
std::unique_ptr<CertificateExtension> Make()
{
    return std::make_unique<Kind>();
}

// One row of a lookup table: the OID's name as OIDToString gives it, and the function that makes
// the matching object.
struct KnownExtension {
    std::string_view oidName;
    std::unique_ptr<CertificateExtension> (*make)();
};

// A class is reachable from MakeExtension only through a row here or in CRLExtensions; without one
// its OID yields null. The names differ, so the order of the rows does not affect the result.
constexpr KnownExtension KnownExtensions[] = {
    {KeyUsage::Names.oidName, Make<KeyUsage>},
    {BasicConstraints::Names.oidName, Make<BasicConstraints>},
    {SubjectKeyID::Names.oidName, Make<SubjectKeyID>},
    {AuthorityKeyID::Names.oidName, Make<AuthorityKeyID>},
    {ExtendedKeyUsage::Names.oidName, Make<ExtendedKeyUsage>},
    {CertificatePolicies::Names.oidName, Make<CertificatePolicies>},
    {CRLNumber::Names.oidName, Make<CRLNumber>},
    {CRLReasonCode::Names.oidName, Make<CRLReasonCode>},
    {PrivateKeyUsagePeriod::Names.oidName, Make<PrivateKeyUsagePeriod>},
    {SubjectAlternativeName::Names.oidName, Make<SubjectAlternativeName>},
    {IssuerAlternativeName::Names.oidName, Make<IssuerAlternativeName>},
};

/// Known in CRLs and their entries alone: elsewhere, critical, they mean what the library does not know.
constexpr KnownExtension CRLExtensions[] = {
    {DeltaCRLIndicator::Names.oidName, Make<DeltaCRLIndicator>},
    {IssuingDistributionPoint::Names.oidName, Make<IssuingDistributionPoint>},
    {CertificateIssuer::Names.oidName, Make<CertificateIssuer>},
};

// Context-specific tag numbers of the two optional times in PrivateKeyUsagePeriod. Reading and
// writing share them, and they alone tell the start from the end.
constexpr uint32_t NotBeforeTag = 0;
constexpr uint32_t NotAfterTag = 1;
// Context-specific tag number of the keyIdentifier field in AuthorityKeyID, shared by its reader
// and writer.
constexpr uint32_t KeyIdentifierTag = 0;

// Runs the callback on a fresh encoder and hands over the bytes. The callback must close each
// SEQUENCE and explicit tag that it opens before it returns, because the contents are taken right
// after it.
SecureBuffer Encoded(const std::function<void(DEREncoder&)>& write)
{
    DEREncoder encoder;
    write(encoder);
    return encoder.TakeContents();
}

} // namespace

std::unique_ptr<CertificateExtension> MakeExtension(const OID& oid, bool ofCRL)
{
    // One lookup of the name, as every OID has one name.
    const std::string name = OIDToString(oid);
    for (const auto& [oidName, make] : KnownExtensions) {
        if (name == oidName) return make();
    }
    if (!ofCRL) return nullptr;
    for (const auto& [oidName, make] : CRLExtensions) {
        if (name == oidName) return make();
    }
    return nullptr;
}

namespace X509Extension {

// Publishes the bits as one number laid out as in m_bits, with the first octet of the BIT STRING
// in the high byte.
void KeyUsage::ContentsTo(DataHolder& subject, DataHolder& /*issuer*/) const
{
    subject.Add(X509Key::KeyUsage, uint32_t{m_bits});
}

// Writes the shortest BIT STRING by hand: tag, length, count of unused bits, then one or two
// octets. For m_bits 0x0600 the lowest set bit is 9, so the length is 2, the unused count 9 % 8 =
// 1 and the result 03 02 01 06. For 0x0080 the lowest is 7, which gives 03 03 07 00 80.
SecureBuffer KeyUsage::EncodeInner() const
{
    if (m_bits == 0) throw EncodingError("X.509 certificate - can't encode zero usage constraints");
    // The bits are numbered from the top; the lowest one that is set ends the string.
    const unsigned lowest = static_cast<unsigned>(std::countr_zero(m_bits));
    const auto high = static_cast<uint8_t>(m_bits >> 8);
    const auto low = static_cast<uint8_t>(m_bits);
    SecureBuffer bitString{ASN1Tag::BitString, static_cast<uint8_t>(lowest < 8 ? 3 : 2),
                           static_cast<uint8_t>(lowest % 8), high};
    // The low octet is nonzero exactly when the lowest set bit is below 8, so this agrees with the
    // length of 3 chosen above.
    if (low != 0) bitString.Append(low);
    return bitString;
}

void KeyUsage::DecodeInner(ByteSpan value)
{
    const BERObject bits = BERDecoder(value).NextObject();
    if (!bits.Is(ASN1Tag::BitString, ASN1Class::Universal)) {
        throw BERBadTag("Bad tag for usage constraint", bits.type, bits.tagClass);
    }
    // The content is the count of unused bits and then one or two octets, which is all that m_bits
    // has room for. An empty bit string is refused too.
    if (bits.value.size() != 2 && bits.value.size() != 3) {
        throw BERDecodingError("Bad size for bit string in usage constraint");
    }
    const uint8_t unused = bits.value[0];
    if (unused > 7) throw BERDecodingError("Invalid unused bits in usage constraint");
    uint8_t octets[2] = {bits.value[1], 0};
    if (bits.value.size() == 3) octets[1] = bits.value[2];
    // Clears the unused bits of the last octet, which is at index 0 for a size of 2 and at index 1
    // for a size of 3. With one unused bit, 0x07 becomes 0x06 and m_bits ends as 0x0600.
    octets[bits.value.size() - 2] &= static_cast<uint8_t>(0xFF << unused);
    m_bits = static_cast<uint16_t>(octets[0] << 8 | octets[1]);
}

void BasicConstraints::ContentsTo(DataHolder& subject, DataHolder& /*issuer*/) const
{
    subject.Add(X509Key::IsCA, uint32_t{m_isCA});
    // The limit goes out as it is stored, so a CA without a limit shows NoPathLimit, not a missing
    // key.
    subject.Add(X509Key::PathConstraint, m_pathLimit);
}

SecureBuffer BasicConstraints::EncodeInner() const
{
    return Encoded([this](DEREncoder& encoder) {
        encoder.BeginConstructed(ASN1Tag::Sequence);
        // DER leaves out fields that have their default value, so a subject that is no CA is
        // written as an empty SEQUENCE, and its path limit is not written at all.
        if (m_isCA) {
            encoder.EncodeBoolean(true);
            if (m_pathLimit != NoPathLimit) encoder.EncodeUInt32(m_pathLimit);
        }
        encoder.EndConstructed();
    });
}

void BasicConstraints::DecodeInner(ByteSpan value)
{
    BERDecoder whole(value);
    BERDecoder fields = whole.BeginConstructed(ASN1Tag::Sequence);
    bool isCA = false;
    // The flag may be absent and then means false. Peeking leaves the object in place, so that an
    // integer found here can still be read as the path limit.
    if (fields.PeekObject().Is(ASN1Tag::Boolean, ASN1Class::Universal)) fields.DecodeBoolean(isCA);
    uint32_t pathLimit = NoPathLimit;
    fields.DecodeOptionalInteger(pathLimit, ASN1Tag::Integer, ASN1Class::Universal, NoPathLimit).ExpectEnd();
    fields.EndConstructed();
    // The members change only after the whole value has been accepted, so a failed decoding leaves
    // them as they were. An empty SEQUENCE gives no CA and limit 0, TRUE alone gives NoPathLimit,
    // and TRUE with 3 gives 3.
    m_isCA = isCA;
    m_pathLimit = isCA ? pathLimit : 0;
}

SubjectKeyID::SubjectKeyID(ByteSpan subjectPublicKeyInfo) : m_identifier(SHA1().Process(subjectPublicKeyInfo)) {}

void SubjectKeyID::ContentsTo(DataHolder& subject, DataHolder& /*issuer*/) const
{
    subject.Add(X509Key::SubjectKeyID, m_identifier);
}

SecureBuffer SubjectKeyID::EncodeInner() const
{
    return Encoded([this](DEREncoder& encoder) { encoder.EncodeString(m_identifier, ASN1Tag::OctetString); });
}

void SubjectKeyID::DecodeInner(ByteSpan value)
{
    BERDecoder(value).DecodeString(m_identifier, ASN1Tag::OctetString).ExpectEnd();
}

void AuthorityKeyID::ContentsTo(DataHolder& /*subject*/, DataHolder& issuer) const
{
    issuer.Add(X509Key::AuthorityKeyID, m_identifier);
}

SecureBuffer AuthorityKeyID::EncodeInner() const
{
    return Encoded([this](DEREncoder& encoder) {
        // The context-specific tag takes the place of the OCTET STRING tag, as implicit tagging
        // requires; DecodeInner looks for the same tag.
        encoder.BeginConstructed(ASN1Tag::Sequence)
            .EncodeString(m_identifier, ASN1Tag::OctetString, KeyIdentifierTag, ASN1Class::ContextSpecific)
            .EndConstructed();
    });
}

void AuthorityKeyID::DecodeInner(ByteSpan value)
{
    // The issuer's name and serial number that may follow are not read.
    BERDecoder whole(value);
    whole.BeginConstructed(ASN1Tag::Sequence)
        .DecodeOptionalString(m_identifier, ASN1Tag::OctetString, KeyIdentifierTag);
}

void ExtendedKeyUsage::ContentsTo(DataHolder& subject, DataHolder& /*issuer*/) const
{
    // Adds one entry for each purpose, all under the same key, so readers must expect several
    // values.
    for (const ZARNBase::OID& purpose : m_purposes) subject.Add(X509Key::ExtendedKeyUsage, purpose.AsString());
}

SecureBuffer ExtendedKeyUsage::EncodeInner() const
{
    return Encoded([this](DEREncoder& encoder) {
        encoder.BeginConstructed(ASN1Tag::Sequence);
        for (const ZARNBase::OID& purpose : m_purposes) encoder.Encode(purpose);
        encoder.EndConstructed();
    });
}

void ExtendedKeyUsage::DecodeInner(ByteSpan value)
{
    // Decoding replaces the purposes given earlier; without this a second call would append to
    // them.
    m_purposes.clear();
    BERDecoder whole(value);
    BERDecoder purposes = whole.BeginConstructed(ASN1Tag::Sequence);
    while (purposes.HasMoreItems()) purposes.Decode(m_purposes.emplace_back());
}

// Writes an empty SEQUENCE, since no policy is kept that could be written. ShouldEncode is false
// for this class.
SecureBuffer CertificatePolicies::EncodeInner() const
{
    return Encoded([](DEREncoder& encoder) { encoder.BeginConstructed(ASN1Tag::Sequence).EndConstructed(); });
}

void CertificatePolicies::DecodeInner(ByteSpan value)
{
    BERDecoder whole(value);
    BERDecoder policies = whole.BeginConstructed(ASN1Tag::Sequence);
    while (policies.HasMoreItems()) {
        // PolicyInformation: the policy's OID, then qualifiers that are passed over.
        ZARNBase::OID policy;
        // The OID is decoded only to check its form, and is dropped at the end of each turn.
        policies.BeginConstructed(ASN1Tag::Sequence).Decode(policy);
    }
}

std::unique_ptr<CertificateExtension> CRLNumber::Clone() const
{
    if (!m_isSet) throw InvalidState("CRL nmber not set");
    return std::make_unique<CRLNumber>(*this);
}

void CRLNumber::ContentsTo(DataHolder& subject, DataHolder& /*issuer*/) const
{
    subject.Add(X509Key::CRLNumber, m_number);
}

SecureBuffer CRLNumber::EncodeInner() const
{
    return Encoded([this](DEREncoder& encoder) { encoder.EncodeInteger(m_number); });
}

void CRLNumber::DecodeInner(ByteSpan value)
{
    BERDecoder(value).DecodeInteger(m_number);
}

void CRLReasonCode::ContentsTo(DataHolder& subject, DataHolder& /*issuer*/) const
{
    subject.Add(X509Key::CRLReasonCode, m_reason);
}

SecureBuffer CRLReasonCode::EncodeInner() const
{
    // The reason is an ENUMERATED in DER, not an INTEGER, so the tag has to be given here and in
    // DecodeInner alike.
    return Encoded([this](DEREncoder& encoder) { encoder.EncodeUInt32(m_reason, ASN1Tag::Enumerated); });
}

void CRLReasonCode::DecodeInner(ByteSpan value)
{
    BERDecoder(value).DecodeUInt32(m_reason, ASN1Tag::Enumerated);
}

PrivateKeyUsagePeriod::PrivateKeyUsagePeriod(const X509Time& notBefore, const X509Time& notAfter)
{
    // Builds each time anew as GeneralizedTime, the only type this extension allows, even if it
    // came as UTCTime. A time that is not set is skipped and stays so.
    if (notBefore.IsSet()) m_notBefore = X509Time(notBefore.ToTime(), ASN1Tag::GeneralizedTime);
    if (notAfter.IsSet()) m_notAfter = X509Time(notAfter.ToTime(), ASN1Tag::GeneralizedTime);
}

void PrivateKeyUsagePeriod::ContentsTo(DataHolder& subject, DataHolder& /*issuer*/) const
{
    if (m_notBefore.IsSet()) subject.Add(X509Key::PrivateKeyNotBefore, m_notBefore.Readable());
    if (m_notAfter.IsSet()) subject.Add(X509Key::PrivateKeyNotAfter, m_notAfter.Readable());
}

SecureBuffer PrivateKeyUsagePeriod::EncodeInner() const
{
    // A period needs at least one of its two times, so an empty SEQUENCE is never written.
    if (!ShouldEncode()) {
        throw EncodingError("X.509 certificate - can't encode empty private key usage period");
    }
    return Encoded([this](DEREncoder& encoder) {
        encoder.BeginConstructed(ASN1Tag::Sequence);
        if (m_notBefore.IsSet()) encoder.BeginExplicit(NotBeforeTag).Encode(m_notBefore).EndExplicit();
        if (m_notAfter.IsSet()) encoder.BeginExplicit(NotAfterTag).Encode(m_notAfter).EndExplicit();
        encoder.EndConstructed();
    });
}

void PrivateKeyUsagePeriod::DecodeInner(ByteSpan value)
{
    BERDecoder whole(value);
    BERDecoder period = whole.BeginConstructed(ASN1Tag::Sequence);
    // Each item is recognised by its tag, so either time may be missing. A time that does not
    // occur keeps its earlier state, which is not set in a new object.
    while (period.HasMoreItems()) {
        const BERObject item = period.NextObject();
        if (item.tagClass != ASN1Class::ContextSpecific && item.tagClass != ASN1Class::Explicit) {
            throw DecodingError(
                Join({"Unknown private key usage period extension class tag - ", ToString(item.tagClass)}));
        }
        if (item.type != NotBeforeTag && item.type != NotAfterTag) {
            throw DecodingError(Join({"Unknown private key usage period extension type tag - ", ToString(item.type)}));
        }
        // Explicitly tagged as this library writes it, or implicitly as RFC 3280 defines it.
        X509Time time;
        // An explicit tag wraps a complete time object, so the decoder is opened on the item's
        // content, which must hold nothing else. An implicit tag replaces the time's own, so the
        // item's encoding is read itself.
        if (item.tagClass == ASN1Class::Explicit) {
            BERDecoder(item).Decode(time).ExpectEnd();
        } else {
            BERDecoder(item.encoding).Decode(time);
        }
        (item.type == NotBeforeTag ? m_notBefore : m_notAfter) = time;
    }
    period.EndConstructed();
}

// Serves the alternative names of both subject and issuer, which share one encoding and differ in
// the holder that their ContentsTo fills.
SecureBuffer AlternativeName::EncodeInner() const
{
    return Encoded([this](DEREncoder& encoder) { encoder.Encode(m_name); });
}

void AlternativeName::DecodeInner(ByteSpan value)
{
    BERDecoder(value).Decode(m_name);
}

} // namespace X509Extension
} // namespace ZARNBase
