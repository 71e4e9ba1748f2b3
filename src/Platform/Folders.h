#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Paths are as in Files.h. The listings answer nothing for a folder that cannot be searched. ReadFolder and ListFiles
// follow links and give only names that are the name of a file in the folder as a Windows path too: one that holds
// '\', '/' or ':' is passed over. ReadEntries gives every name, and tells which are the folder's own.

namespace Platform {

/// The names of all the files in a folder, in any order.
std::optional<std::vector<std::string>> ReadFolder(std::string_view folder);

/// A regular file or a link in a folder, as the folder lists it.
struct FolderEntry {
    std::string name;
    bool isLink = false; ///< Else a regular file; Files.h says what counts as a link.
    /// Whether the folder's path and this name lead to this entry: on POSIX a name without '\\' or ':' (which would
    /// lead elsewhere as a Windows path); on Windows one that the file functions' code page spells, without a
    /// character that Windows forbids and not ending in a dot or space, which it would drop. The name of a device
    /// is not tested here (see NamesOfDevicesOpenDevices).
    bool ownName = true;
};

/// Every regular file and link of a folder (no folder, device or pipe), in any order; a link is not followed. On
/// Windows a name that is not its own is given as near as the code page comes.
std::optional<std::vector<FolderEntry>> ReadEntries(std::string_view folder);

/// Whether the file system takes a file name that begins with a device's name ("nul.txt") for the device: Windows
/// does.
extern const bool NamesOfDevicesOpenDevices;

/// The names of the files that end with `extension` (such as ".cer") in either case, in ascending order.
std::optional<std::vector<std::string>> ListFiles(std::string_view folder, std::string_view extension);

/// Whether the file system takes the path's last name for that of a file of another name: on Windows, the short name
/// ("CSCA-L~1.CER") of a file with a long one, so that the path leads to that file and not to one of its own name.
/// Another case of the same name is the same name. False where there is no such file, and always on POSIX.
bool IsShortNameOfAnother(std::string_view path);

/// A text that two file names share where a file system that ignores case (FAT, exFAT, NTFS) may take them for one
/// name: on Windows the name in capitals as the system compares names; on POSIX, which has no case rule of its own,
/// with every letter of a UTF-8 name in capitals, and the letters a to z of another name.
std::string CaseFoldedName(std::string_view name);

} // namespace Platform
