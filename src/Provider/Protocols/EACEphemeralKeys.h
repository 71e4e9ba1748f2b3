/*
 * Declares the host's view of an ephemeral key pair, which owns the implementation and shows it
 * read-only through HeldObject.
 */
#pragma once

#include "Provider/Entity.h"
#include "Provider/Protocols/EphemeralKeys.h"

#include <ZARN/IEACEphemeralKeys.h>

#include <string>

class EACEphemeralKeys final : public Entity<IEACEphemeralKeys>, public Holder<CPEphemeralKeys> {
public:
    StatusCode ZARN_CALL SetParameters(const char* oid) override;
    StatusCode ZARN_CALL GetParameters(char* out) override;
    StatusCode ZARN_CALL SetDomain(const HostBlob* domain) override;
    StatusCode ZARN_CALL SetDomainByName(const char* name) override;
    StatusCode ZARN_CALL SetPrivateKey(const HostBlob* value) override;
    StatusCode ZARN_CALL GenerateKeyPair() override;
    void ZARN_CALL Clear() override;
    StatusCode ZARN_CALL GetPublicKey(HostBlob* out) override;
    StatusCode ZARN_CALL GetCompressedPublicKey(HostBlob* out) override;

    /// Null before a successful SetParameters.
    const CPEphemeralKeys* HeldObject() const override { return m_implementation.get(); }

private:
    // The common end of both public-key getters.
    StatusCode HandOutKey(ZARNBase::SecureBuffer key, HostBlob* out) const;

    // Can be set while m_implementation is null, after an OID that no implementation accepts.
    std::string m_parameterText;
    // Replaced by each SetParameters whose text passes the length check; a refused text leaves it
    // alone.
    std::unique_ptr<CPEphemeralKeys> m_implementation;
};
