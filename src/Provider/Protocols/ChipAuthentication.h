/*
 * Declares the entity that ties one authenticator to the session keys it yields.
 */
#pragma once

#include "Provider/Entity.h"
#include "Provider/Protocols/CAAuthenticator.h"

#include <ZARN/IChipAuthentication.h>

#include <memory>

class ChipAuthentication final : public Entity<IChipAuthentication> {
public:
    /* Version 2 is the default. */
    ChipAuthentication() : m_authenticator(std::make_unique<CAAuthenticator>(2)) {}

    StatusCode ZARN_CALL SetVersion(int32_t version) override;
    StatusCode ZARN_CALL GetSessionKeys(HostBlob* kEnc, HostBlob* kMac) override;
    StatusCode ZARN_CALL GetAuthenticator(ICAAuthenticator** out) override;

private:
    /* Null only if SetVersion dropped the old one and could not make its successor. */
    std::unique_ptr<CAAuthenticator> m_authenticator;
};
