#pragma once

#include "Provider/Entity.h"

#include <ZARN/ITAAuthenticator.h>

/// Signs the message of terminal authentication with the key of a private key entity, which it reads through the
/// entity's Holder<ZARNBase::PrivateKey>: a key entity without a key answers WrongState, another entity WrongParameter.
class TAAuthenticator final : public OwnedEntity<ITAAuthenticator> {
public:
    explicit TAAuthenticator(int32_t version) : m_version(version) {}

    StatusCode ZARN_CALL Sign(ICPPrivateKey* key, const char* signatureOID, const HostBlob* partA,
                              const HostBlob* partB, const HostBlob* partC, const HostBlob* fixedRandom,
                              const HostBlob* auxiliaryData, HostBlob* signature) override;

    int32_t Version() const { return m_version; }

private:
    int32_t m_version;
};
