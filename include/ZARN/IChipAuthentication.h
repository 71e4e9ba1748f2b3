#pragma once

#include <ZARN/ICAAuthenticator.h>

/// Chip authentication in version 1 or 2 (BSI TR-03110-3, 3.4), made by IZARN::CreateEntity with
/// EntityType::ChipAuthentication; it starts in version 2. The run itself is its ICAAuthenticator.
class IChipAuthentication : public IZARNEntity {
public:
    /// Slot 2. Starts afresh in version 1 or 2: the authenticator is replaced and forgets everything.
    /// \return WrongParameter for any other version; OutOfMemory if no new authenticator can be made.
    virtual StatusCode ZARN_CALL SetVersion(int32_t version) = 0;

    /// Slot 3. The session keys for secure messaging: 16 bytes for TDEA and AES-128, 24 for AES-192, 32 for AES-256.
    /// \param kEnc, kMac  Free them with IZARN::FreeBlob; neither is filled if the call fails.
    /// \return WrongParameter for a null output; WrongState before the keys are derived (version 1: Agree; version
    ///         2: a successful VerifyToken) and after a failed step; OutOfMemory when they cannot be handed out.
    virtual StatusCode ZARN_CALL GetSessionKeys(HostBlob* kEnc, HostBlob* kMac) = 0;

    /// Slot 4. The authenticator, which this entity owns: it lives until the next SetVersion or Release.
    virtual StatusCode ZARN_CALL GetAuthenticator(ICAAuthenticator** out) = 0;

protected:
    ~IChipAuthentication() = default;
};
