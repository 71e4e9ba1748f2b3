#pragma once

#include <ZARN/ICVCertificate.h>

/// A request for a card-verifiable certificate (BSI TR-03110-3, C.2), signed with the requested key, made by
/// IZARN::CreateEntity with EntityType::CVCertificateRequest. Its encoding is the DER 7F21 { 7F4E { 5F29 profile,
/// 7F49 key, 5F20 holder reference }, 5F37 signature }; a request that names a certification authority is refused.
/// Methods answer WrongState while nothing is held, and WrongParameter for a null output.
class ICVCertificateRequest : public IZARNSerializableEntity {
public:
    /// Slot 6. Checks the request's signature with its own key.
    /// \return WrongSignature if it does not verify; TransformationFailed if the key cannot be read.
    virtual StatusCode ZARN_CALL Verify() = 0;

    /// Slot 7. As ICVCertificate::GetHolderReference.
    virtual StatusCode ZARN_CALL GetHolderReference(char* out) = 0;

    /// Slot 8. As ICVCertificate::GetPublicKey.
    virtual StatusCode ZARN_CALL GetPublicKey(char* algorithmName, char* algorithmOID, int32_t* bits,
                                              HostBlob* key) = 0;

protected:
    ~ICVCertificateRequest() = default;
};

/// An authenticated request (BSI TR-03110-3, C.2): a request with the outer signature of a certificate holder, made
/// by IZARN::CreateEntity with EntityType::CVCertificateSignedRequest. Its encoding is the DER 67 { 7F21 request,
/// 42 outer authority reference, 5F37 outer signature }.
/// Methods answer WrongState while nothing is held, and WrongParameter for a null output.
class ICVCertificateSignedRequest : public IZARNSerializableEntity {
public:
    /// Slot 6. Checks the outer signature with the key of the signer's certificate, whose holder reference the outer
    /// authority reference names, in the scheme that the signer's certificate names (BSI TR-03110-3, C.2).
    /// \return WrongSignature if it does not verify; WrongParameter for a null signer, WrongState for an empty one;
    ///         TransformationFailed if the key cannot be read.
    virtual StatusCode ZARN_CALL Verify(ICVCertificate* signer) = 0;

    /// Slot 7. The outer authority reference, as ICVCertificate::GetAuthorityReference.
    virtual StatusCode ZARN_CALL GetAuthorityReference(char* out) = 0;

    /// Slot 8. The inner request, as a new entity that the caller releases.
    /// \return CreationFailed if the entity cannot be made.
    virtual StatusCode ZARN_CALL GetRequest(ICVCertificateRequest** out) = 0;

    /// Slot 9. The inner request's DER. \param out  Free it with IZARN::FreeBlob.
    virtual StatusCode ZARN_CALL GetRequestEncoded(HostBlob* out) = 0;

protected:
    ~ICVCertificateSignedRequest() = default;
};
