/*
 * Declares an entity that owns a PACEAuthenticator and starts in role 2, a role that
 * PACEAuthenticator::Init accepts with either mapping of the nonce.
 */
#pragma once

#include "Provider/Entity.h"
#include "Provider/Protocols/PACEAuthenticator.h"

#include <ZARN/IPACE.h>

#include <memory>

class PACE final : public Entity<IPACE> {
public:
    PACE() { static_cast<void>(SetRole(2)); }

    StatusCode ZARN_CALL SetRole(int32_t role) override;
    StatusCode ZARN_CALL GetSessionKeys(HostBlob* kEnc, HostBlob* kMac) override;
    StatusCode ZARN_CALL GetAuthenticator(IPACEAuthenticator** out) override;

private:
    std::unique_ptr<PACEAuthenticator> m_authenticator;
};
