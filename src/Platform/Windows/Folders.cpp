#include "Platform/Folders.h"

#include <windows.h>

#include <memory>

namespace Platform {

std::optional<std::vector<std::string>> ReadFolder(std::string_view folder)
{
    if (folder.empty()) return std::nullopt;

    std::vector<std::string> names;
    WIN32_FIND_DATAA entry{};
    HANDLE handle = FindFirstFileA((std::string(folder) + "\\*").c_str(), &entry);
    if (handle == INVALID_HANDLE_VALUE) {
        // The root of a drive has no entries "." and "..", so an empty one has no first entry.
        if (GetLastError() == ERROR_FILE_NOT_FOUND) return names;
        return std::nullopt;
    }

    const std::unique_ptr<void, decltype(&FindClose)> search(handle, FindClose);
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(entry.cFileName);
    } while (FindNextFileA(handle, &entry));
    if (GetLastError() != ERROR_NO_MORE_FILES) return std::nullopt;
    return names;
}

} // namespace Platform
