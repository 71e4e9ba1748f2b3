#pragma once

#include <ZARN/ICVCertificate.h>

/// An ordered list of card-verifiable certificates, made by IZARN::CreateEntity with EntityType::CVCertificatesList.
/// Its encoding is SEQUENCE OF SEQUENCE { OCTET STRING certificate DER }; an empty list has none.
class ICVCertificatesList : public IZARNSerializableEntity {
public:
    /// Slot 6. Removes every certificate.
    virtual StatusCode ZARN_CALL Clear() = 0;

    /// Slot 7. Puts a copy of the certificate at the front of the list.
    /// \return WrongParameter for a null or empty entity.
    virtual StatusCode ZARN_CALL Add(ICVCertificate* certificate) = 0;

    /// Slot 8. Puts the certificate of the DER at the front. \return What ICVCertificate::Decode answers.
    virtual StatusCode ZARN_CALL AddEncoded(const HostBlob* der) = 0;

    /// Slot 9. A new entity with a copy of the index-th certificate, from 0; the caller releases it.
    /// There is no count: read until EndOfList.
    virtual StatusCode ZARN_CALL Get(uint32_t index, ICVCertificate** out) = 0;

    /// Slot 10. The same as Get.
    virtual StatusCode ZARN_CALL GetAt(uint32_t index, ICVCertificate** out) = 0;

protected:
    ~ICVCertificatesList() = default;
};
