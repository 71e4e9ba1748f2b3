/*
 * Declares the host's view of a nonce mapping, which owns the implementation that does the work.
 */
#pragma once

#include "Provider/Entity.h"
#include "Provider/Protocols/EphemeralParameters.h"

#include <ZARN/IEACEphemeralParameters.h>

#include <string>

class EACEphemeralParameters final : public Entity<IEACEphemeralParameters>, public Holder<CPEphemeralParameters> {
public:
    StatusCode ZARN_CALL SetParameters(const char* oid) override;
    StatusCode ZARN_CALL GetParameters(char* out) override;
    StatusCode ZARN_CALL SetDomain(const HostBlob* domain) override;
    StatusCode ZARN_CALL SetDomainByName(const char* name) override;
    StatusCode ZARN_CALL SetPrivateKey(const HostBlob* value) override;
    StatusCode ZARN_CALL MapNonce(const HostBlob* nonce, const HostBlob* mappingData) override;
    void ZARN_CALL Clear() override;
    StatusCode ZARN_CALL GetMappedDomain(HostBlob* out) override;

    /* Null until SetParameters has made an implementation; the pointer lasts until the next one
       replaces it. */
    const CPEphemeralParameters* HeldObject() const override { return m_implementation.get(); }

private:
    /* The host's OID text, kept apart from the implementation because GetParameters needs only
       this. */
    std::string m_parameterText;
    std::unique_ptr<CPEphemeralParameters> m_implementation;
};
