#pragma once

#include <ZARN/IPACEAuthenticator.h>

/// PACE as the terminal runs it after the nonce mapping, made by IZARN::CreateEntity with EntityType::PACE; it starts
/// in role 2. The run itself is its IPACEAuthenticator.
class IPACE : public IZARNEntity {
public:
    /// Slot 2. Starts afresh in role 1 or 2: the authenticator is replaced and forgets everything. In role 1 Init
    /// takes only generic-mapping OIDs of the PACE table.
    /// \return WrongParameter for any other role, which keeps the authenticator; OutOfMemory if no new authenticator
    ///         can be made, after which the entity has none.
    virtual StatusCode ZARN_CALL SetRole(int32_t role) = 0;

    /// Slot 3. The session keys for EAC secure messaging: 16 bytes for TDEA and AES-128, 24 for AES-192, 32 for
    /// AES-256.
    /// \param kEnc, kMac  Free them with IZARN::FreeBlob; neither is filled if the call fails.
    /// \return WrongParameter for a null output; WrongState without an authenticator, before the chip's token has been
    ///         verified and after a failed step; OutOfMemory when they cannot be handed out.
    virtual StatusCode ZARN_CALL GetSessionKeys(HostBlob* kEnc, HostBlob* kMac) = 0;

    /// Slot 4. The authenticator, which this entity owns: it lives until the next SetRole or Release.
    /// \return WrongState if the last SetRole could not make one; WrongParameter for a null output.
    virtual StatusCode ZARN_CALL GetAuthenticator(IPACEAuthenticator** out) = 0;

protected:
    ~IPACE() = default;
};
