/*
 * Changes the separators first, then puts a leading drive letter's folder under ZARN_DRIVES, or
 * under a default if that is unset or empty.
 */
#include "Platform/Posix/NativePath.h"

#include <algorithm>
#include <cstdlib>

namespace Platform {

std::string NativePath(std::string_view path)
{
    std::string native(path);
    std::ranges::replace(native, '\\', '/');
    if (native.size() < 2 || native[1] != ':') return native;

    // Clearing this bit turns 'e' into 'E', so both cases of a letter lead to one folder: "e:\x"
    // ends in "/E//x".
    const auto letter = static_cast<char>(native[0] & ~('a' - 'A'));
    if (letter < 'A' || letter > 'Z') return native;

    const char* drives = secure_getenv("ZARN_DRIVES");
    return std::string(drives && *drives ? drives : "/media/zarn") + '/' + letter + '/' + native.substr(2);
}

} // namespace Platform
