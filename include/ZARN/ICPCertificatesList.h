#pragma once

#include <ZARN/ICPCertificate.h>

/// An ordered list of X.509 certificates, duplicates allowed, made by IZARN::CreateEntity with
/// EntityType::CPCertificatesList. The list holds copies: what is added or handed out lives on its own.
///
/// Its encoding is a PKCS #12 SafeContents (RFC 7292, 4.2) of one certificate bag for each certificate, in the order
/// of the list, with no bag attributes. A host enumerates the list with Get until it answers EndOfList.
class ICPCertificatesList : public IZARNSerializableEntity {
public:
    // Slot 3, Encode: OutOfMemory also for an empty list, which has no encoding (and so cannot be cloned).
    // Slot 4, Decode: replaces the list; DER only. WrongParameter for an empty blob. WrongFormat, with the list
    //     emptied, for a bag of another kind or a certificate of another type than X.509. TransformationFailed for a
    //     malformed encoding or certificate: the certificates before it stay in the list.

    /// Slot 6. Empties the list; always Ok.
    virtual StatusCode ZARN_CALL Clear() = 0;

    /// Slot 7. Appends a copy of the certificate.
    /// \return WrongParameter for a null entity or one that holds no certificate.
    virtual StatusCode ZARN_CALL Add(ICPCertificate* certificate) = 0;

    /// Slot 8. Appends a certificate in DER or PEM.
    /// \return What ICPCertificate::Decode answers.
    virtual StatusCode ZARN_CALL AddEncoded(const HostBlob* certificate) = 0;

    /// Slot 9. A new entity with a copy of the certificate at the index, counting from 0; the caller releases it.
    /// \return EndOfList past the last; OutOfMemory.
    virtual StatusCode ZARN_CALL Get(uint32_t index, ICPCertificate** out) = 0;

    /// Slot 10. The same as Get.
    virtual StatusCode ZARN_CALL GetAt(uint32_t index, ICPCertificate** out) = 0;

protected:
    ~ICPCertificatesList() = default;
};
