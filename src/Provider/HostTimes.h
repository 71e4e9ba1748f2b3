#pragma once

#include <ZARN/Types.h>

#include <optional>

// The host's time record, with the rules of Windows on every platform: a valid time lies in the years 1601 to 30827.
// Each conversion answers nothing for a time that is not valid. Seconds count from 1970-01-01 00:00:00.

HostTime CurrentHostTime() noexcept;

std::optional<int64_t> HostTimeToSeconds(const HostTime& time) noexcept;
std::optional<HostTime> SecondsToHostTime(int64_t count) noexcept;

/// -1, 0 or 1; -1 too if either time is not valid.
int32_t CompareHostTimes(const HostTime& a, const HostTime& b) noexcept;

/// Local time is Eastern European Time, whatever the machine's zone.
std::optional<HostTime> UTCToLocalTime(const HostTime& utc) noexcept;
std::optional<HostTime> LocalTimeToUTC(const HostTime& local) noexcept;
