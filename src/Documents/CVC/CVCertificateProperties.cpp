/*
 * Edits, stores and restores the record from which the CV authority issues. The setters check
 * their arguments before they store them, and Encode and Decode carry the record as a versioned
 * DER sequence whose field order must match on both sides. Completeness is not required here: the
 * authority tests the record when it uses it.
 */
#include "Documents/CVC/CVCertificateProperties.h"

#include "Certificates/CVC/CVCString.h"
#include "Certificates/X509/X509Time.h"
#include "Common/ASN1/ASN1String.h"
#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/Runtime/Clock.h"
#include "Provider/HostTimes.h"

#include <ZARN/Codes.h>

using namespace ZARNBase;

namespace {

constexpr uint32_t Version = 1;
// The three limits add up to 2 + 9 + 5 = 16 characters, the longest reference that the interface
// passes.
constexpr size_t CountryLength = 2;
constexpr size_t MaxMnemonicLength = 9;
constexpr size_t MaxSequenceLength = 5;

} // namespace

StatusCode CVCertificateProperties::Encode(HostBlob* out)
{
    // One unset date is enough for both to become the present time. The change is made in the
    // record itself, so HasDates holds for it afterwards.
    if (m_record.effective == 0 || m_record.expiration == 0) {
        m_record.effective = m_record.expiration = SystemTimeSeconds();
    }
    if (!out) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        return HandOut(DEREncoder()
                           .BeginConstructed(ASN1Tag::Sequence)
                           .EncodeUInt32(Version)
                           .Encode(ASN1String(m_record.holderReference))
                           .Encode(X509Time(m_record.effective))
                           .Encode(X509Time(m_record.expiration))
                           .EncodeUInt32(m_record.role)
                           .EncodeUInt32(m_record.accessRights)
                           .EndConstructed()
                           .TakeContents(),
                       *out);
    });
}

StatusCode CVCertificateProperties::Decode(const HostBlob* in)
{
    if (!HasBytes(in)) return Status::WrongParameter;
    m_record.effective = m_record.expiration = 0;
    m_record.role = 0;
    m_record.accessRights = 1;
    const StatusCode status = Guarded(Status::WrongFormat, [&] {
        uint32_t version = 0;
        BERDecoder record = BERDecoder(BytesOf(in)).BeginConstructed(ASN1Tag::Sequence);
        record.DecodeUInt32(version);
        // Tested before the other fields are read, as another version may lay them out
        // differently.
        if (version != Version) return Status::NotSupported;
        ASN1String holder;
        X509Time effective, expiration;
        // Filled apart from m_record, which is replaced in one step once the whole sequence has
        // been read.
        CVCPropertiesRecord read;
        record.Decode(holder)
            .Decode(effective)
            .Decode(expiration)
            .DecodeUInt32(read.role)
            .DecodeUInt32(read.accessRights);
        record.EndConstructed();
        read.holderReference = holder.Value();
        read.effective = effective.ToTime();
        read.expiration = expiration.ToTime();
        m_record = read;
        return Status::Ok;
    });
    // Another version leaves by this way with the holder reference kept, while dates, role and
    // rights are already back at their defaults. Other failures clear the whole record below.
    if (status == Status::NotSupported) return Status::WrongFormat;
    if (status != Status::Ok) m_record = {};
    return status;
}

StatusCode CVCertificateProperties::Clear()
{
    m_record = {};
    return Status::Ok;
}

StatusCode CVCertificateProperties::SetHolderReference(const char* country, const char* mnemonic,
                                                       const char* sequenceNumber)
{
    if (!country || !mnemonic || !sequenceNumber) return Status::WrongParameter;
    // The country must have exactly two characters, because readers of a reference split it off by
    // that length.
    if (!IsTextOfLength(country, CountryLength) || std::string_view(country).size() != CountryLength ||
        !IsTextOfLength(mnemonic, MaxMnemonicLength) || !IsTextOfLength(sequenceNumber, MaxSequenceLength)) {
        return Status::WrongParameter;
    }
    return Guarded(Status::TransformationFailed, [&] {
        // Cleared first, so a reference that CVCHolderReference refuses leaves none behind instead
        // of the previous one. DE, TESTIS and 00001 join to DETESTIS00001.
        m_record.holderReference.clear();
        const std::string reference = std::string(country) + mnemonic + sequenceNumber;
        m_record.holderReference = CVCHolderReference(reference).Value();
        return Status::Ok;
    });
}

StatusCode CVCertificateProperties::SetDates(const HostTime* effective, const HostTime* expiration)
{
    if (!effective || !expiration) return Status::WrongParameter;
    const std::optional<int64_t> from = HostTimeToSeconds(*effective);
    const std::optional<int64_t> to = HostTimeToSeconds(*expiration);
    // Both must convert before either is stored, so a bad date leaves the record unchanged.
    if (!from || !to) return Status::WrongParameter;
    m_record.effective = *from;
    m_record.expiration = *to;
    return Status::Ok;
}

StatusCode CVCertificateProperties::SetRole(uint32_t role)
{
    constexpr uint32_t Roles[] = {CVCRoleId::InspectionSystem, CVCRoleId::ForeignDV, CVCRoleId::DomesticDV,
                                  CVCRoleId::CVCA};
    if (std::ranges::find(Roles, role) == std::end(Roles)) return Status::WrongParameter;
    m_record.role = role;
    return Status::Ok;
}

StatusCode CVCertificateProperties::SetAccessRights(uint32_t rights)
{
    // One of the two rights is enough; the value is then stored whole, with whatever other bits it
    // has.
    if ((rights & (AccessRightBit::Fingerprints | AccessRightBit::Iris)) == 0) return Status::WrongParameter;
    m_record.accessRights = rights;
    return Status::Ok;
}
