#pragma once

#include "Cryptography/PublicKey/PublicKey.h"
#include "Provider/Entity.h"
#include "Provider/Protocols/CAParameters.h"
#include "Provider/Protocols/CASessionKeys.h"

#include <ZARN/ICAAuthenticator.h>

#include <memory>
#include <optional>

/// The run of one chip authentication, in version 1 or 2.
class CAAuthenticator final : public OwnedEntity<ICAAuthenticator> {
public:
    explicit CAAuthenticator(int32_t version) : m_version(version) {}

    StatusCode ZARN_CALL Agree(const HostBlob* chipPublicKey) override;
    StatusCode ZARN_CALL VerifyToken(const HostBlob* token, const HostBlob* nonce) override;
    StatusCode ZARN_CALL Init(IEACEphemeralKeys* keys) override;
    void ZARN_CALL ReleaseKey() override;

    /// Null until the version's steps have derived them.
    const CASessionKeys* SessionKeys() const { return m_keys ? &*m_keys : nullptr; }

private:
    int32_t m_version;
    std::unique_ptr<ZARNBase::PrivateKey> m_privateKey;
    ZARNBase::SecureBuffer m_publicKeyData; ///< The token input over the terminal's public key.
    ZARNBase::SecureBuffer m_secret;
    std::optional<CASessionKeys> m_keys;
    CAParameters m_parameters;
};
