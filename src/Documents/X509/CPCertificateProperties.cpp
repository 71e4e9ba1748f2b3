/*
 * Collects what an authority needs to issue a certificate, and turns it into a versioned DER
 * sequence and back. The setters check their input and write to one record, m_properties, while
 * the certificate's serial number stands beside it in m_serialNumber; Encode and Decode carry
 * both. Encoding and Decode must name the same items in the same order. If Clear fails, the record
 * stays null: setters and Encode then answer WrongState and the Has methods say false, until a
 * later Clear or Decode makes a new record.
 */
#include "Documents/X509/CPCertificateProperties.h"

#include "Common/ASN1/DEREncoder.h"
#include "Common/Runtime/Clock.h"
#include "Documents/X509/NameFields.h"
#include "Documents/X509/Sequences.h"
#include "Documents/X509/X509Codes.h"
#include "Documents/X509/X509HostTime.h"

#include <array>

using namespace ZARNBase;
using Record = X509CertificateParameters;

namespace {

// Written at the front of an encoding, and the highest version that Decode takes.
constexpr uint32_t EncodingVersion = 2;
/// The first version with the private key usage period.
constexpr uint32_t VersionWithUsagePeriod = 2;
// Cast once here, to be compared with the plain number that the host passes.
constexpr auto IssuerType = static_cast<uint32_t>(CertificateTypeId::Issuer);
constexpr auto EndOwnerType = static_cast<uint32_t>(CertificateTypeId::EndOwner);

/// The texts of the encoding, in its order.
constexpr std::array<std::string Record::*, 12> EncodedTexts = {
    &Record::commonName, &Record::country, &Record::organization, &Record::organizationalUnit,
    &Record::locality,   &Record::state,   &Record::serialNumber, &Record::email,
    &Record::uri,        &Record::ip,      &Record::dns,          &Record::challengePassword,
};

/// SEQUENCE { Time } for a time that is set, else the empty SEQUENCE.
void EncodeOptionalTime(DEREncoder& encoder, const X509Time& time)
{
    // The SEQUENCE is written even when empty, to keep the place: a period with only an end is an
    // empty SEQUENCE followed by a full one, and the decoder can tell which time is missing.
    encoder.BeginConstructed(ASN1Tag::Sequence);
    if (time.IsSet()) encoder.Encode(time);
    encoder.EndConstructed();
}

// The counterpart of EncodeOptionalTime. An empty SEQUENCE gives a time that is not set; anything
// after the time is an error.
X509Time DecodeOptionalTime(BERDecoder& decoder)
{
    X509Time time;
    BERDecoder inner = NextSequence(decoder);
    if (inner.HasMoreItems()) inner.Decode(time);
    inner.ExpectEnd();
    return time;
}

} // namespace

CPCertificateProperties::CPCertificateProperties() : m_properties(std::make_unique<Record>()) {}

StatusCode CPCertificateProperties::Encode(HostBlob* out)
{
    if (!m_properties) return Status::WrongState;
    Record& properties = *m_properties;
    return Guarded(Status::TransformationFailed, [&] {
        // Encoding writes start and end without asking whether they are set, so a missing validity
        // is filled in first. If one of the two is missing, both become the current time. The
        // change stays in the record, even when `out` is null, and HasValidity is true from then
        // on.
        if (!HasValidity()) properties.start = properties.end = X509Time(SystemTimeSeconds());
        if (!out) return Status::WrongParameter;
        return HandOut(Encoding().Span(), *out);
    });
}

// Replaces everything or ends with fresh properties: once the input has bytes, the earlier
// contents are gone, whether or not decoding succeeds.
StatusCode CPCertificateProperties::Decode(const HostBlob* in)
{
    // Comes before Clear, so a null or empty input leaves the present properties alone.
    if (!HasBytes(in)) return Status::WrongParameter;
    if (const StatusCode status = Clear()) return status;
    const SecureBuffer bytes = HostBlobToSecureBuffer(in);
    // The input is known to have bytes, so an empty copy means that copying failed.
    if (bytes.empty()) return Status::OutOfMemory;

    const StatusCode status = Guarded(Status::WrongFormat, [&] {
        BERDecoder encoding(bytes.Span());
        BERDecoder fields = NextSequence(encoding);
        // The outer SEQUENCE must take up the whole input; bytes after it are an error.
        encoding.ExpectEnd();
        const uint32_t version = NextUnsigned(fields);
        // Lower versions are read with the same layout, less the usage period at the end.
        if (version > EncodingVersion) return Status::WrongFormat;

        // Filled on the side, so that the record is assigned once the last field has been read.
        Record decoded;
        const uint32_t serialNumber = NextUnsigned(fields);
        // The table is shared with Encoding, which keeps the two in step. Moving an entry would
        // make encodings that hosts have stored decode into the wrong fields.
        for (const auto field : EncodedTexts) {
            ASN1String text;
            fields.Decode(text);
            decoded.*field = text.Value();
        }
        fields.Decode(decoded.start).Decode(decoded.end);
        fields.DecodeBoolean(decoded.isCA);
        decoded.pathLimit = NextUnsigned(fields);
        decoded.keyConstraints = NextUnsigned(fields);
        BERDecoder purposes = NextSequence(fields);
        while (purposes.HasMoreItems()) purposes.Decode(decoded.extendedKeyUsage.emplace_back());
        // An encoding of version 1 must end after the purposes; the end check below refuses usage
        // times in it.
        if (version >= VersionWithUsagePeriod) {
            decoded.usageStart = DecodeOptionalTime(fields);
            decoded.usageEnd = DecodeOptionalTime(fields);
        }
        fields.ExpectEnd();

        *m_properties = std::move(decoded);
        // The number travels as unsigned and gets its sign back here: -1 is written as 4294967295
        // and read as -1 again.
        m_serialNumber = static_cast<int32_t>(serialNumber);
        // What is taken must be written back.
        static_cast<void>(Encoding());
        return Status::Ok;
    });
    // Needed although decoding works on a copy: when the trial encoding throws, the record and the
    // serial number have already been taken over.
    if (status != Status::Ok) Reset();
    return status;
}

// Needs a record. Encode checks for one, and Decode gets here only after Clear has made one.
SecureBuffer CPCertificateProperties::Encoding() const
{
    const Record& properties = *m_properties;
    DEREncoder encoder;
    // This SEQUENCE stays open until the last EndConstructed; the list of purposes and the usage
    // times are nested in it.
    encoder.BeginConstructed(ASN1Tag::Sequence)
        .EncodeUInt32(EncodingVersion)
        .EncodeUInt32(static_cast<uint32_t>(m_serialNumber));
    for (const auto field : EncodedTexts) encoder.Encode(ASN1String(properties.*field));
    encoder.Encode(properties.start)
        .Encode(properties.end)
        .EncodeBoolean(properties.isCA)
        .EncodeUInt32(properties.pathLimit)
        .EncodeUInt32(properties.keyConstraints)
        .BeginConstructed(ASN1Tag::Sequence);
    for (const OID& purpose : properties.extendedKeyUsage) encoder.Encode(purpose);
    // Closes the list of purposes. Without purposes it is an empty SEQUENCE, which the decoder
    // still expects here.
    encoder.EndConstructed();
    EncodeOptionalTime(encoder, properties.usageStart);
    EncodeOptionalTime(encoder, properties.usageEnd);
    encoder.EndConstructed();
    return encoder.TakeContents();
}

StatusCode CPCertificateProperties::Clear()
{
    // The old record goes first, so after a failed allocation there is none, and the serial number
    // is back at 0, which means not set.
    m_properties.reset();
    m_serialNumber = 0;
    return Guarded(Status::CreationFailed, [&] {
        m_properties = std::make_unique<Record>();
        return Status::Ok;
    });
}

StatusCode CPCertificateProperties::SetCommonName(const char* name)
{
    return SetTexts({{&Record::commonName, 1, NameLimit::CommonName, name}});
}

StatusCode CPCertificateProperties::SetLocation(const char* country, const char* state, const char* locality)
{
    return SetTexts({{&Record::country, 1, NameLimit::Country, country},
                     {&Record::state, 1, NameLimit::State, state},
                     {&Record::locality, 1, NameLimit::Locality, locality}});
}

StatusCode CPCertificateProperties::SetDNSerialNumber(const char* serialNumber)
{
    return SetTexts({{&Record::serialNumber, 1, NameLimit::SerialNumber, serialNumber}});
}

StatusCode CPCertificateProperties::SetOrganization(const char* organization, const char* unit)
{
    return SetTexts({{&Record::organization, 1, NameLimit::Organization, organization},
                     {&Record::organizationalUnit, 1, NameLimit::OrganizationalUnit, unit}});
}

StatusCode CPCertificateProperties::SetDNSName(const char* name)
{
    // Null is refused here, ahead of the state check in SetTexts.
    if (!name) return Status::WrongParameter;
    return SetTexts({{&Record::dns, 0, NameLimit::DNSName, name}});
}

StatusCode CPCertificateProperties::SetEMail(const char* address)
{
    if (!address) return Status::WrongParameter;
    return SetTexts({{&Record::email, 0, NameLimit::EMail, address}});
}

StatusCode CPCertificateProperties::SetSerialNumber(int32_t serialNumber)
{
    if (!m_properties) return Status::WrongState;
    // 0 is the mark for a number that is not set, which IsComplete relies on. Negative numbers are
    // taken.
    if (serialNumber == 0) return Status::WrongParameter;
    m_serialNumber = serialNumber;
    return Status::Ok;
}

StatusCode CPCertificateProperties::SetValidity(const HostTime* notBefore, const HostTime* notAfter)
{
    if (!m_properties) return Status::WrongState;
    if (!notBefore || !notAfter) return Status::WrongParameter;
    std::optional<X509Time> start = ToX509Time(*notBefore);
    std::optional<X509Time> end = ToX509Time(*notAfter);
    // Both times are converted before either is stored, so one bad time leaves the earlier
    // validity whole.
    if (!start || !end) return Status::WrongParameter;
    m_properties->start = std::move(*start);
    m_properties->end = std::move(*end);
    return Status::Ok;
}

StatusCode CPCertificateProperties::SetKeyUsage(uint32_t bits)
{
    if (!m_properties) return Status::WrongState;
    if (!IsKeyUsage(bits)) return Status::WrongParameter;
    m_properties->SetKeyConstraints(bits);
    return Status::Ok;
}

// Adds to the purposes already there; ClearExtendedKeyUsage starts the list anew. What adding
// throws becomes TransformationFailed.
StatusCode CPCertificateProperties::AddExtendedKeyUsage(const char* purpose)
{
    if (!m_properties) return Status::WrongState;
    if (!IsTextOfLength(purpose, MaxOIDTextLength)) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        m_properties->AddExtendedKeyUsage(purpose);
        return Status::Ok;
    });
}

StatusCode CPCertificateProperties::SetCertificateType(uint32_t type)
{
    if (!m_properties) return Status::WrongState;
    // An unknown type is an error and does not pass for an end owner, which the comparison below
    // would make of it.
    if (type != IssuerType && type != EndOwnerType) return Status::WrongParameter;
    m_properties->isCA = type == IssuerType;
    return Status::Ok;
}

// Unlike in SetValidity, null is allowed and leaves that end open; two nulls take the period away.
StatusCode CPCertificateProperties::SetPrivateKeyUsagePeriod(const HostTime* notBefore, const HostTime* notAfter)
{
    if (!m_properties) return Status::WrongState;
    // Null gives an optional that holds an unset time, so the check below refuses only a host time
    // that could not be converted.
    std::optional<X509Time> start = notBefore ? ToX509Time(*notBefore) : X509Time();
    std::optional<X509Time> end = notAfter ? ToX509Time(*notAfter) : X509Time();
    if (!start || !end) return Status::WrongParameter;
    m_properties->usageStart = std::move(*start);
    m_properties->usageEnd = std::move(*end);
    return Status::Ok;
}

StatusCode CPCertificateProperties::ClearExtendedKeyUsage()
{
    if (!m_properties) return Status::WrongState;
    m_properties->ClearExtendedKeyUsage();
    return Status::Ok;
}

StatusCode CPCertificateProperties::SetNames(ICPCertificateNames* names)
{
    if (!m_properties) return Status::WrongState;
    // Null for names that have no record, which the host sees as a wrong parameter.
    const Record* source = Held<Record>(names);
    if (!source) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        // Copying strings can throw, so the work is done on a copy and moved in at the end; a
        // failure leaves the properties as they were.
        Record updated = *m_properties;
        // The URI, the IP address and the challenge password are not taken over and keep their
        // values, as do validity and usage. An empty text in the source does overwrite the one
        // here.
        for (const auto field :
             {&Record::commonName, &Record::country, &Record::organization, &Record::organizationalUnit,
              &Record::locality, &Record::state, &Record::serialNumber, &Record::email, &Record::dns}) {
            updated.*field = (*source).*field;
        }
        *m_properties = std::move(updated);
        return Status::Ok;
    });
}

bool CPCertificateProperties::HasNames() const
{
    return m_properties && !m_properties->commonName.empty() && !m_properties->country.empty() &&
           !m_properties->organization.empty();
}

bool CPCertificateProperties::HasValidity() const
{
    return m_properties && m_properties->start.IsSet() && m_properties->end.IsSet();
}

bool CPCertificateProperties::HasKeyUsage() const
{
    // Setting NoConstraints therefore counts as having no key usage.
    return m_properties && m_properties->keyConstraints != ZARNBase::KeyUsageBit::NoConstraints;
}

bool CPCertificateProperties::IsComplete() const
{
    return HasNames() && m_serialNumber != 0 && HasValidity() && HasKeyUsage();
}

StatusCode CPCertificateProperties::SetTexts(std::initializer_list<NewNameText> texts)
{
    if (!m_properties) return Status::WrongState;
    // The codes for a refused or failed store differ from those that the names entity passes for
    // the same helper.
    return StoreNameTexts(*m_properties, texts, Status::WrongParameter, Status::TransformationFailed);
}

void CPCertificateProperties::Reset()
{
    // The status is dropped because Decode reports its own error; if making the record fails, the
    // null record shows it.
    static_cast<void>(Clear());
}
