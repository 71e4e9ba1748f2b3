#include "Documents/X509/CPCRL.h"

#include "Documents/X509/CPCertificateNames.h"
#include "Documents/X509/FileNames.h"
#include "Documents/X509/NameConversions.h"
#include "Documents/X509/X509Codes.h"
#include "Documents/X509/X509HostTime.h"

using namespace ZARNBase;

StatusCode CPCRL::Verify(ICPCertificate* issuer)
{
    if (!m_object) return Status::WrongState;
    if (!issuer) return Status::WrongParameter;
    const X509Certificate* signer = Held<X509Certificate>(issuer);
    if (!signer) return Status::WrongState;
    return CheckSignatureUnder(*m_object, *signer);
}

StatusCode CPCRL::GetIssuerNames(ICPCertificateNames** out)
{
    if (!m_object) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    return Guarded(Status::CreationFailed, [&] {
        X509CertificateParameters names;
        if (!NamesFromDN(names, m_object->IssuerDN())) return Status::WrongFormat;
        return HandOutNames(names, out);
    });
}

StatusCode CPCRL::GetCRLNumber(uint32_t* number)
{
    if (!m_object) return Status::WrongState;
    if (!number) return Status::WrongParameter;
    return Guarded(Status::WrongFormat, [&] {
        const BigInteger value = m_object->CRLNumber();
        if (value.Bits() > 32) return Status::FieldTooLong;
        *number = value.WordAt(0);
        return Status::Ok;
    });
}

StatusCode CPCRL::GetAuthorityKeyIdentifier(HostBlob* out)
{
    if (!m_object) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    return Guarded(Status::WrongFormat,
                   [&] { return HandOutField(m_object->AuthorityKeyID().Span(), MaxFieldLength, *out); });
}

StatusCode CPCRL::GetUpdateTimes(HostTime* thisUpdate, HostTime* nextUpdate)
{
    if (!m_object) return Status::WrongState;
    if (!thisUpdate || !nextUpdate) return Status::WrongParameter;
    return Guarded(Status::WrongFormat, [&] {
        if (const StatusCode status = WriteHostTime(m_object->ThisUpdate(), *thisUpdate)) return status;
        return WriteHostTime(m_object->NextUpdate(), *nextUpdate);
    });
}

StatusCode CPCRL::GetRevokedCount(uint32_t* count)
{
    if (!m_object) return Status::WrongState;
    if (!count) return Status::WrongParameter;
    *count = static_cast<uint32_t>(m_object->RevokedEntries().size());
    return Status::Ok;
}

StatusCode CPCRL::GetRevokedEntry(uint32_t index, HostBlob* serial, HostTime* date, uint32_t* reason)
{
    if (!m_object) return Status::WrongState;
    if (!serial && !date && !reason) return Status::WrongParameter;
    const std::vector<X509CRLEntry>& entries = m_object->RevokedEntries();
    if (index >= entries.size()) return Status::EndOfList;
    const X509CRLEntry& entry = entries[index];
    return Guarded(Status::WrongFormat, [&] {
        if (serial) {
            if (const StatusCode status = HandOutField(entry.SerialNumber().Span(), MaxFieldLength, *serial)) {
                return status;
            }
        }
        if (date) {
            if (const StatusCode status = WriteHostTime(entry.RevocationTime(), *date)) return status;
        }
        if (reason) {
            *reason = entry.Reason();
            if (!IsReasonCode(*reason)) return Status::WrongFormat;
        }
        return Status::Ok;
    });
}

StatusCode CPCRL::GetFileName(char* out)
{
    if (!m_object) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        const std::optional<std::string> name = CRLFileName(*m_object);
        if (!name) return Status::FieldTooLong;
        CopyText(*name, out);
        return Status::Ok;
    });
}
