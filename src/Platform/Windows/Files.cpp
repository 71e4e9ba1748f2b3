#include "Platform/Files.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

namespace Platform {
namespace {

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

std::wstring Widened(const std::string& narrow)
{
    const UINT codePage = AreFileApisANSI() ? CP_ACP : CP_OEMCP;
    const int length = MultiByteToWideChar(codePage, 0, narrow.c_str(), -1, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<size_t>(length), L'\0');
    if (MultiByteToWideChar(codePage, 0, narrow.c_str(), -1, wide.data(), length) != length) return {};
    wide.pop_back();
    return wide;
}

bool EqualIgnoringCase(std::wstring_view a, std::wstring_view b)
{
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

/// The path by which the file system knows the file or folder open under the handle, without the prefix "\\?\".
std::optional<std::wstring> FinalPathOf(HANDLE handle)
{
    constexpr DWORD FinalPathLength = 32768;
    std::wstring final(FinalPathLength, L'\0');
    const DWORD finalLength =
        GetFinalPathNameByHandleW(handle, final.data(), FinalPathLength, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (finalLength == 0 || finalLength >= FinalPathLength) return std::nullopt;
    final.resize(finalLength);
    constexpr std::wstring_view Prefix = L"\\\\?\\";
    if (final.starts_with(Prefix)) final.erase(0, Prefix.size());
    return final;
}

/// The final path that the file of the name has: that of the folder, as the file system resolves it (a short name, a
/// junction or a mapped drive of the folder's path leads to the folder itself), and the last name as asked.
std::optional<std::wstring> ExpectedFinalPath(std::wstring_view full)
{
    const size_t separator = full.find_last_of(L'\\');
    if (separator == std::wstring_view::npos || separator + 1 == full.size()) return std::nullopt;
    // With its separator, so that the root of a drive is "E:\".
    const std::wstring folder(full.substr(0, separator + 1));
    HANDLE handle = CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES, ShareAll, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    const OwnedHandle owned(handle);
    std::optional<std::wstring> path = FinalPathOf(handle);
    if (!path) return std::nullopt;
    if (!path->ends_with(L'\\')) path->push_back(L'\\');
    path->append(full.substr(separator + 1));
    return path;
}

/// Whether the handle is of the file that the path names as itself: no reparse point, and its final path is that of
/// the path's folder and the name asked, with the name that the folder gives that path's entry. Wine opens what a link
/// leads to, and reports the target's path as the final one: another name, in another folder, or on another drive.
bool IsFileOfName(HANDLE handle, const std::string& path)
{
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        return false;
    }
    const std::wstring asked = Widened(path);
    if (asked.empty()) return false;
    wchar_t full[MAX_PATH + 1];
    const DWORD fullLength = GetFullPathNameW(asked.c_str(), MAX_PATH + 1, full, nullptr);
    if (fullLength == 0 || fullLength > MAX_PATH) return false;
    const std::optional<std::wstring> expected = ExpectedFinalPath({full, fullLength});
    const std::optional<std::wstring> final = FinalPathOf(handle);
    if (!expected || !final || !EqualIgnoringCase(*final, *expected)) return false;

    // The same path in another case: on Wine, a link "A.key" to "a.key" in a folder that tells cases apart.
    WIN32_FIND_DATAW entry{};
    HANDLE search = FindFirstFileW(full, &entry);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return std::wstring_view(*final).substr(final->find_last_of(L'\\') + 1) == entry.cFileName;
}

/// A handle on the file of the name, with the access asked, or nothing.
OwnedHandle OpenOwn(const std::string& path, DWORD access, DWORD sharing, DWORD disposition)
{
    HANDLE handle =
        CreateFileA(path.c_str(), access, sharing, nullptr, disposition,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    OwnedHandle owned(handle);
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !IsFileOfName(handle, path)) {
        return nullptr;
    }
    return owned;
}

HANDLE OpenHandle(const std::string& path, FileMode mode)
{
    const auto open = [&](DWORD access, DWORD sharing, DWORD disposition) {
        return CreateFileA(path.c_str(), access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    const auto own = [&](DWORD access, DWORD sharing, DWORD disposition) {
        OwnedHandle handle = OpenOwn(path, access, sharing, disposition);
        return handle ? handle.release() : INVALID_HANDLE_VALUE;
    };
    switch (mode) {
    case FileMode::Read: return open(GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    case FileMode::ReadHere: return own(GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    case FileMode::Overwrite: return own(GENERIC_WRITE, 0, OPEN_EXISTING);
    case FileMode::Create: return open(GENERIC_WRITE, 0, CREATE_ALWAYS);
    case FileMode::CreateHere:
    case FileMode::CreatePrivate: {
        // Whatever stays at the name, such as a link, makes the creation fail.
        RemoveFile(path);
        return own(GENERIC_WRITE, 0, CREATE_NEW);
    }
    }
    return INVALID_HANDLE_VALUE;
}

HANDLE AsHandle(intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

std::optional<File> File::Open(std::string_view path, FileMode mode)
{
    HANDLE handle = OpenHandle(std::string(path), mode);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    return File(reinterpret_cast<intptr_t>(handle));
}

File::~File()
{
    if (m_handle != Closed) CloseHandle(AsHandle(m_handle));
}

std::optional<uint64_t> File::Size() const
{
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(AsHandle(m_handle), &size)) return std::nullopt;
    return static_cast<uint64_t>(size.QuadPart);
}

std::optional<uint32_t> File::Links() const
{
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(AsHandle(m_handle), &information)) return std::nullopt;
    return information.nNumberOfLinks;
}

bool File::Read(std::span<uint8_t> out) const
{
    DWORD count = 0;
    return ReadFile(AsHandle(m_handle), out.data(), out.size(), &count, nullptr) && count == out.size();
}

bool File::Write(std::span<const uint8_t> bytes) const
{
    DWORD count = 0;
    return WriteFile(AsHandle(m_handle), bytes.data(), bytes.size(), &count, nullptr) && count == bytes.size();
}

bool File::Rewind() const
{
    return SetFilePointerEx(AsHandle(m_handle), {}, nullptr, FILE_BEGIN);
}

bool File::Flush() const
{
    return FlushFileBuffers(AsHandle(m_handle));
}

bool RenameFile(std::string_view from, std::string_view to)
{
    return MoveFileExA(std::string(from).c_str(), std::string(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool RemoveFile(std::string_view path)
{
    // Deleted through the handle that was checked, not by a name that Wine would follow.
    const OwnedHandle handle = OpenOwn(std::string(path), DELETE | FILE_READ_ATTRIBUTES, ShareAll, OPEN_EXISTING);
    FILE_DISPOSITION_INFO disposition{TRUE};
    return handle && SetFileInformationByHandle(handle.get(), FileDispositionInfo, &disposition, sizeof disposition);
}

bool RemoveLink(std::string_view /*path*/)
{
    return false;
}

bool MakeWritable(std::string_view path)
{
    const OwnedHandle handle =
        OpenOwn(std::string(path), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, ShareAll, OPEN_EXISTING);
    // Times of zero stay as they are.
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    return handle && SetFileInformationByHandle(handle.get(), FileBasicInfo, &basic, sizeof basic);
}

EntryKind KindOf(std::string_view path)
{
    const std::string narrow(path);
    HANDLE handle = CreateFileA(narrow.c_str(), FILE_READ_ATTRIBUTES, ShareAll, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? EntryKind::Missing : EntryKind::Other;
    }
    const OwnedHandle owned(handle);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information)) return EntryKind::Other;
    if (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return EntryKind::Link;
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || GetFileType(handle) != FILE_TYPE_DISK) {
        return EntryKind::Other;
    }
    return IsFileOfName(handle, narrow) ? EntryKind::File : EntryKind::Link;
}

bool IsSameFile(std::string_view path, std::string_view other)
{
    const auto identity = [](std::string_view name) -> std::optional<std::pair<DWORD, uint64_t>> {
        const OwnedHandle handle = OpenOwn(std::string(name), FILE_READ_ATTRIBUTES, ShareAll, OPEN_EXISTING);
        BY_HANDLE_FILE_INFORMATION information{};
        if (!handle || !GetFileInformationByHandle(handle.get(), &information)) return std::nullopt;
        return std::pair{information.dwVolumeSerialNumber,
                         uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow};
    };
    const auto first = identity(path);
    return first && first == identity(other);
}

} // namespace Platform
