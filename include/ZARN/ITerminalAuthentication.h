#pragma once

#include <ZARN/ITAAuthenticator.h>

/// Terminal authentication in version 1 or 2 (BSI TR-03110-3, 3.3), made by IZARN::CreateEntity with
/// EntityType::TerminalAuthentication; it starts in version 2. Signing is the same in both.
class ITerminalAuthentication : public IZARNEntity {
public:
    /// Slot 2. Replaces the authenticator by one of version 1 or 2.
    /// \return WrongParameter for any other version, after which the entity has no authenticator; OutOfMemory if
    ///         none can be made.
    virtual StatusCode ZARN_CALL SetVersion(int32_t version) = 0;

    /// Slot 3. The authenticator, which this entity owns: it lives until the next SetVersion or Release.
    /// \return WrongState without one; WrongParameter for a null output.
    virtual StatusCode ZARN_CALL GetAuthenticator(ITAAuthenticator** out) = 0;

protected:
    ~ITerminalAuthentication() = default;
};
