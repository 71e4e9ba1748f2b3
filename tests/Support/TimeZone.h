#pragma once

#include <string>

/// Puts the process in another local time zone, given as POSIX TZ text such as "LINT-14" (UTC+14), which the
/// Windows runtime reads too; the zone before comes back with the object's end.
class TimeZone {
public:
    explicit TimeZone(const char* zone);
    ~TimeZone();
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    bool m_hadZone;
    std::string m_previous;
};
