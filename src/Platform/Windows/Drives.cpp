/*
 * Asks Windows for the drive type of the letter's root, such as "E:\".
 */
#include "Platform/Drives.h"

#include <windows.h>

namespace Platform {

bool IsRemovableDrive(char letter)
{
    const char root[] = {letter, ':', '\\', '\0'};
    return GetDriveTypeA(root) == DRIVE_REMOVABLE;
}

} // namespace Platform
