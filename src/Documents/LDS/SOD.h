#pragma once

#include "Certificates/CMS/CMSDecoder.h"
#include "Provider/Entity.h"

#include <ZARN/ISOD.h>

#include <memory>

class SOD final : public Entity<ISOD> {
public:
    StatusCode ZARN_CALL Create(ICPPrivateKey* key, ICPCertificate* certificate, const HostBlob* lds,
                                uint32_t hashAlgorithm, HostBlob* out) override;
    StatusCode ZARN_CALL Decode(const HostBlob* in, ICPCertificatesList** certificates) override;
    StatusCode ZARN_CALL GetSignerIdentifier(ICPCertificateNames** issuer, HostBlob* serial) override;
    StatusCode ZARN_CALL VerifySignature(ICPCertificate* certificate, char* algorithmName) override;
    StatusCode ZARN_CALL GetContent(HostBlob* out) override;

private:
    std::unique_ptr<ZARNBase::CMSDecoder> m_decoder; // Null until a Decode succeeds, and after GetContent.
};
