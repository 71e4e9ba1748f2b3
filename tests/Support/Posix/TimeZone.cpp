#include "Support/TimeZone.h"

#include <cstdlib>
#include <ctime>

TimeZone::TimeZone(const char* zone)
{
    const char* previous = std::getenv("TZ");
    m_hadZone = previous != nullptr;
    if (previous) m_previous = previous;
    setenv("TZ", zone, 1);
    tzset();
}

TimeZone::~TimeZone()
{
    if (m_hadZone) {
        setenv("TZ", m_previous.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}
