#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Paths are as in Files.h. Both functions answer nothing for a folder that cannot be searched. They give only names
// that are the name of a file in the folder as a Windows path too: one that holds '\', '/' or ':' is passed over.

namespace Platform {

/// The names of all the files in a folder, in any order.
std::optional<std::vector<std::string>> ReadFolder(std::string_view folder);

/// The names of the files that end with `extension` (such as ".cer") in either case, in ascending order.
std::optional<std::vector<std::string>> ListFiles(std::string_view folder, std::string_view extension);

/// Whether the file system takes the path's last name for that of a file of another name: on Windows, the short name
/// ("CSCA-L~1.CER") of a file with a long one, so that the path leads to that file and not to one of its own name.
/// Another case of the same name is the same name. False where there is no such file, and always on POSIX.
bool IsShortNameOfAnother(std::string_view path);

} // namespace Platform
