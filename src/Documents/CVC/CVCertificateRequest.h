/*
 * Declares two entities over parsed CV objects, a plain request and a request enclosed in a signed
 * one. Verify takes no signer for the plain request, while the signed one needs the certificate of
 * its signer. GetRequest leads from the signed request to the enclosed one, and GetRequestEncoded
 * gives that as bytes.
 */
#pragma once

#include "Certificates/CVC/CVCADO.h"
#include "Certificates/CVC/CVCRequest.h"
#include "Documents/CVC/CVCObjectEntity.h"

#include <ZARN/ICVCertificateRequest.h>

class CVCertificateRequest final
    : public CVCObjectEntity<ICVCertificateRequest, EntityType::CVCertificateRequest, ZARNBase::CVCRequest> {
public:
    using CVCObjectEntity::CVCObjectEntity;

    StatusCode ZARN_CALL Verify() override;
    StatusCode ZARN_CALL GetHolderReference(char* out) override;
    StatusCode ZARN_CALL GetPublicKey(char* algorithmName, char* algorithmOID, int32_t* bits, HostBlob* key) override;
};

class CVCertificateSignedRequest final
    : public CVCObjectEntity<ICVCertificateSignedRequest, EntityType::CVCertificateSignedRequest, ZARNBase::CVCADO> {
public:
    using CVCObjectEntity::CVCObjectEntity;

    StatusCode ZARN_CALL Verify(ICVCertificate* signer) override;
    StatusCode ZARN_CALL GetAuthorityReference(char* out) override;
    StatusCode ZARN_CALL GetRequest(ICVCertificateRequest** out) override;
    StatusCode ZARN_CALL GetRequestEncoded(HostBlob* out) override;
};
