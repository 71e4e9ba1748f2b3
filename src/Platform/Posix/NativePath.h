#pragma once

#include <string>
#include <string_view>

namespace Platform {

/// The POSIX path for a Windows path: '/' for every '\', and a drive's folder for its letter and colon.
std::string NativePath(std::string_view path);

} // namespace Platform
