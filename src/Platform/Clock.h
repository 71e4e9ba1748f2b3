#pragma once

#include <cstdint>

namespace Platform {

inline constexpr int64_t TicksPerSecond = 10'000'000;
inline constexpr int64_t SecondsBefore1970 = 11'644'473'600;

/// The current time in ticks since 1601-01-01 00:00:00 UTC.
int64_t SystemTicks() noexcept;

void SleepMilliseconds(uint32_t milliseconds) noexcept;

} // namespace Platform
