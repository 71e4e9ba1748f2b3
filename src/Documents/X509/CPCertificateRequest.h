/*
 * Declares the host's view of a PKCS #10 request: the base template holds the request and supplies
 * the constructors, and the methods here read single parts of it or check its signature.
 */
#pragma once

#include "Certificates/X509/PKCS10Request.h"
#include "Documents/X509/SignedObjectEntity.h"

#include <ZARN/ICPCertificateRequest.h>

/// The request entity. Other entities read its request through Held<PKCS10Request>.
class CPCertificateRequest final
    : public SignedObjectEntity<ICPCertificateRequest, EntityType::CPCertificateRequest, ZARNBase::PKCS10Request> {
public:
    using SignedObjectEntity::SignedObjectEntity;

    // Needs no issuer, since the request brings the key to check it with.
    StatusCode ZARN_CALL Verify() override;
    StatusCode ZARN_CALL GetSubjectNames(ICPCertificateNames** out) override;
    StatusCode ZARN_CALL GetPublicKey(char* algorithm, int32_t* bits, HostBlob* key) override;
    StatusCode ZARN_CALL GetKeyUsage(uint32_t* bits) override;
    StatusCode ZARN_CALL GetExtendedKeyUsage(uint32_t index, char* out) override;
    StatusCode ZARN_CALL GetCertificateType(int32_t* type) override;
};
