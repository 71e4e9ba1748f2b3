/*
 * Answers for two kinds of request: a plain one, signed with the key that it presents, and an
 * authenticated one that carries such a request under an outer signature. Both use the same
 * helpers as certificates do and differ in whose key verifies them: the request's own, or that of
 * a signer's certificate.
 */
#include "Documents/CVC/CVCertificateRequest.h"

#include "Documents/CVC/CVCertificate.h"

StatusCode CVCertificateRequest::Verify()
{
    if (!m_object) return Status::WrongState;
    // Settled before any key is decoded, so the host can tell this case from a WrongSignature.
    if (!m_object->IsSelfIssued()) return Status::WrongFormat;
    return VerifyWithKeyOf(*m_object, m_object->PublicKeyContents(), m_object->SignatureAlgorithm().oid);
}

StatusCode CVCertificateRequest::GetHolderReference(char* out)
{
    if (!m_object) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    return HandOutCVCReference(m_object->HolderReference(), out);
}

StatusCode CVCertificateRequest::GetPublicKey(char* algorithmName, char* algorithmOID, int32_t* bits, HostBlob* key)
{
    if (!m_object) return Status::WrongState;
    return HandOutCVCPublicKey(m_object->PublicKeyContents(), algorithmName, algorithmOID, bits, key);
}

StatusCode CVCertificateSignedRequest::Verify(ICVCertificate* signer)
{
    if (!m_object) return Status::WrongState;
    // A null signer is refused, not taken as a self-check as in CVCertificate::Verify; a signer
    // entity that holds no certificate is a WrongState instead.
    if (!signer) return Status::WrongParameter;
    const ZARNBase::CVCCertificate* certificate = Held<ZARNBase::CVCCertificate>(signer);
    if (!certificate) return Status::WrongState;
    // In the signer's scheme: the outer signature is made with the key of its certificate (BSI TR-03110-3, C.2).
    return VerifyWithKeyOf(*m_object, certificate->PublicKeyContents(), certificate->SignatureAlgorithm().oid);
}

StatusCode CVCertificateSignedRequest::GetAuthorityReference(char* out)
{
    if (!m_object) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    return HandOutCVCReference(m_object->AuthorityReference(), out);
}

StatusCode CVCertificateSignedRequest::GetRequest(ICVCertificateRequest** out)
{
    if (!m_object) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    // The inner request becomes an entity of its own, and its signature is checked by that
    // entity's Verify.
    return HandOutEntity<CVCertificateRequest>(*out, m_object->Request());
}

StatusCode CVCertificateSignedRequest::GetRequestEncoded(HostBlob* out)
{
    if (!m_object) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    return Guarded(Status::WrongFormat, [&] {
        // The same request as GetRequest gives, but as bytes and without an entity in between.
        const ZARNBase::SecureBuffer encoding = m_object->Request().BEREncode();
        return encoding.empty() ? Status::FieldMissing : HandOut(encoding, *out);
    });
}
