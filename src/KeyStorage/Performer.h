#pragma once

#include "Common/Runtime/SecureBuffer.h"
#include "Provider/Entity.h"

#include <ZARN/ICPPerformer.h>

#include <atomic>
#include <string>

class CPPerformer final : public Entity<ICPPerformer> {
public:
    static constexpr size_t MaxPasswordLength = 64;

    /// Logged out, with one reference. The drive text is kept as it is; the disk checks it.
    explicit CPPerformer(std::string_view drive) : m_drive(drive) {}
    ~CPPerformer() override;

    void ZARN_CALL Release() override;
    uint32_t ZARN_CALL AddRef() override;
    StatusCode ZARN_CALL IsDiskPresent(int32_t* present) override;
    StatusCode ZARN_CALL Login(const char* password) override;
    StatusCode ZARN_CALL GetState(int32_t testDisk, int32_t* loggedIn) override;
    StatusCode ZARN_CALL ChangePassword(const char* newPassword) override;
    StatusCode ZARN_CALL CopyKeysTo(ICPPerformer* target) override;
    StatusCode ZARN_CALL WriteObject(uint32_t kind, const char* name, const HostBlob* data) override;
    StatusCode ZARN_CALL GetObjectName(uint32_t index, uint32_t kind, char* nameOut) override;
    StatusCode ZARN_CALL ObjectExists(uint32_t kind, const char* name, int32_t* exists) override;
    StatusCode ZARN_CALL ReadObject(uint32_t kind, const char* name, HostBlob* out) override;
    StatusCode ZARN_CALL Logout() override;
    StatusCode ZARN_CALL DeleteAllKeys() override;
    StatusCode ZARN_CALL DeleteAllObjects(uint32_t kind) override;
    StatusCode ZARN_CALL DeleteObject(uint32_t kind, const char* name) override;
    StatusCode ZARN_CALL GetKeyName(uint32_t index, char* nameOut) override;

    const char* Drive() const { return m_drive.c_str(); }
    /// Empty while logged out.
    const char* Password() const { return m_password.empty() ? "" : reinterpret_cast<const char*>(m_password.data()); }

    /// The performer behind an interface, if this library made it.
    static CPPerformer* Of(ICPPerformer* performer) noexcept;

private:
    void Forget() noexcept;

    std::string m_drive;
    ZARNBase::SecureBuffer m_password; // With its terminator; empty while logged out.
    bool m_loggedIn = false;
    std::atomic<uint32_t> m_references{1};
};
