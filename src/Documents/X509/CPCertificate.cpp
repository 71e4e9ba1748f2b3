#include "Documents/X509/CPCertificate.h"

#include "Common/ASN1/OIDNames.h"
#include "Documents/X509/CPCertificateNames.h"
#include "Documents/X509/FileNames.h"
#include "Documents/X509/NameConversions.h"
#include "Documents/X509/X509Codes.h"
#include "Documents/X509/X509HostTime.h"
#include "Provider/HostTimes.h"

using namespace ZARNBase;

StatusCode CPCertificate::Verify(ICPCertificate* issuer)
{
    if (!m_object) return Status::WrongState;
    const X509Certificate* signer = issuer ? Held<X509Certificate>(issuer) : m_object.get();
    if (!signer) return Status::WrongState;
    return CheckSignatureUnder(*m_object, *signer);
}

StatusCode CPCertificate::GetIssuerNames(ICPCertificateNames** out)
{
    if (!m_object) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    return Guarded(Status::CreationFailed, [&] {
        X509CertificateParameters names;
        if (!NamesFromCertificate(names, *m_object, NamesOf::Issuer)) return Status::WrongFormat;
        return HandOutNames(names, out);
    });
}

StatusCode CPCertificate::GetSerialNumber(HostBlob* out)
{
    return HandOutBytes(&X509Certificate::SerialNumber, out);
}

StatusCode CPCertificate::GetSerialNumberValue(uint32_t* out)
{
    if (!m_object) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    return Guarded(Status::WrongFormat, [&] {
        const SecureBuffer serial = m_object->SerialNumber();
        uint32_t value = 0;
        for (const uint8_t byte : serial.Span().last(std::min<size_t>(serial.size(), 4))) value = value << 8 | byte;
        *out = value;
        return Status::Ok;
    });
}

StatusCode CPCertificate::GetValidity(HostTime* notBefore, HostTime* notAfter)
{
    if (!m_object) return Status::WrongState;
    if (!notBefore || !notAfter) return Status::WrongParameter;
    return Guarded(Status::WrongFormat, [&] {
        if (const StatusCode status = WriteHostTime(m_object->StartTime(), *notBefore)) return status;
        return WriteHostTime(m_object->EndTime(), *notAfter);
    });
}

StatusCode CPCertificate::GetAuthorityKeyIdentifier(HostBlob* out)
{
    return HandOutBytes(&X509Certificate::AuthorityKeyID, out);
}

StatusCode CPCertificate::GetSubjectNames(ICPCertificateNames** out)
{
    if (!m_object) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    return Guarded(Status::CreationFailed, [&] {
        X509CertificateParameters names;
        if (!NamesFromCertificate(names, *m_object, NamesOf::Subject)) return Status::WrongFormat;
        return HandOutNames(names, out);
    });
}

StatusCode CPCertificate::GetSubjectKeyIdentifier(HostBlob* out)
{
    return HandOutBytes(&X509Certificate::SubjectKeyID, out);
}

StatusCode CPCertificate::GetPublicKey(char* algorithm, int32_t* bits, HostBlob* key)
{
    if (!m_object) return Status::WrongState;
    return HandOutPublicKey(*m_object, algorithm, bits, key);
}

StatusCode CPCertificate::GetKeyUsage(uint32_t* bits)
{
    if (!m_object) return Status::WrongState;
    if (!bits) return Status::WrongParameter;
    return Guarded(Status::WrongFormat, [&] {
        *bits = m_object->KeyUsageConstraints();
        return IsKeyUsage(*bits) ? Status::Ok : Status::WrongFormat;
    });
}

StatusCode CPCertificate::GetExtendedKeyUsage(uint32_t index, char* out)
{
    if (!m_object) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    return Guarded(Status::WrongFormat, [&] {
        const std::vector<std::string> names = m_object->ExtendedKeyUsage();
        if (index >= names.size()) return Status::EndOfList;
        const OID purpose = StringToOID(names[index]);
        return HandOutPurpose({&purpose, 1}, 0, out);
    });
}

StatusCode CPCertificate::GetCertificateType(int32_t* type)
{
    if (!m_object) return Status::WrongState;
    if (!type) return Status::WrongParameter;
    return Guarded(Status::WrongFormat, [&] {
        *type = m_object->IsCA() ? CertificateTypeId::Issuer : CertificateTypeId::EndOwner;
        return Status::Ok;
    });
}

StatusCode CPCertificate::CheckValidity(const HostTime* time, int32_t* result)
{
    if (!m_object) return Status::WrongState;
    if (!result) return Status::WrongParameter;
    HostTime notBefore{};
    HostTime notAfter{};
    if (const StatusCode status = GetValidity(&notBefore, &notAfter)) return status;
    const HostTime at = time ? *time : CurrentHostTime();
    const bool inside = CompareHostTimes(at, notBefore) >= 0 && CompareHostTimes(at, notAfter) <= 0;
    *result = inside ? 0 : 1;
    return Status::Ok;
}

StatusCode CPCertificate::GetPrivateKeyUsagePeriod(int32_t* hasNotBefore, int32_t* hasNotAfter, HostTime* notBefore,
                                                   HostTime* notAfter)
{
    if (!m_object) return Status::WrongState;
    if (!hasNotBefore || !hasNotAfter || !notBefore || !notAfter) return Status::WrongParameter;
    return Guarded(Status::WrongFormat, [&] {
        const X509Time start = m_object->PrivateKeyNotBefore();
        const X509Time end = m_object->PrivateKeyNotAfter();
        *hasNotBefore = start.IsSet() ? 1 : 0;
        *hasNotAfter = end.IsSet() ? 1 : 0;
        if (!start.IsSet() && !end.IsSet()) return Status::FieldMissing;
        *notBefore = {};
        *notAfter = {};
        if (start.IsSet()) {
            if (const StatusCode status = WriteHostTime(start, *notBefore)) return status;
        }
        return end.IsSet() ? WriteHostTime(end, *notAfter) : Status::Ok;
    });
}

StatusCode CPCertificate::GetFileName(char* out)
{
    if (!m_object) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        const std::optional<std::string> name = CertificateFileName(*m_object);
        if (!name) return Status::FieldTooLong;
        CopyText(*name, out);
        return Status::Ok;
    });
}

StatusCode CPCertificate::HandOutBytes(SecureBuffer (X509Certificate::*field)() const, HostBlob* out) const
{
    if (!m_object) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    return Guarded(Status::WrongFormat,
                   [&] { return HandOutField(((*m_object).*field)().Span(), MaxFieldLength, *out); });
}
