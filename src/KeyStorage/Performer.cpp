#include "KeyStorage/Performer.h"

#include "KeyStorage/KeyContainers.h"
#include "KeyStorage/RemovableDisk.h"
#include "Platform/Folders.h"

#include <algorithm>
#include <vector>

using namespace ZARNBase;

namespace {

struct StoredKey {
    std::string name;
    SecureBuffer container;
};

StatusCode OpenKey(const char* drive, const char* name, const char* password, std::unique_ptr<PrivateKey>& key)
{
    OwnedBlob file;
    const StatusCode status = CPRemovableDisk::ReadKey(drive, name, password, &file);
    return status != Status::Ok ? status : PKCS8ToKey(key, BytesOf(&file), password);
}

/// Every key of the drive, read under one password and made anew under another; nothing is written.
/// \param keepDone  Whether a key that opens under the new password alone is left as it is, as a change of password
///                  that stopped part of the way left it; else it is a failure.
StatusCode ReencryptAll(const char* drive, const std::vector<std::string>& names, const char* password,
                        const char* newPassword, bool keepDone, std::vector<StoredKey>& keys)
{
    for (const std::string& name : names) {
        std::unique_ptr<PrivateKey> key;
        StatusCode status = OpenKey(drive, name.c_str(), password, key);
        if (status != Status::Ok) {
            std::unique_ptr<PrivateKey> done;
            if (keepDone && OpenKey(drive, name.c_str(), newPassword, done) == Status::Ok) continue;
            return status;
        }
        StoredKey& stored = keys.emplace_back(StoredKey{name, {}});
        status = KeyToPKCS8(*key, newPassword, stored.container);
        if (status != Status::Ok) return status;
    }
    return Status::Ok;
}

StatusCode WriteAll(const char* drive, const char* password, const std::vector<StoredKey>& keys)
{
    for (const StoredKey& key : keys) {
        const StatusCode status = CPRemovableDisk::RewriteKey(drive, key.name.c_str(), password, key.container);
        if (status != Status::Ok) return status;
    }
    return Status::Ok;
}

/// Whether two names would be one file on a disk that ignores case, as FAT, exFAT and Windows do.
bool HasNamesEqualIgnoringCase(std::vector<std::string> names)
{
    for (std::string& name : names) name = Platform::CaseFoldedName(name);
    std::ranges::sort(names);
    return std::ranges::adjacent_find(names) != names.end();
}

bool IsPassword(const char* password)
{
    return IsTextOfLength(password, CPPerformer::MaxPasswordLength);
}

} // namespace

CPPerformer::~CPPerformer()
{
    Forget();
}

CPPerformer* CPPerformer::Of(ICPPerformer* performer) noexcept
{
    return dynamic_cast<CPPerformer*>(performer);
}

void CPPerformer::Forget() noexcept
{
    m_password.Zeroize();
    m_password.Resize(0);
    m_loggedIn = false;
}

void CPPerformer::Release()
{
    if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1) Destroy(FreeTheMemory);
}

uint32_t CPPerformer::AddRef()
{
    return m_references.fetch_add(1, std::memory_order_relaxed) + 1;
}

StatusCode CPPerformer::IsDiskPresent(int32_t* present)
{
    if (!present) return Status::WrongParameter;
    *present = CPRemovableDisk::IsDrivePresent(Drive()) ? 1 : 0;
    return Status::Ok;
}

StatusCode CPPerformer::Login(const char* password)
{
    if (!IsPassword(password)) return Status::WrongParameter;
    if (m_loggedIn) return Status::WrongState;
    return Guarded(Status::OutOfMemory, [&] {
        const std::string_view text(password);
        SecureBuffer kept(text.size() + 1);
        std::copy(text.begin(), text.end(), kept.begin());
        m_password = std::move(kept);
        m_loggedIn = true;
        return Status::Ok;
    });
}

StatusCode CPPerformer::GetState(int32_t testDisk, int32_t* loggedIn)
{
    if (!loggedIn) return Status::WrongParameter;
    *loggedIn = m_loggedIn && (testDisk == 0 || CPRemovableDisk::IsDrivePresent(Drive())) ? 1 : 0;
    return Status::Ok;
}

StatusCode CPPerformer::ChangePassword(const char* newPassword)
{
    if (!m_loggedIn) return Status::WrongState;
    if (!IsPassword(newPassword)) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        std::vector<std::string> names;
        bool passedOver = false;
        StatusCode status = CPRemovableDisk::ListKeys(Drive(), names, passedOver);
        if (status != Status::Ok) return status;
        std::vector<StoredKey> keys;
        status = ReencryptAll(Drive(), names, Password(), newPassword, true, keys);
        if (status == Status::Ok) status = WriteAll(Drive(), newPassword, keys);
        return status == Status::Ok && passedOver ? Status::NotSupported : status;
    });
}

StatusCode CPPerformer::CopyKeysTo(ICPPerformer* target)
{
    if (!m_loggedIn) return Status::WrongState;
    CPPerformer* other = Of(target);
    if (!other) return Status::WrongParameter;
    int32_t ready = 0;
    const StatusCode state = other->GetState(1, &ready);
    if (state != Status::Ok) return state;
    if (!ready) return Status::WrongState;
    return Guarded(Status::TransformationFailed, [&] {
        std::vector<std::string> names;
        bool passedOver = false;
        StatusCode status = CPRemovableDisk::ListKeys(Drive(), names, passedOver);
        if (status != Status::Ok) return status;
        // The target may ignore case, and would keep one key of the two.
        if (HasNamesEqualIgnoringCase(names)) return Status::NotSupported;
        std::vector<StoredKey> keys;
        status = ReencryptAll(Drive(), names, Password(), other->Password(), false, keys);
        if (status == Status::Ok) status = WriteAll(other->Drive(), other->Password(), keys);
        return status == Status::Ok && passedOver ? Status::NotSupported : status;
    });
}

StatusCode CPPerformer::WriteObject(uint32_t kind, const char* name, const HostBlob* data)
{
    if (!m_loggedIn) return Status::WrongState;
    return CPRemovableDisk::WriteObject(Drive(), kind, name, data);
}

StatusCode CPPerformer::GetObjectName(uint32_t index, uint32_t kind, char* nameOut)
{
    if (!m_loggedIn) return Status::WrongState;
    return CPRemovableDisk::GetObjectName(Drive(), index, kind, nameOut);
}

StatusCode CPPerformer::ObjectExists(uint32_t kind, const char* name, int32_t* exists)
{
    if (!m_loggedIn) return Status::WrongState;
    return CPRemovableDisk::ObjectExists(Drive(), kind, name, exists);
}

StatusCode CPPerformer::ReadObject(uint32_t kind, const char* name, HostBlob* out)
{
    if (!m_loggedIn) return Status::WrongState;
    return CPRemovableDisk::ReadObject(Drive(), kind, name, out);
}

StatusCode CPPerformer::Logout()
{
    const bool wasLoggedIn = m_loggedIn;
    Forget();
    return wasLoggedIn ? Status::Ok : Status::WrongState;
}

StatusCode CPPerformer::DeleteAllKeys()
{
    if (!m_loggedIn) return Status::WrongState;
    return CPRemovableDisk::WipeKeys(Drive());
}

StatusCode CPPerformer::DeleteAllObjects(uint32_t kind)
{
    if (!m_loggedIn) return Status::WrongState;
    return CPRemovableDisk::WipeObjects(Drive(), kind);
}

StatusCode CPPerformer::DeleteObject(uint32_t kind, const char* name)
{
    if (!m_loggedIn) return Status::WrongState;
    return CPRemovableDisk::WipeObject(Drive(), kind, name);
}

StatusCode CPPerformer::GetKeyName(uint32_t index, char* nameOut)
{
    if (!m_loggedIn) return Status::WrongState;
    return CPRemovableDisk::GetKeyName(Drive(), index, nameOut);
}
