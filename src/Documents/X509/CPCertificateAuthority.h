/*
 * Declares the entity that makes certificates, requests and CRLs for a host; it has no data
 * members, so each call gets its key, properties and hash id as arguments and hands its result out
 * through the last one.
 */
#pragma once

#include "Provider/Entity.h"

#include <ZARN/ICPCertificateAuthority.h>

class CPCertificateAuthority final : public Entity<ICPCertificateAuthority> {
public:
    StatusCode ZARN_CALL CreateSelfSignedCertificate(ICPPrivateKey* key, ICPCertificateProperties* properties,
                                                     uint32_t hashId, ICPCertificate** out) override;
    StatusCode ZARN_CALL CreateRequest(ICPPrivateKey* key, ICPCertificateProperties* properties, uint32_t hashId,
                                       ICPCertificateRequest** out) override;
    /* Takes two sources for the new certificate: the request and the properties. */
    StatusCode ZARN_CALL IssueCertificate(ICPPrivateKey* issuerKey, ICPCertificate* issuer,
                                          ICPCertificateRequest* request, ICPCertificateProperties* properties,
                                          uint32_t hashId, ICPCertificate** out) override;
    StatusCode ZARN_CALL IssueCRL(ICPPrivateKey* issuerKey, ICPCertificate* issuer, ICPCRLProperties* properties,
                                  uint32_t hashId, ICPCRL** out) override;
};
