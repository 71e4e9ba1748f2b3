#pragma once

#include "Certificates/CVC/CVCCertificate.h"
#include "Documents/CVC/CVCObjectEntity.h"

#include <ZARN/ICVCertificate.h>

class CVCertificate final
    : public CVCObjectEntity<ICVCertificate, EntityType::CVCertificate, ZARNBase::CVCCertificate> {
public:
    using CVCObjectEntity::CVCObjectEntity;

    StatusCode ZARN_CALL Verify(ICVCertificate* issuer) override;
    StatusCode ZARN_CALL GetAuthorityReference(char* out) override;
    StatusCode ZARN_CALL GetAuthorityReferenceParts(char* country, char* mnemonic, char* sequence) override;
    StatusCode ZARN_CALL GetHolderReference(char* out) override;
    StatusCode ZARN_CALL GetHolderReferenceParts(char* country, char* mnemonic, char* sequence) override;
    StatusCode ZARN_CALL GetPublicKey(char* algorithmName, char* algorithmOID, int32_t* bits, HostBlob* key) override;
    StatusCode ZARN_CALL GetDates(HostTime* effective, HostTime* expiration) override;
    StatusCode ZARN_CALL GetRole(uint32_t* role) override;
    StatusCode ZARN_CALL GetAccessRights(uint32_t* rights) override;
    StatusCode ZARN_CALL CheckValidity(const HostTime* time, int32_t* result) override;
    StatusCode ZARN_CALL GetFileName(char* out) override;
};

/// A reference for the host: FieldMissing when empty, FieldTooLong beyond 16 characters.
StatusCode HandOutCVCReference(const ZARNBase::CVCString& reference, char* out) noexcept;

/// "<holder reference>.cvcert", the reference made fit for a file name and cut at 64 characters; empty for an empty
/// reference.
std::string CVCFileName(const ZARNBase::CVCCertificate& certificate);
