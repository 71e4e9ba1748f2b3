/*
 * Converts between the host's calendar record, an instant in milliseconds and whole seconds since
 * 1970. ToInstant checks the fields of a record and ToHostTime checks the range of an instant; the
 * conversions, the comparison and the zone shifts are built on these two. Nothing here keeps
 * state.
 */
#include "Provider/HostTimes.h"

#include "Platform/Clock.h"

#include <chrono>

namespace {

using namespace std::chrono;
using Instant = sys_time<milliseconds>;

constexpr year FirstYear{1601};
constexpr year LastYear{30827};
// Also the zero of the system ticks, to which CurrentHostTime adds.
constexpr Instant FirstInstant = sys_days(FirstYear / January / 1);
// Where the 63 bits of a Windows file time end.
constexpr Instant LastInstant = FirstInstant + milliseconds(INT64_MAX / (Platform::TicksPerSecond / 1000));

// The day of the week is not looked at, so a wrong one does no harm.
std::optional<Instant> ToInstant(const HostTime& time)
{
    // These limits come before the chrono types, which hold a month or day in one byte: a month of
    // 257 might otherwise pass as January.
    if (time.year < int{FirstYear} || time.year > int{LastYear} || time.month > 12 || time.day > 31)
        return std::nullopt;
    const year_month_day date = year(time.year) / time.month / time.day;
    // ok() refuses what the coarse limits let through: month 0, day 0 or 30 February.
    if (!date.ok() || time.hour > 23 || time.minute > 59 || time.second > 59 || time.milliseconds > 999) {
        return std::nullopt;
    }
    return Instant(sys_days(date)) + hours(time.hour) + minutes(time.minute) + seconds(time.second) +
           milliseconds(time.milliseconds);
}

std::optional<HostTime> ToHostTime(Instant instant)
{
    // A zone shift can leave the range: 1601-01-01 00:00 local time less two hours falls in 1600
    // and gives nothing.
    if (instant < FirstInstant || instant > LastInstant) return std::nullopt;
    // Rounds down, not toward zero, so that an hour before 1970 lies at 23:00 on 31 December 1969
    // and the time of day is never negative.
    const sys_days midnight = floor<days>(instant);
    const year_month_day date(midnight);
    const hh_mm_ss time(instant - midnight);
    const auto field = [](auto value) { return static_cast<uint16_t>(value); };
    return HostTime{.year = field(int{date.year()}),
                    .month = field(unsigned{date.month()}),
                    .dayOfWeek = field(weekday(midnight).c_encoding()),
                    .day = field(unsigned{date.day()}),
                    .hour = field(time.hours().count()),
                    .minute = field(time.minutes().count()),
                    .second = field(time.seconds().count()),
                    .milliseconds = field(time.subseconds().count())};
}

/// The offset from UTC, for a clock on which summer time begins and ends at `switchHour`.
hours ZoneOffset(const HostTime& time, uint16_t switchHour)
{
    // The last Sunday of the month in the years 1900 to 2099; hosts get the same formula in every other year.
    const auto switchIn = [&](uint16_t month, int baseYear) {
        // For March 2024: 124 / 4 + 2024 - 1894 = 161, which 7 divides, so the 31st. For October:
        // 31 + 2024 - 1897 = 158, remainder 4, so the 27th.
        const auto day = static_cast<uint16_t>(31 - ((time.year - 1900) / 4 + time.year - baseYear) % 7);
        return HostTime{time.year, month, 0, day, switchHour, 0, 0, 0};
    };
    // The first switch moment already counts as summer, the second as winter again. A time that is
    // not valid compares as -1 and gets the winter offset, but Shifted then refuses it.
    const bool summer =
        CompareHostTimes(time, switchIn(3, 1894)) >= 0 && CompareHostTimes(time, switchIn(10, 1897)) < 0;
    return hours(summer ? 3 : 2);
}

std::optional<HostTime> Shifted(const HostTime& time, hours offset)
{
    const std::optional<Instant> instant = ToInstant(time);
    return instant ? ToHostTime(*instant + offset) : std::nullopt;
}

} // namespace

HostTime CurrentHostTime() noexcept
{
    // The divisor is the number of ticks in a millisecond. An instant out of range becomes a
    // zeroed record.
    return ToHostTime(FirstInstant + milliseconds(Platform::SystemTicks() / (Platform::TicksPerSecond / 1000)))
        .value_or(HostTime{});
}

std::optional<int64_t> HostTimeToSeconds(const HostTime& time) noexcept
{
    const std::optional<Instant> instant = ToInstant(time);
    if (!instant) return std::nullopt;
    // Drops the milliseconds toward zero: half a second before 1970 gives 0, not -1.
    return duration_cast<seconds>(instant->time_since_epoch()).count();
}

std::optional<HostTime> SecondsToHostTime(int64_t count) noexcept
{
    // Compared in seconds, because a count far out of range has no value in milliseconds.
    const sys_seconds instant{seconds(count)};
    if (instant < floor<seconds>(FirstInstant) || instant > floor<seconds>(LastInstant)) return std::nullopt;
    return ToHostTime(instant);
}

int32_t CompareHostTimes(const HostTime& a, const HostTime& b) noexcept
{
    const std::optional<Instant> first = ToInstant(a);
    const std::optional<Instant> second = ToInstant(b);
    // With a time that is not valid, swapping the arguments does not change the sign, so -1 alone
    // does not prove an order.
    if (!first || !second || *first < *second) return -1;
    return *first > *second ? 1 : 0;
}

std::optional<HostTime> UTCToLocalTime(const HostTime& utc) noexcept
{
    // In UTC both switches fall at 01:00.
    return Shifted(utc, ZoneOffset(utc, 1));
}

std::optional<HostTime> LocalTimeToUTC(const HostTime& local) noexcept
{
    // In local time both fall at 04:00 on the summer clock. The October hour from 03:00 that
    // occurs twice is read as summer: 03:30 gives 00:30 UTC.
    return Shifted(local, -ZoneOffset(local, 4));
}
