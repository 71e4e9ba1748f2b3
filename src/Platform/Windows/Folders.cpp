#include "Platform/Folders.h"

#include "Platform/Files.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace Platform {
namespace {

/// The code page in which the file functions take the paths that this library gives them.
UINT FileCodePage()
{
    return AreFileApisANSI() ? CP_ACP : CP_OEMCP;
}

std::optional<std::wstring> Widened(const std::string& narrow, DWORD flags)
{
    const int length = MultiByteToWideChar(FileCodePage(), flags, narrow.c_str(), -1, nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring wide(static_cast<size_t>(length), L'\0');
    if (MultiByteToWideChar(FileCodePage(), flags, narrow.c_str(), -1, wide.data(), length) != length) {
        return std::nullopt;
    }
    wide.pop_back();
    return wide;
}

/// The name in the file functions' code page; nothing when no spelling there leads back to it. A character that the
/// code page lacks would become '?' or a "best fit", as U+FF3C becomes '\' and U+0100 'A': a name that leads to
/// another file, or out of the folder.
std::optional<std::string> NarrowName(const wchar_t* wide)
{
    const int length = WideCharToMultiByte(FileCodePage(), 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::nullopt;
    std::string narrow(static_cast<size_t>(length), '\0');
    if (WideCharToMultiByte(FileCodePage(), 0, wide, -1, narrow.data(), length, nullptr, nullptr) != length) {
        return std::nullopt;
    }
    narrow.pop_back();
    const std::optional<std::wstring> back = Widened(narrow, MB_ERR_INVALID_CHARS);
    if (!back || *back != wide) return std::nullopt;
    return narrow;
}

/// The name as the file functions' code page comes nearest.
std::string LossyName(const wchar_t* wide)
{
    const int length = WideCharToMultiByte(FileCodePage(), 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string narrow(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(FileCodePage(), 0, wide, -1, narrow.data(), length, nullptr, nullptr);
    narrow.resize(std::strlen(narrow.c_str()));
    return narrow;
}

/// Whether Windows takes the name as it is: it forbids some characters, and drops a dot or space at the end.
bool IsWholeName(std::string_view name)
{
    constexpr std::string_view Forbidden = "<>:\"/\\|?*";
    return !name.empty() && !name.ends_with('.') && !name.ends_with(' ') &&
           std::ranges::none_of(name, [&](char character) {
               return static_cast<unsigned char>(character) < ' ' ||
                      Forbidden.find(character) != std::string_view::npos;
           });
}

} // namespace

const bool NamesOfDevicesOpenDevices = true;

std::optional<std::vector<FolderEntry>> ReadEntries(std::string_view folder)
{
    if (folder.empty()) return std::nullopt;
    const std::optional<std::wstring> pattern = Widened(std::string(folder) + "\\*", 0);
    if (!pattern) return std::nullopt;

    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAW entry{};
    HANDLE handle = FindFirstFileW(pattern->c_str(), &entry);
    if (handle == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND) return entries;
        return std::nullopt;
    }

    const std::unique_ptr<void, decltype(&FindClose)> search(handle, FindClose);
    do {
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const std::optional<std::string> own = NarrowName(entry.cFileName);
        FolderEntry found{own ? *own : LossyName(entry.cFileName), false, own && IsWholeName(*own)};
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            found.isLink = true;
        } else if (found.ownName) {
            // Wine shows a symbolic link as the file that it leads to, and the open tells them apart. A name that opens
            // no file of the folder, such as a device's, is not its own.
            const EntryKind kind = KindOf(std::string(folder) + "\\" + found.name);
            found.isLink = kind == EntryKind::Link;
            found.ownName = kind == EntryKind::File || found.isLink;
        }
        entries.push_back(std::move(found));
    } while (FindNextFileW(handle, &entry));
    if (GetLastError() != ERROR_NO_MORE_FILES) return std::nullopt;
    return entries;
}

bool IsShortNameOfAnother(std::string_view path)
{
    const std::optional<std::wstring> wide = Widened(std::string(path), 0);
    if (!wide) return false;
    WIN32_FIND_DATAW entry{};
    HANDLE handle = FindFirstFileW(wide->c_str(), &entry);
    if (handle == INVALID_HANDLE_VALUE) return false;
    FindClose(handle);
    const size_t separator = wide->find_last_of(L"\\/:");
    const std::wstring_view name = std::wstring_view(*wide).substr(separator == std::wstring::npos ? 0 : separator + 1);
    // As the file system compares names: without regard to case.
    return CompareStringOrdinal(name.data(), static_cast<int>(name.size()), entry.cFileName, -1, TRUE) != CSTR_EQUAL;
}

std::string CaseFoldedName(std::string_view name)
{
    // As the file system compares names: each character on its own, in the invariant locale's capitals.
    const std::optional<std::wstring> wide = Widened(std::string(name), 0);
    const int length = wide ? static_cast<int>(wide->size()) : 0;
    std::wstring upper(static_cast<size_t>(length), L'\0');
    if (length > 0 &&
        LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, wide->c_str(), length, upper.data(), length) == length) {
        return {reinterpret_cast<const char*>(upper.data()), upper.size() * sizeof(wchar_t)};
    }
    std::string folded(name);
    std::ranges::transform(folded, folded.begin(), [](char character) {
        return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
    });
    return folded;
}

std::optional<std::vector<std::string>> ReadFolder(std::string_view folder)
{
    if (folder.empty()) return std::nullopt;
    const std::optional<std::wstring> pattern = Widened(std::string(folder) + "\\*", 0);
    if (!pattern) return std::nullopt;

    std::vector<std::string> names;
    WIN32_FIND_DATAW entry{};
    HANDLE handle = FindFirstFileW(pattern->c_str(), &entry);
    if (handle == INVALID_HANDLE_VALUE) {
        // The root of a drive has no entries "." and "..", so an empty one has no first entry.
        if (GetLastError() == ERROR_FILE_NOT_FOUND) return names;
        return std::nullopt;
    }

    const std::unique_ptr<void, decltype(&FindClose)> search(handle, FindClose);
    do {
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        // Only a name that leads back to this file, which no name with '\', '/' or ':' does.
        if (std::optional<std::string> name = NarrowName(entry.cFileName)) names.push_back(std::move(*name));
    } while (FindNextFileW(handle, &entry));
    if (GetLastError() != ERROR_NO_MORE_FILES) return std::nullopt;
    return names;
}

} // namespace Platform
