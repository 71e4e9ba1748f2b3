/*
 * Declares the list entity that the certificate store hands out for chains and that callers can
 * also fill themselves. Index 0 is the front, where Add inserts.
 */
#pragma once

#include "Certificates/CVC/CVCCertificate.h"
#include "Provider/Entity.h"

#include <ZARN/ICVCertificatesList.h>

#include <deque>
#include <vector>

class CVCertificatesList final : public SerializableEntity<ICVCertificatesList, EntityType::CVCertificatesList> {
public:
    CVCertificatesList() = default;
    /// In this order.
    explicit CVCertificatesList(const std::vector<ZARNBase::CVCCertificate>& certificates);

    StatusCode ZARN_CALL Encode(HostBlob* out) override;
    StatusCode ZARN_CALL Decode(const HostBlob* in) override;
    StatusCode ZARN_CALL Clear() override;
    StatusCode ZARN_CALL Add(ICVCertificate* certificate) override;
    StatusCode ZARN_CALL AddEncoded(const HostBlob* der) override;
    StatusCode ZARN_CALL Get(uint32_t index, ICVCertificate** out) override;
    StatusCode ZARN_CALL GetAt(uint32_t index, ICVCertificate** out) override;

private:
    // A deque, as Add inserts at the front and Get needs access by index.
    std::deque<ZARNBase::CVCCertificate> m_certificates;
};
