/*
 * Offers the host the steps of issuing, from a self-signed root through requests to issued
 * certificates, as an entity without fields, so that no call depends on an earlier one.
 */
#pragma once

#include "Provider/Entity.h"

#include <ZARN/ICVCertificateAuthority.h>

class CVCertificateAuthority final : public Entity<ICVCertificateAuthority> {
public:
    /* The properties must be complete and name the CVCA role. */
    StatusCode ZARN_CALL CreateSelfSignedCertificate(ICPPrivateKey* key, ICVCertificateProperties* properties,
                                                     uint32_t hashId, ICVCertificate** out) override;
    /* Of the properties, the holder reference alone is required. */
    StatusCode ZARN_CALL CreateRequest(ICPPrivateKey* key, ICVCertificateProperties* properties, uint32_t hashId,
                                       ICVCertificateRequest** out) override;
    /* The properties give the dates and the role, which must not be CVCA. */
    StatusCode ZARN_CALL IssueCertificate(ICPPrivateKey* issuerKey, ICVCertificate* issuer,
                                          ICVCertificateRequest* request, ICVCertificateProperties* properties,
                                          uint32_t hashId, ICVCertificate** out) override;
    /* Leaves the signee as it is and gives out a new certificate. */
    StatusCode ZARN_CALL SignCertificate(ICPPrivateKey* signerKey, ICVCertificate* signer, ICVCertificate* signee,
                                         ICVCertificate** out) override;
    /* Puts a request under an outer signature made with the signer's key. */
    StatusCode ZARN_CALL CreateAuthenticatedRequest(ICPPrivateKey* key, ICVCertificate* signer,
                                                    ICVCertificateRequest* request,
                                                    ICVCertificateSignedRequest** out) override;
};
