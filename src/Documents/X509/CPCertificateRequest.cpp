/*
 * Answers a host's questions about the PKCS #10 request in m_object. Without a request the methods
 * answer WrongState, and Guarded turns what the reading of a field throws into a status. Names and
 * the public key are handed out in forms of their own rather than as parts of the request.
 */
#include "Documents/X509/CPCertificateRequest.h"

#include "Documents/X509/CPCertificateNames.h"
#include "Documents/X509/NameConversions.h"

using namespace ZARNBase;

StatusCode CPCertificateRequest::Verify()
{
    if (!m_object) return Status::WrongState;
    // The request takes both roles, signed object and source of the key, because a PKCS #10
    // request is signed with the private key that belongs to the public key in it.
    return CheckSignatureUnder(*m_object, *m_object);
}

StatusCode CPCertificateRequest::GetSubjectNames(ICPCertificateNames** out)
{
    if (!m_object) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    return Guarded(Status::CreationFailed, [&] {
        X509CertificateParameters names;
        if (!NamesFromRequest(names, *m_object)) return Status::WrongFormat;
        // The new entity gets a copy, so the local record may go.
        return HandOutNames(names, out);
    });
}

StatusCode CPCertificateRequest::GetPublicKey(char* algorithm, int32_t* bits, HostBlob* key)
{
    if (!m_object) return Status::WrongState;
    return HandOutPublicKey(*m_object, algorithm, bits, key);
}

StatusCode CPCertificateRequest::GetKeyUsage(uint32_t* bits)
{
    if (!m_object) return Status::WrongState;
    if (!bits) return Status::WrongParameter;
    return Guarded(Status::WrongFormat, [&] {
        *bits = m_object->KeyUsageConstraints();
        return Status::Ok;
    });
}

StatusCode CPCertificateRequest::GetExtendedKeyUsage(uint32_t index, char* out)
{
    if (!m_object) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    return Guarded(Status::WrongFormat, [&] { return HandOutPurpose(m_object->ExtendedKeyUsage(), index, out); });
}

StatusCode CPCertificateRequest::GetCertificateType(int32_t* type)
{
    if (!m_object) return Status::WrongState;
    if (!type) return Status::WrongParameter;
    return Guarded(Status::WrongFormat, [&] {
        *type = m_object->IsCA() ? CertificateTypeId::Issuer : CertificateTypeId::EndOwner;
        return Status::Ok;
    });
}
