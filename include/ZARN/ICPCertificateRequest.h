#pragma once

#include <ZARN/ICPCertificateNames.h>

/// One PKCS #10 certification request (RFC 2986), made by IZARN::CreateEntity with EntityType::CPCertificateRequest
/// and filled by Decode. What it requests is read here; a certificate authority decides what to grant.
///
/// An entity that holds no request answers WrongState from every slot that reads it. A reader answers WrongFormat for
/// a field that the request holds but that cannot be read. Blobs go back through IZARN::FreeBlob.
class ICPCertificateRequest : public IZARNSerializableEntity {
public:
    // Slot 3, Encode: the DER of the whole request.
    // Slot 4, Decode: DER, or PEM labelled "CERTIFICATE REQUEST" or "NEW CERTIFICATE REQUEST". WrongParameter for an
    //     empty blob, which keeps what the entity held; WrongFormat for anything that is not a well-formed request
    //     whose signature verifies under its own key, which leaves the entity empty.

    /// Slot 6. Whether the request's signature verifies under the public key that it carries.
    /// \return WrongSignature, also for a signature algorithm that the library lacks.
    virtual StatusCode ZARN_CALL Verify() = 0;

    /// Slot 7. The subject's names, with the DNS name and e-mail that the request asks for as alternative names (the
    /// last of each, if it asks for several).
    /// \return WrongFormat if they cannot be read; CreationFailed.
    virtual StatusCode ZARN_CALL GetSubjectNames(ICPCertificateNames** out) = 0;

    /// Slot 8. The public key, as ICPCertificate::GetPublicKey gives it.
    virtual StatusCode ZARN_CALL GetPublicKey(char* algorithm, int32_t* bits, HostBlob* key) = 0;

    /// Slot 9. The KeyUsageBit values that the request asks for, unchecked; 0 for none.
    virtual StatusCode ZARN_CALL GetKeyUsage(uint32_t* bits) = 0;

    /// Slot 10. The dotted text of a purpose of extended key usage that the request asks for, counting from 0.
    /// \param out  257 bytes.
    /// \return EndOfList past the last; FieldTooLong above 256 characters.
    virtual StatusCode ZARN_CALL GetExtendedKeyUsage(uint32_t index, char* out) = 0;

    /// Slot 11. CertificateTypeId::Issuer if the request's basic constraints ask for a CA, whatever its key usage;
    /// CertificateTypeId::EndOwner otherwise. A certificate authority grants a CA only where its own properties say so.
    virtual StatusCode ZARN_CALL GetCertificateType(int32_t* type) = 0;

protected:
    ~ICPCertificateRequest() = default;
};
