#pragma once

#include "Provider/Entity.h"
#include "Provider/Protocols/TAAuthenticator.h"

#include <ZARN/ITerminalAuthentication.h>

#include <memory>

/// Terminal authentication: the owner of one TAAuthenticator, of version 2 at first.
class TerminalAuthentication final : public Entity<ITerminalAuthentication> {
public:
    TerminalAuthentication() : m_authenticator(std::make_unique<TAAuthenticator>(2)) {}

    StatusCode ZARN_CALL SetVersion(int32_t version) override;
    StatusCode ZARN_CALL GetAuthenticator(ITAAuthenticator** out) override;

private:
    std::unique_ptr<TAAuthenticator> m_authenticator;
};
