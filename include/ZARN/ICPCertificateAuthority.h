#pragma once

#include <ZARN/ICPCRL.h>
#include <ZARN/ICPCRLProperties.h>
#include <ZARN/ICPCertificateProperties.h>
#include <ZARN/ICPCertificateRequest.h>

class ICPPrivateKey;

/// Makes X.509 certificates, PKCS #10 requests and CRLs (RFC 5280, RFC 2986) with the keys of ICPPrivateKey
/// entities; made by IZARN::CreateEntity with EntityType::CPCertificateAuthority. It holds nothing. New objects are
/// signed with PKCS #1 v1.5 under an RSA key and with ECDSA or DSA under the others, with the hash of a
/// HashAlgorithmId. Every result is a new entity for the caller to release.
/// Each method answers WrongParameter for a null argument, an entity that holds nothing, or a hash id other than
/// HashAlgorithmId's; TransformationFailed when making fails (as for a key too small for the hash, names or times
/// that a certificate cannot carry, a validity that does not end after it begins, or an issuer's certificate that is
/// not a CA's); CreationFailed when the result entity cannot be made.
class ICPCertificateAuthority : public IZARNEntity {
public:
    /// Slot 2. A self-signed CA certificate for the key, with the properties' names, serial number, validity and key
    /// usage. Sets the properties' certificate type to CertificateTypeId::Issuer first, and that change stays.
    /// \return WrongParameter also for properties without common name, country, organization, serial number,
    ///         validity or key usage; TransformationFailed for a country of more than two letters.
    virtual StatusCode ZARN_CALL CreateSelfSignedCertificate(ICPPrivateKey* key, ICPCertificateProperties* properties,
                                                             uint32_t hashId, ICPCertificate** out) = 0;

    /// Slot 3. A request signed with the key itself. It carries the properties' names, challenge password and
    /// extensions if they have a common name, a country and an organization, or a key usage; an empty subject
    /// otherwise.
    virtual StatusCode ZARN_CALL CreateRequest(ICPPrivateKey* key, ICPCertificateProperties* properties,
                                               uint32_t hashId, ICPCertificateRequest** out) = 0;

    /// Slot 4. The certificate of the request under the issuer: the properties' serial number, validity and private
    /// key usage period; names, key usage and extended key usage from the properties, or from the request where
    /// those have none. The certificate is a CA's only if both the request and the properties ask for one; a request
    /// for a CA under the properties of an end owner is refused (TransformationFailed). The request's own signature
    /// is not checked here: ICPCertificateRequest::Verify does that.
    /// \return WrongParameter also for properties without serial number, validity or key usage.
    virtual StatusCode ZARN_CALL IssueCertificate(ICPPrivateKey* issuerKey, ICPCertificate* issuer,
                                                  ICPCertificateRequest* request, ICPCertificateProperties* properties,
                                                  uint32_t hashId, ICPCertificate** out) = 0;

    /// Slot 5. A CRL under the issuer with the properties' number, update times and revoked certificates.
    /// \return WrongParameter also for properties without number or either time, or with a time before 1970 or after
    ///         2106.
    virtual StatusCode ZARN_CALL IssueCRL(ICPPrivateKey* issuerKey, ICPCertificate* issuer,
                                          ICPCRLProperties* properties, uint32_t hashId, ICPCRL** out) = 0;

protected:
    ~ICPCertificateAuthority() = default;
};
