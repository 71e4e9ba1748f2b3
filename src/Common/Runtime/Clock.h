#pragma once

#include <cstdint>
#include <ctime>

// All times are UTC, and seconds count from 1970-01-01 00:00:00.

namespace ZARNBase {

struct CalendarTime {
    uint32_t year;
    uint8_t month; ///< From 1.
    uint8_t day;   ///< From 1.
    uint8_t hour;
    uint8_t minute;
    uint8_t second;

    bool operator==(const CalendarTime&) const = default;
};

int64_t SystemTimeSeconds();

/// The low 64 bits of the nanoseconds since 1601, in steps of 100.
uint64_t SystemTimeNanoseconds();

/// \throws EncodingError before 1969-12-31 12:00:00 and after 3001-01-01 20:59:59.
std::tm TimeTToTm(int64_t seconds);
/// \throws EncodingError as TimeTToTm does.
CalendarTime ToCalendarTime(int64_t seconds);

/// The inverse of ToCalendarTime for a month of 1 to 12 and any year up to 32767.
/// A day, hour, minute or second beyond its range carries over.
int64_t ToSeconds(const CalendarTime& time);

} // namespace ZARNBase
