#pragma once

#include "Certificates/X509/X509Certificate.h"
#include "Documents/X509/SignedObjectEntity.h"

#include <ZARN/ICPCertificate.h>

/// The certificate entity. Other entities read its certificate through Held<X509Certificate>.
class CPCertificate final
    : public SignedObjectEntity<ICPCertificate, EntityType::CPCertificate, ZARNBase::X509Certificate> {
public:
    using SignedObjectEntity::SignedObjectEntity;

    StatusCode ZARN_CALL Verify(ICPCertificate* issuer) override;
    StatusCode ZARN_CALL GetIssuerNames(ICPCertificateNames** out) override;
    StatusCode ZARN_CALL GetSerialNumber(HostBlob* out) override;
    StatusCode ZARN_CALL GetSerialNumberValue(uint32_t* out) override;
    StatusCode ZARN_CALL GetValidity(HostTime* notBefore, HostTime* notAfter) override;
    StatusCode ZARN_CALL GetAuthorityKeyIdentifier(HostBlob* out) override;
    StatusCode ZARN_CALL GetSubjectNames(ICPCertificateNames** out) override;
    StatusCode ZARN_CALL GetSubjectKeyIdentifier(HostBlob* out) override;
    StatusCode ZARN_CALL GetPublicKey(char* algorithm, int32_t* bits, HostBlob* key) override;
    StatusCode ZARN_CALL GetKeyUsage(uint32_t* bits) override;
    StatusCode ZARN_CALL GetExtendedKeyUsage(uint32_t index, char* out) override;
    StatusCode ZARN_CALL GetCertificateType(int32_t* type) override;
    StatusCode ZARN_CALL CheckValidity(const HostTime* time, int32_t* result) override;
    StatusCode ZARN_CALL GetPrivateKeyUsagePeriod(int32_t* hasNotBefore, int32_t* hasNotAfter, HostTime* notBefore,
                                                  HostTime* notAfter) override;
    StatusCode ZARN_CALL GetFileName(char* out) override;

private:
    StatusCode HandOutBytes(ZARNBase::SecureBuffer (ZARNBase::X509Certificate::*field)() const, HostBlob* out) const;
};
