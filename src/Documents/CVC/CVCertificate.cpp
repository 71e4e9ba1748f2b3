/*
 * Answers the host's questions about one held certificate: its references, key, dates, role,
 * access rights and file name, and whether it verifies. The base class holds the object, set by
 * construction or by Decode. Methods first test that there is one (WrongState), then refuse a null
 * output where one is required (WrongParameter), and only then read fields.
 */
#include "Documents/CVC/CVCertificate.h"

#include "Provider/HostTimes.h"
#include "Provider/WholeFiles.h"

#include <ZARN/Codes.h>

using ZARNBase::CVCCertificate;

namespace {

constexpr size_t CountryLength = 2;
// Counted from the end of a reference, so the mnemonic is whatever lies between this and the
// country.
constexpr size_t SequenceLength = 5;
// What the host's buffer holds before the terminator: a reference and ".cvcert".
constexpr size_t MaxFileNameLength = MaxCVCReferenceLength + 7;
// These bits of the CHAT byte are translated to the host's AccessRightBit values, not passed
// through.
constexpr uint8_t FingerprintsBit = 0x01;
constexpr uint8_t IrisBit = 0x02;

/// The parts of a reference as BSI TR-03110 builds it: country code, holder mnemonic and sequence number.
StatusCode HandOutReferenceParts(const ZARNBase::CVCString& reference, char* country, char* mnemonic,
                                 char* sequence) noexcept
{
    return Guarded(Status::WrongFormat, [&] {
        const std::string text = reference.Value();
        if (text.empty()) return Status::FieldMissing;
        if (text.size() > MaxCVCReferenceLength) return Status::FieldTooLong;
        // Below 7 characters the mnemonic's length further down would wrap around; exactly 7 gives
        // an empty mnemonic.
        if (text.size() < CountryLength + SequenceLength) return Status::WrongFormat;
        const std::string_view view = text;
        // DECVCA00001 has 11 characters: the last 5 are 00001, the 11 - 2 - 5 = 4 from offset 2
        // are CVCA, and the first 2 are DE. A part with a null output is passed over.
        if (sequence) CopyText(view.substr(view.size() - SequenceLength), sequence);
        if (mnemonic) CopyText(view.substr(CountryLength, view.size() - CountryLength - SequenceLength), mnemonic);
        if (country) CopyText(view.substr(0, CountryLength), country);
        return Status::Ok;
    });
}

StatusCode ReadDates(const CVCCertificate& certificate, HostTime& effective, HostTime& expiration) noexcept
{
    return Guarded(Status::WrongFormat, [&] {
        const std::optional<HostTime> from = SecondsToHostTime(certificate.EffectiveDate().ToTime());
        const std::optional<HostTime> to = SecondsToHostTime(certificate.ExpirationDate().ToTime());
        // Both dates must convert before either output is written, so a failure leaves the
        // caller's values alone.
        if (!from || !to) return Status::WrongFormat;
        effective = *from;
        expiration = *to;
        return Status::Ok;
    });
}

} // namespace

StatusCode HandOutCVCReference(const ZARNBase::CVCString& reference, char* out) noexcept
{
    return Guarded(Status::WrongFormat, [&] { return HandOutText(reference.Value(), MaxCVCReferenceLength, out); });
}

std::string CVCFileName(const CVCCertificate& certificate)
{
    const std::string holder = certificate.HolderReference().Value();
    if (holder.empty()) return {};
    std::string stem = SafeFileName(holder);
    // Windows reserves device names even when an extension follows, so the underscore goes into
    // the stem.
    if (IsDeviceName(stem)) stem += '_';
    return stem + ".cvcert";
}

StatusCode CVCertificate::Verify(ICVCertificate* issuer)
{
    if (!m_object) return Status::WrongState;
    // Without an issuer the certificate is checked under its own key, as a self-signed one.
    const CVCCertificate* signer = issuer ? Held<CVCCertificate>(issuer) : m_object.get();
    // The issuer entity holds no certificate, for instance after a failed Decode.
    if (!signer) return Status::WrongState;
    // In the issuer's scheme (BSI TR-03110-3, C.1).
    return VerifyWithKeyOf(*m_object, signer->PublicKeyContents(), signer->SignatureAlgorithm().oid);
}

StatusCode CVCertificate::GetAuthorityReference(char* out)
{
    if (!m_object) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    return HandOutCVCReference(m_object->AuthorityReference(), out);
}

StatusCode CVCertificate::GetAuthorityReferenceParts(char* country, char* mnemonic, char* sequence)
{
    if (!m_object) return Status::WrongState;
    return HandOutReferenceParts(m_object->AuthorityReference(), country, mnemonic, sequence);
}

StatusCode CVCertificate::GetHolderReference(char* out)
{
    if (!m_object) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    return HandOutCVCReference(m_object->HolderReference(), out);
}

StatusCode CVCertificate::GetHolderReferenceParts(char* country, char* mnemonic, char* sequence)
{
    if (!m_object) return Status::WrongState;
    return HandOutReferenceParts(m_object->HolderReference(), country, mnemonic, sequence);
}

StatusCode CVCertificate::GetPublicKey(char* algorithmName, char* algorithmOID, int32_t* bits, HostBlob* key)
{
    if (!m_object) return Status::WrongState;
    return HandOutCVCPublicKey(m_object->PublicKeyContents(), algorithmName, algorithmOID, bits, key);
}

StatusCode CVCertificate::GetDates(HostTime* effective, HostTime* expiration)
{
    if (!m_object) return Status::WrongState;
    if (!effective || !expiration) return Status::WrongParameter;
    return ReadDates(*m_object, *effective, *expiration);
}

StatusCode CVCertificate::GetRole(uint32_t* role)
{
    if (!m_object) return Status::WrongState;
    if (!role) return Status::WrongParameter;
    *role = m_object->Role();
    return Status::Ok;
}

StatusCode CVCertificate::GetAccessRights(uint32_t* rights)
{
    if (!m_object) return Status::WrongState;
    if (!rights) return Status::WrongParameter;
    const uint8_t chat = m_object->CHAT();
    *rights =
        ((chat & FingerprintsBit) ? AccessRightBit::Fingerprints : 0) | ((chat & IrisBit) ? AccessRightBit::Iris : 0);
    // A certificate that grants neither right ends in WrongFormat, with 0 already written to the
    // output. A CHAT of 0x03 gives both rights, 0x02 iris alone.
    return *rights ? Status::Ok : Status::WrongFormat;
}

// Tells whether a moment, or the present when time is null, lies within the certificate's dates.
// The answer is in result, 0 for inside and 1 for outside; Ok says only that the question could be
// answered. Both end points count as inside.
StatusCode CVCertificate::CheckValidity(const HostTime* time, int32_t* result)
{
    if (!m_object) return Status::WrongState;
    // A time that does not convert to seconds is refused before it is compared.
    if (!result || (time && !HostTimeToSeconds(*time))) return Status::WrongParameter;
    HostTime effective{}, expiration{};
    if (const StatusCode status = ReadDates(*m_object, effective, expiration)) return status;
    const HostTime at = time ? *time : CurrentHostTime();
    *result = CompareHostTimes(effective, at) <= 0 && CompareHostTimes(at, expiration) <= 0 ? 0 : 1;
    return Status::Ok;
}

StatusCode CVCertificate::GetFileName(char* out)
{
    if (!m_object) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        const std::string holder = m_object->HolderReference().Value();
        // The length is tested here because CVCFileName turns an empty reference into an empty
        // name and does not refuse a long one, while the host gets a distinct status for each.
        if (holder.empty()) return Status::FieldMissing;
        if (holder.size() > MaxCVCReferenceLength) return Status::FieldTooLong;
        return HandOutText(CVCFileName(*m_object), MaxFileNameLength, out);
    });
}
