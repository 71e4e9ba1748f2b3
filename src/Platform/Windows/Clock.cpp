/*
 * Joins the two halves of the system's FILETIME into one count of 100-nanosecond units, and sleeps
 * through Sleep.
 */
#include "Platform/Clock.h"

#include <windows.h>

namespace Platform {

int64_t SystemTicks() noexcept
{
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return int64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime;
}

void SleepMilliseconds(uint32_t milliseconds) noexcept
{
    Sleep(milliseconds);
}

} // namespace Platform
