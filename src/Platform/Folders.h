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

} // namespace Platform
