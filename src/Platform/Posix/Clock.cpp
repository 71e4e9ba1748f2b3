/*
 * Gives the time in ticks, counted from SecondsBefore1970 seconds before the system clock's own
 * epoch, and puts the calling thread to sleep.
 */
#include "Platform/Clock.h"

#include <chrono>
#include <thread>

namespace Platform {

int64_t SystemTicks() noexcept
{
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, TicksPerSecond>>;
    // Rounds down, so a time before 1970 also goes to the earlier tick.
    const Ticks since1970 = std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return since1970.count() + SecondsBefore1970 * TicksPerSecond;
}

void SleepMilliseconds(uint32_t milliseconds) noexcept
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace Platform
