/*
 * Converts between the platform's tick count, seconds since 1970 and calendar fields. The calendar
 * work is done by the proleptic Gregorian types of std::chrono, without time zones or the C
 * library's shared state. TimeTToTm checks the range and splits the seconds; ToCalendarTime relies
 * on it for both and only shifts the fields to their usual numbering. ToSeconds goes the opposite
 * way by plain arithmetic and checks nothing.
 */
#include "Common/Runtime/Clock.h"

#include "Common/Runtime/Exceptions.h"
#include "Platform/Clock.h"

#include <chrono>

namespace ZARNBase {
namespace {

namespace chrono = std::chrono;

// Both limits are themselves accepted.
constexpr int64_t EarliestTime = -43'200;
constexpr int64_t LatestTime = 32'535'291'599;

} // namespace

int64_t SystemTimeSeconds()
{
    return Platform::SystemTicks() / Platform::TicksPerSecond - Platform::SecondsBefore1970;
}

uint64_t SystemTimeNanoseconds()
{
    // The cast comes before the multiplication so that a product beyond 64 bits wraps around,
    // which is defined for unsigned numbers but not for signed ones.
    return static_cast<uint64_t>(Platform::SystemTicks()) * 100;
}

std::tm TimeTToTm(int64_t seconds)
{
    if (seconds < EarliestTime || seconds > LatestTime) throw EncodingError("time_tTotm could not convert");

    const chrono::sys_seconds instant{chrono::seconds(seconds)};
    // Rounds down, not towards zero, which matters before 1970: second -1 belongs to day -1 and
    // leaves 23:59:59, where truncation would give day 0 and a negative time.
    const chrono::sys_days day = chrono::floor<chrono::days>(instant);
    const chrono::year_month_day date(day);
    const chrono::hh_mm_ss time(instant - day);

    // Zeroes the fields not set below too, among them tm_isdst, as UTC has no daylight saving
    // time.
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0, so January 1970 is year 70, month 0.
    fields.tm_year = static_cast<int>(date.year()) - 1900;
    fields.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    fields.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    fields.tm_hour = static_cast<int>(time.hours().count());
    fields.tm_min = static_cast<int>(time.minutes().count());
    fields.tm_sec = static_cast<int>(time.seconds().count());
    // Sunday is 0 in both encodings.
    fields.tm_wday = static_cast<int>(chrono::weekday(day).c_encoding());
    // Days since 1 January, from 0: 1 February gives 31.
    fields.tm_yday = static_cast<int>((day - chrono::sys_days(date.year() / 1 / 1)).count());
    return fields;
}

CalendarTime ToCalendarTime(int64_t seconds)
{
    const std::tm fields = TimeTToTm(seconds);
    // The range check in TimeTToTm keeps the year between 1969 and 3001, so none of these casts
    // loses anything.
    return {.year = static_cast<uint32_t>(fields.tm_year + 1900),
            .month = static_cast<uint8_t>(fields.tm_mon + 1),
            .day = static_cast<uint8_t>(fields.tm_mday),
            .hour = static_cast<uint8_t>(fields.tm_hour),
            .minute = static_cast<uint8_t>(fields.tm_min),
            .second = static_cast<uint8_t>(fields.tm_sec)};
}

// The day is added as a plain number to the first of the month, which is how an excess carries
// over: 30 February 2000 becomes 1 March. For 1970-01-02 00:00:05 the month starts at day 0, days
// is 1, and the result is 86400 + 5 = 86405.
int64_t ToSeconds(const CalendarTime& time)
{
    const chrono::sys_days firstOfMonth(chrono::year(static_cast<int>(time.year)) / time.month / 1);
    const int64_t days = firstOfMonth.time_since_epoch().count() + time.day - 1;
    return ((days * 24 + time.hour) * 60 + time.minute) * 60 + time.second;
}

} // namespace ZARNBase
