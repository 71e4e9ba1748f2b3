#pragma once

#include "Cryptography/PublicKey/PublicKey.h"
#include "Provider/Entity.h"
#include "Provider/Protocols/PACEParameters.h"
#include "Provider/Protocols/SessionKeys.h"

#include <ZARN/IPACEAuthenticator.h>

#include <memory>
#include <optional>

/// The session keys of one PACE run.
using PACESessionKeys = SessionKeys;

/// The key agreement and the authentication tokens of one PACE run.
class PACEAuthenticator final : public OwnedEntity<IPACEAuthenticator> {
public:
    explicit PACEAuthenticator(int32_t role) : m_role(role) {}

    StatusCode ZARN_CALL Init(IEACEphemeralKeys* keys) override;
    void ZARN_CALL ReleaseKey() override;
    StatusCode ZARN_CALL Agree(const HostBlob* chipPublicKey, HostBlob* chipKeyIdentifier) override;
    StatusCode ZARN_CALL ComputeToken(HostBlob* token) override;
    StatusCode ZARN_CALL VerifyToken(const HostBlob* chipToken) override;

    /// Null until the chip's token has been verified, and after a failed step.
    const PACESessionKeys* SessionKeys() const { return m_keys && m_chipVerified ? &*m_keys : nullptr; }

private:
    ZARNBase::SecureBuffer ChipKeyIdentifier(ZARNBase::ByteSpan chipKey);

    int32_t m_role;
    std::unique_ptr<ZARNBase::PrivateKey> m_privateKey;
    ZARNBase::SecureBuffer m_ownPublicKeyData; ///< The input of the chip's token.
    ZARNBase::SecureBuffer m_secret;
    ZARNBase::SecureBuffer m_comparisonKey; ///< The own public key after Init, the chip's after Agree.
    std::optional<PACESessionKeys> m_keys;
    bool m_chipVerified = false; ///< VerifyToken accepted the chip's token for m_keys.
    PACEParameters m_parameters;
};
