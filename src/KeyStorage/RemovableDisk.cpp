#include "KeyStorage/RemovableDisk.h"

#include "Common/Runtime/Text.h"
#include "Platform/Drives.h"
#include "Platform/Files.h"
#include "Platform/Folders.h"
#include "Provider/Boundary.h"
#include "Provider/HostLink.h"
#include "Provider/WholeFiles.h"

#include <algorithm>
#include <cstring>
#include <optional>

using namespace ZARNBase;
using Platform::FileMode;

namespace {

constexpr std::string_view KeyExtension = ".pkcs8";
constexpr std::string_view ObjectExtensions[] = {".dat", ".cer", ".cvcert"};

std::optional<std::string_view> ExtensionOf(uint32_t kind)
{
    if (kind >= std::size(ObjectExtensions)) return std::nullopt;
    return ObjectExtensions[kind];
}

std::string PathOf(const char* drive, std::string_view name, std::string_view extension)
{
    return Join({drive, "\\", name, extension});
}

/// The path of the file of the name; nothing where the file system would take it for another object's file.
std::optional<std::string> OwnPath(const char* drive, std::string_view name, std::string_view extension)
{
    std::string path = PathOf(drive, name, extension);
    if (Platform::IsShortNameOfAnother(path)) return std::nullopt;
    return path;
}

StatusCode Read(const std::optional<std::string>& path, HostBlob& out, uint64_t maxSize = UINT64_MAX)
{
    return path ? ReadWholeFile(*path, out, FileMode::ReadHere, maxSize) : Status::OpenFailed;
}

StatusCode Replace(const std::optional<std::string>& path, ByteSpan bytes, FileMode mode = FileMode::CreateHere,
                   uint64_t maxSize = UINT64_MAX)
{
    return path ? ReplaceWholeFile(*path, bytes, mode, maxSize) : Status::FileCreationFailed;
}

StatusCode Wipe(const std::optional<std::string>& path, bool& touched, uint64_t maxSize = UINT64_MAX)
{
    touched = false;
    return path ? WipeWholeFile(*path, touched, maxSize) : Status::WriteFailed;
}

StatusCode Exists(const std::optional<std::string>& path, int& exists, uint64_t maxSize = UINT64_MAX)
{
    if (!path) {
        exists = 0;
        return Status::Ok;
    }
    OwnedBlob contents;
    const StatusCode status = Read(path, contents, maxSize);
    if (status == Status::OpenFailed) {
        exists = 0;
        return Status::Ok;
    }
    if (status == Status::Ok) exists = 1;
    return status;
}

/// Whether a name could lead to a file of another folder or drive.
bool LeadsElsewhere(std::string_view name)
{
    return name.find_first_of("\\/:") != std::string_view::npos;
}

/// Whether a name is refused for new files: it could reach beyond the root folder (a separator or colon), would make
/// a pattern (a wildcard), or would open a device on Windows, whatever extension follows ("nul.backup.pkcs8" is the
/// device NUL).
bool IsForeignName(std::string_view name) noexcept
{
    try {
        return LeadsElsewhere(name) || name.find_first_of("*?") != std::string_view::npos ||
               IsDeviceName(name.substr(0, name.find('.')));
    } catch (const std::bad_alloc&) {
        return true; // Refused, as no name is taken that is not known to be safe.
    }
}

/// Whether no name reaches the file of this name on this platform: on POSIX one with a separator or colon alone; on
/// Windows also a device's or a pattern.
bool IsUnreachable(std::string_view name) noexcept
{
    return LeadsElsewhere(name) || (Platform::NamesOfDevicesOpenDevices && IsForeignName(name));
}

bool HasExtension(std::string_view file, std::string_view extension)
{
    const auto lower = [](char character) {
        return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
    };
    return file.size() >= extension.size() &&
           std::ranges::equal(file.substr(file.size() - extension.size()), extension, {}, lower, lower);
}

/// The drive's regular files and links whose names end with the extension in either case, in ascending order.
std::optional<std::vector<Platform::FolderEntry>> EntriesWith(const char* drive, std::string_view extension,
                                                              std::string_view other = {})
{
    std::optional<std::vector<Platform::FolderEntry>> entries = Platform::ReadEntries(drive);
    if (entries) {
        std::erase_if(*entries, [&](const Platform::FolderEntry& entry) {
            return !HasExtension(entry.name, extension) && (other.empty() || !HasExtension(entry.name, other));
        });
        std::ranges::sort(*entries, {}, &Platform::FolderEntry::name);
    }
    return entries;
}

bool IsReachable(const Platform::FolderEntry& entry)
{
    return entry.ownName && !IsUnreachable(entry.name);
}

/// The names of the drive's files with the extension, without it. A file is listed where its name, with the
/// extension as the disk spells it, opens it: a link is none of the drive's files, and "b.PKCS8" is no file of the
/// name "b" where the file system tells cases apart.
StatusCode ListNames(const char* drive, std::string_view extension, std::vector<std::string>& names, bool& passedOver)
{
    names.clear();
    passedOver = false;
    const auto entries = EntriesWith(drive, extension);
    if (!entries) return Status::EnumerationFailed;
    for (const Platform::FolderEntry& entry : *entries) {
        if (entry.isLink) continue;
        const std::string_view name = std::string_view(entry.name).substr(0, entry.name.size() - extension.size());
        const bool opens = entry.name.ends_with(extension) ||
                           Platform::IsSameFile(PathOf(drive, name, extension), PathOf(drive, entry.name, {}));
        if (IsReachable(entry) && opens) {
            names.emplace_back(name);
        } else {
            passedOver = true;
        }
    }
    return Status::Ok;
}

/// The index-th file with the extension, without it.
StatusCode NameAt(const char* drive, uint32_t index, std::string_view extension, char* nameOut)
{
    std::vector<std::string> names;
    bool passedOver = false;
    const StatusCode status = ListNames(drive, extension, names, passedOver);
    if (status != Status::Ok) return status;
    if (index >= names.size()) return Status::EndOfList;
    const std::string& name = names[index];
    if (name.empty() || name.size() > CPRemovableDisk::MaxNameLength) return Status::WrongFormat;
    CopyText(name, nameOut);
    return Status::Ok;
}

/// Wipes every file with the extension, and the temporary files of such files, as a power cut may have left them.
/// Goes on past a file that fails.
StatusCode WipeAll(const char* drive, std::string_view extension, uint64_t maxSize)
{
    const std::string temporary = Join({extension, ".tmp"});
    const auto entries = EntriesWith(drive, extension, temporary);
    if (!entries) return Status::EnumerationFailed;
    StatusCode first = Status::Ok;
    bool passedOver = false;
    for (const Platform::FolderEntry& entry : *entries) {
        if (!IsReachable(entry)) {
            passedOver = passedOver || !entry.isLink;
            continue;
        }
        const std::string path = PathOf(drive, entry.name, {});
        // Gone with the wipe of the file whose temporary file it was.
        if (Platform::KindOf(path) == Platform::EntryKind::Missing) continue;
        bool touched = false;
        const StatusCode status = HasExtension(entry.name, temporary) ? WipeInPlace(path, touched, maxSize)
                                                                      : WipeWholeFile(path, touched, maxSize);
        if (first == Status::Ok) first = status;
    }
    return first == Status::Ok && passedOver ? Status::NotSupported : first;
}

} // namespace

bool CPRemovableDisk::IsDriveText(const char* drive) noexcept
{
    return IsTextOfLength(drive, 2);
}

bool CPRemovableDisk::IsName(const char* name) noexcept
{
    // Also on POSIX, since the disk may be taken to Windows.
    return IsTextOfLength(name, MaxNameLength) && !IsForeignName(name);
}

bool CPRemovableDisk::IsStoredName(const char* name) noexcept
{
    return IsTextOfLength(name, MaxNameLength) && !IsUnreachable(name);
}

bool CPRemovableDisk::GetRemovableDrive(uint32_t index, char* driveOut) noexcept
{
    if (!driveOut) return false;
    // A: and B: were floppy drives, and C: the system's; D: onwards are for removable ones.
    for (char letter = 'D'; letter <= 'Z'; ++letter) {
        if (!Platform::IsRemovableDrive(letter)) continue;
        if (index-- == 0) {
            CopyText(std::string{letter, ':'}, driveOut);
            return true;
        }
    }
    return false;
}

bool CPRemovableDisk::IsDrivePresent(const char* drive) noexcept
{
    if (!IsDriveText(drive)) return false;
    char found[3] = {};
    for (uint32_t index = 0; GetRemovableDrive(index, found); ++index) {
        if (std::strcmp(found, drive) == 0) return true;
    }
    return false;
}

StatusCode CPRemovableDisk::WriteKey(const char* drive, const char* name, const char* password, ByteSpan pkcs8) noexcept
{
    if (!IsName(name)) return Status::WrongParameter;
    return RewriteKey(drive, name, password, pkcs8);
}

StatusCode CPRemovableDisk::RewriteKey(const char* drive, const char* name, const char* password,
                                       ByteSpan pkcs8) noexcept
{
    if (!IsDriveText(drive) || !IsStoredName(name) || pkcs8.empty()) return Status::WrongParameter;
    return Guarded(Status::FileCreationFailed, [&] {
        const std::optional<std::string> path = OwnPath(drive, name, KeyExtension);
        return WriteKeyData(password, pkcs8, [&](ByteSpan bytes) {
            return bytes.empty() ? Status::TransformationFailed
                                 : Replace(path, bytes, FileMode::CreatePrivate, MaxKeyFileSize);
        });
    });
}

StatusCode CPRemovableDisk::ReadKey(const char* drive, const char* name, const char* password, HostBlob* out) noexcept
{
    if (!IsDriveText(drive) || !IsStoredName(name) || !out) return Status::WrongParameter;
    return Guarded(Status::OutOfMemory, [&] {
        HostBlob file{};
        const StatusCode status = Read(OwnPath(drive, name, KeyExtension), file, MaxKeyFileSize);
        if (status != Status::Ok) return status;
        return ReadKeyData(password, file, *out);
    });
}

StatusCode CPRemovableDisk::KeyExists(const char* drive, const char* name, int* exists) noexcept
{
    if (!IsDriveText(drive) || !IsStoredName(name) || !exists) return Status::WrongParameter;
    return Guarded(Status::OutOfMemory,
                   [&] { return Exists(OwnPath(drive, name, KeyExtension), *exists, MaxKeyFileSize); });
}

StatusCode CPRemovableDisk::WipeKey(const char* drive, const char* name) noexcept
{
    bool touched = false;
    return WipeKey(drive, name, touched);
}

StatusCode CPRemovableDisk::WipeKey(const char* drive, const char* name, bool& touched) noexcept
{
    touched = false;
    if (!IsDriveText(drive) || !IsStoredName(name)) return Status::WrongParameter;
    return Guarded(Status::WriteFailed,
                   [&] { return Wipe(OwnPath(drive, name, KeyExtension), touched, MaxKeyFileSize); });
}

StatusCode CPRemovableDisk::GetKeyName(const char* drive, uint32_t index, char* nameOut) noexcept
{
    if (!IsDriveText(drive) || !nameOut) return Status::WrongParameter;
    return Guarded(Status::EnumerationFailed, [&] { return NameAt(drive, index, KeyExtension, nameOut); });
}

StatusCode CPRemovableDisk::ListKeys(const char* drive, std::vector<std::string>& names, bool& passedOver) noexcept
{
    if (!IsDriveText(drive)) return Status::WrongParameter;
    return Guarded(Status::EnumerationFailed, [&] {
        const StatusCode status = ListNames(drive, KeyExtension, names, passedOver);
        if (status != Status::Ok) return status;
        const bool named = std::ranges::all_of(
            names, [](const std::string& name) { return !name.empty() && name.size() <= MaxNameLength; });
        return named ? Status::Ok : Status::WrongFormat;
    });
}

StatusCode CPRemovableDisk::WipeKeys(const char* drive) noexcept
{
    if (!IsDriveText(drive)) return Status::WrongParameter;
    return Guarded(Status::DeletionFailed, [&] { return WipeAll(drive, KeyExtension, MaxKeyFileSize); });
}

StatusCode CPRemovableDisk::WriteObject(const char* drive, uint32_t kind, const char* name,
                                        const HostBlob* data) noexcept
{
    const auto extension = ExtensionOf(kind);
    if (!IsDriveText(drive) || !extension || !IsName(name) || !HasBytes(data)) return Status::WrongParameter;
    return Guarded(Status::FileCreationFailed,
                   [&] { return Replace(OwnPath(drive, name, *extension), BytesOf(data)); });
}

StatusCode CPRemovableDisk::ReadObject(const char* drive, uint32_t kind, const char* name, HostBlob* out) noexcept
{
    const auto extension = ExtensionOf(kind);
    if (!IsDriveText(drive) || !extension || !IsStoredName(name) || !out) return Status::WrongParameter;
    return Guarded(Status::OutOfMemory, [&] { return Read(OwnPath(drive, name, *extension), *out); });
}

StatusCode CPRemovableDisk::ObjectExists(const char* drive, uint32_t kind, const char* name, int* exists) noexcept
{
    const auto extension = ExtensionOf(kind);
    if (!IsDriveText(drive) || !extension || !IsStoredName(name) || !exists) return Status::WrongParameter;
    return Guarded(Status::OutOfMemory, [&] { return Exists(OwnPath(drive, name, *extension), *exists); });
}

StatusCode CPRemovableDisk::WipeObject(const char* drive, uint32_t kind, const char* name) noexcept
{
    const auto extension = ExtensionOf(kind);
    if (!IsDriveText(drive) || !extension || !IsStoredName(name)) return Status::WrongParameter;
    return Guarded(Status::WriteFailed, [&] {
        bool touched = false;
        return Wipe(OwnPath(drive, name, *extension), touched);
    });
}

StatusCode CPRemovableDisk::WipeObjects(const char* drive, uint32_t kind) noexcept
{
    const auto extension = ExtensionOf(kind);
    if (!IsDriveText(drive) || !extension) return Status::WrongParameter;
    return Guarded(Status::DeletionFailed, [&] { return WipeAll(drive, *extension, UINT64_MAX); });
}

StatusCode CPRemovableDisk::GetObjectName(const char* drive, uint32_t index, uint32_t kind, char* nameOut) noexcept
{
    const auto extension = ExtensionOf(kind);
    if (!IsDriveText(drive) || !extension || !nameOut) return Status::WrongParameter;
    return Guarded(Status::EnumerationFailed, [&] { return NameAt(drive, index, *extension, nameOut); });
}
