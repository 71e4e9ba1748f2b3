#include "Platform/Folders.h"

#include "Platform/Posix/NativePath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace Platform {

std::optional<std::vector<std::string>> ReadFolder(std::string_view folder)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> search(opendir(NativePath(folder).c_str()), closedir);
    if (!search) return std::nullopt;

    std::vector<std::string> names;
    for (errno = 0; const dirent* entry = readdir(search.get()); errno = 0) {
        // No POSIX name holds '/'. One with '\' or ':' is not a file of the folder as a Windows path: "..\G\x.pkcs8"
        // on E: would lead to a file of G:.
        if (std::strpbrk(entry->d_name, "\\:")) continue;
        struct stat status {};
        if (fstatat(dirfd(search.get()), entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode)) {
            names.emplace_back(entry->d_name);
        }
    }
    if (errno != 0) return std::nullopt;
    return names;
}

std::optional<std::vector<FolderEntry>> ReadEntries(std::string_view folder)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> search(opendir(NativePath(folder).c_str()), closedir);
    if (!search) return std::nullopt;

    std::vector<FolderEntry> entries;
    for (errno = 0; const dirent* entry = readdir(search.get()); errno = 0) {
        struct stat status {};
        if (fstatat(dirfd(search.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) continue;
        entries.push_back({entry->d_name, S_ISLNK(status.st_mode), !std::strpbrk(entry->d_name, "\\:")});
    }
    if (errno != 0) return std::nullopt;
    return entries;
}

const bool NamesOfDevicesOpenDevices = false;

bool IsShortNameOfAnother(std::string_view /*path*/)
{
    return false;
}

} // namespace Platform
