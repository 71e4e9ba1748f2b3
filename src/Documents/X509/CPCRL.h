#pragma once

#include "Certificates/X509/X509CRL.h"
#include "Documents/X509/SignedObjectEntity.h"

#include <ZARN/ICPCRL.h>

/// The CRL entity. Other entities read its CRL through Held<X509CRL>.
class CPCRL final : public SignedObjectEntity<ICPCRL, EntityType::CPCRL, ZARNBase::X509CRL> {
public:
    using SignedObjectEntity::SignedObjectEntity;

    StatusCode ZARN_CALL Verify(ICPCertificate* issuer) override;
    StatusCode ZARN_CALL GetIssuerNames(ICPCertificateNames** out) override;
    StatusCode ZARN_CALL GetCRLNumber(uint32_t* number) override;
    StatusCode ZARN_CALL GetAuthorityKeyIdentifier(HostBlob* out) override;
    StatusCode ZARN_CALL GetUpdateTimes(HostTime* thisUpdate, HostTime* nextUpdate) override;
    StatusCode ZARN_CALL GetRevokedCount(uint32_t* count) override;
    StatusCode ZARN_CALL GetRevokedEntry(uint32_t index, HostBlob* serial, HostTime* date, uint32_t* reason) override;
    StatusCode ZARN_CALL GetFileName(char* out) override;
};
