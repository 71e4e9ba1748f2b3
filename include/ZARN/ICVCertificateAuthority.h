#pragma once

#include <ZARN/ICVCertificateProperties.h>
#include <ZARN/ICVCertificateRequest.h>

class ICPPrivateKey;

/// Makes card-verifiable certificates, requests and authenticated requests (BSI TR-03110-3, appendix C) with the
/// keys of ICPPrivateKey entities; made by IZARN::CreateEntity with EntityType::CVCertificateAuthority. New objects
/// are signed with ECDSA (plain r || s) or RSA-PSS. A certificate is signed in the scheme of its issuer's certificate
/// and names the scheme of its holder's key; requests are signed in the scheme of their own key, and the outer
/// signature of an authenticated request in that of its signer's certificate. Every result is a new entity for the
/// caller to release.
/// Each method answers WrongParameter for a null argument, an entity that holds nothing, or a hash id other than
/// HashAlgorithmId's; TransformationFailed when making fails (as for a key of another kind than RSA or ECDSA, a
/// scheme without an OID such as RSA-PSS with SHA-224, a key of another algorithm than the scheme it signs in, or a
/// key that is not the certificate's); CreationFailed when the result entity cannot be made.
class ICVCertificateAuthority : public IZARNEntity {
public:
    /// Slot 2. A self-signed CVCA certificate: both references the properties' holder reference, the properties'
    /// access rights and dates.
    /// \return WrongParameter also for properties without holder reference or dates, with a date outside the years
    ///         2000 to 2099 (a CV date holds two digits of the year), or of a role other than CVCA.
    virtual StatusCode ZARN_CALL CreateSelfSignedCertificate(ICPPrivateKey* key, ICVCertificateProperties* properties,
                                                             uint32_t hashId, ICVCertificate** out) = 0;

    /// Slot 3. A request for the key under the properties' holder reference, signed with the key itself.
    /// \return WrongParameter also for properties without holder reference.
    virtual StatusCode ZARN_CALL CreateRequest(ICPPrivateKey* key, ICVCertificateProperties* properties,
                                               uint32_t hashId, ICVCertificateRequest** out) = 0;

    /// Slot 4. The certificate of a request under the issuer, signed in the issuer's scheme: the request's holder
    /// reference, key and scheme, the issuer's access rights, the properties' dates. The request's key must be of the
    /// issuer key's algorithm (TransformationFailed). Under a CVCA the holder is a domestic document verifier if the
    /// properties' role is CVCRoleId::DomesticDV, else a foreign one; under a document verifier an inspection
    /// system. The hash id is only tested. A request whose own signature does not verify is refused, as are a request
    /// whose EC key lies on another domain than the issuer's key and an inspection system as the issuer
    /// (TransformationFailed).
    /// \return WrongParameter also for properties without dates, with a date outside the years 2000 to 2099, or of
    ///         the role CVCA.
    virtual StatusCode ZARN_CALL IssueCertificate(ICPPrivateKey* issuerKey, ICVCertificate* issuer,
                                                  ICVCertificateRequest* request, ICVCertificateProperties* properties,
                                                  uint32_t hashId, ICVCertificate** out) = 0;

    /// Slot 5. The certificate again, signed by the signer and effective today, with its key written with the domain:
    /// with a CVCA certificate as signer and a new one as signee, the link certificate.
    /// \return TransformationFailed also if the two certificates' schemes differ.
    virtual StatusCode ZARN_CALL SignCertificate(ICPPrivateKey* signerKey, ICVCertificate* signer,
                                                 ICVCertificate* signee, ICVCertificate** out) = 0;

    /// Slot 6. The request with an outer signature by the key under the holder reference of the signer's certificate,
    /// in the scheme of that certificate (BSI TR-03110-3, C.2), whatever the scheme that the request asks for; a key
    /// of another algorithm than that scheme's gives TransformationFailed.
    virtual StatusCode ZARN_CALL CreateAuthenticatedRequest(ICPPrivateKey* key, ICVCertificate* signer,
                                                            ICVCertificateRequest* request,
                                                            ICVCertificateSignedRequest** out) = 0;

protected:
    ~ICVCertificateAuthority() = default;
};
