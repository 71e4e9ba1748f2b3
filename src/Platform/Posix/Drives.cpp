/*
 * Takes a drive for removable when the path that NativePath gives its letter leads to a folder.
 */
#include "Platform/Drives.h"

#include "Platform/Posix/NativePath.h"

#include <sys/stat.h>

namespace Platform {

bool IsRemovableDrive(char letter)
{
    struct stat status {};
    return stat(NativePath(std::string{letter, ':'}).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace Platform
