#include "KeyStorage/RemovableDisk.h"

#include "Common/Runtime/Text.h"
#include "Platform/Drives.h"
#include "Platform/Files.h"
#include "Platform/Folders.h"
#include "Provider/Boundary.h"
#include "Provider/HostLink.h"
#include "Provider/WholeFiles.h"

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

StatusCode Read(const std::optional<std::string>& path, HostBlob& out)
{
    return path ? ReadWholeFile(*path, out) : Status::OpenFailed;
}

StatusCode Replace(const std::optional<std::string>& path, ByteSpan bytes, FileMode mode = FileMode::CreateHere)
{
    return path ? ReplaceWholeFile(*path, bytes, mode) : Status::FileCreationFailed;
}

StatusCode Wipe(const std::optional<std::string>& path, bool& touched)
{
    touched = false;
    return path ? WipeWholeFile(*path, touched) : Status::WriteFailed;
}

StatusCode Exists(const std::optional<std::string>& path, int& exists)
{
    if (!path) {
        exists = 0;
        return Status::Ok;
    }
    OwnedBlob contents;
    const StatusCode status = ReadWholeFile(*path, contents);
    if (status == Status::OpenFailed) {
        exists = 0;
        return Status::Ok;
    }
    if (status == Status::Ok) exists = 1;
    return status;
}

/// Whether a name could reach beyond the root folder (a separator or colon), would make a pattern (a wildcard), or
/// would open a device on Windows, whatever extension follows ("nul.backup.pkcs8" is the device NUL).
bool IsForeignName(std::string_view name) noexcept
{
    try {
        return name.find_first_of("\\/:*?") != std::string_view::npos || IsDeviceName(name.substr(0, name.find('.')));
    } catch (const std::bad_alloc&) {
        return true; // Refused, as no name is taken that is not known to be safe.
    }
}

/// The drive's files with the extension, but for those whose name is foreign: no name that the disk takes reaches
/// them, so they are no files of the disk.
std::optional<std::vector<std::string>> FilesWith(const char* drive, std::string_view extension)
{
    std::optional<std::vector<std::string>> files = Platform::ListFiles(drive, extension);
    if (files) {
        std::erase_if(*files, [&](std::string_view file) {
            return IsForeignName(file.substr(0, file.size() - extension.size()));
        });
    }
    return files;
}

/// The index-th file with the extension, without it.
StatusCode NameAt(const char* drive, uint32_t index, std::string_view extension, char* nameOut)
{
    const std::optional<std::vector<std::string>> names = FilesWith(drive, extension);
    if (!names) return Status::EnumerationFailed;
    if (index >= names->size()) return Status::EndOfList;
    const std::string& file = (*names)[index];
    const std::string_view name = std::string_view(file).substr(0, file.size() - extension.size());
    if (name.empty() || name.size() > CPRemovableDisk::MaxNameLength) return Status::WrongFormat;
    CopyText(name, nameOut);
    return Status::Ok;
}

StatusCode WipeAll(const char* drive, std::string_view extension)
{
    const std::optional<std::vector<std::string>> names = FilesWith(drive, extension);
    if (!names) return Status::EnumerationFailed;
    for (const std::string& name : *names) {
        bool touched = false;
        const StatusCode status = WipeWholeFile(PathOf(drive, name, {}), touched);
        if (status != Status::Ok) return status;
    }
    return Status::Ok;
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
    if (!IsDriveText(drive) || !IsName(name) || pkcs8.empty()) return Status::WrongParameter;
    return Guarded(Status::FileCreationFailed, [&] {
        const std::optional<std::string> path = OwnPath(drive, name, KeyExtension);
        return WriteKeyData(password, pkcs8, [&](ByteSpan bytes) {
            return bytes.empty() ? Status::TransformationFailed : Replace(path, bytes, FileMode::CreatePrivate);
        });
    });
}

StatusCode CPRemovableDisk::ReadKey(const char* drive, const char* name, const char* password, HostBlob* out) noexcept
{
    if (!IsDriveText(drive) || !IsName(name) || !out) return Status::WrongParameter;
    return Guarded(Status::OutOfMemory, [&] {
        HostBlob file{};
        const StatusCode status = Read(OwnPath(drive, name, KeyExtension), file);
        if (status != Status::Ok) return status;
        return ReadKeyData(password, file, *out);
    });
}

StatusCode CPRemovableDisk::KeyExists(const char* drive, const char* name, int* exists) noexcept
{
    if (!IsDriveText(drive) || !IsName(name) || !exists) return Status::WrongParameter;
    return Guarded(Status::OutOfMemory, [&] { return Exists(OwnPath(drive, name, KeyExtension), *exists); });
}

StatusCode CPRemovableDisk::WipeKey(const char* drive, const char* name) noexcept
{
    bool touched = false;
    return WipeKey(drive, name, touched);
}

StatusCode CPRemovableDisk::WipeKey(const char* drive, const char* name, bool& touched) noexcept
{
    touched = false;
    if (!IsDriveText(drive) || !IsName(name)) return Status::WrongParameter;
    return Guarded(Status::WriteFailed, [&] { return Wipe(OwnPath(drive, name, KeyExtension), touched); });
}

StatusCode CPRemovableDisk::GetKeyName(const char* drive, uint32_t index, char* nameOut) noexcept
{
    if (!IsDriveText(drive) || !nameOut) return Status::WrongParameter;
    return Guarded(Status::EnumerationFailed, [&] { return NameAt(drive, index, KeyExtension, nameOut); });
}

StatusCode CPRemovableDisk::WipeKeys(const char* drive) noexcept
{
    if (!IsDriveText(drive)) return Status::WrongParameter;
    return Guarded(Status::DeletionFailed, [&] { return WipeAll(drive, KeyExtension); });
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
    if (!IsDriveText(drive) || !extension || !IsName(name) || !out) return Status::WrongParameter;
    return Guarded(Status::OutOfMemory, [&] { return Read(OwnPath(drive, name, *extension), *out); });
}

StatusCode CPRemovableDisk::ObjectExists(const char* drive, uint32_t kind, const char* name, int* exists) noexcept
{
    const auto extension = ExtensionOf(kind);
    if (!IsDriveText(drive) || !extension || !IsName(name) || !exists) return Status::WrongParameter;
    return Guarded(Status::OutOfMemory, [&] { return Exists(OwnPath(drive, name, *extension), *exists); });
}

StatusCode CPRemovableDisk::WipeObject(const char* drive, uint32_t kind, const char* name) noexcept
{
    const auto extension = ExtensionOf(kind);
    if (!IsDriveText(drive) || !extension || !IsName(name)) return Status::WrongParameter;
    return Guarded(Status::WriteFailed, [&] {
        bool touched = false;
        return Wipe(OwnPath(drive, name, *extension), touched);
    });
}

StatusCode CPRemovableDisk::WipeObjects(const char* drive, uint32_t kind) noexcept
{
    const auto extension = ExtensionOf(kind);
    if (!IsDriveText(drive) || !extension) return Status::WrongParameter;
    return Guarded(Status::DeletionFailed, [&] { return WipeAll(drive, *extension); });
}

StatusCode CPRemovableDisk::GetObjectName(const char* drive, uint32_t index, uint32_t kind, char* nameOut) noexcept
{
    const auto extension = ExtensionOf(kind);
    if (!IsDriveText(drive) || !extension || !nameOut) return Status::WrongParameter;
    return Guarded(Status::EnumerationFailed, [&] { return NameAt(drive, index, *extension, nameOut); });
}
