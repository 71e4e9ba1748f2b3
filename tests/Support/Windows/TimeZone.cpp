/*
 * Swaps the process-wide TZ variable for an object's lifetime, so nested objects must end in
 * reverse order.
 */
#include "Support/TimeZone.h"

#include <cstdlib>
#include <ctime>

TimeZone::TimeZone(const char* zone)
{
    const char* previous = std::getenv("TZ");
    m_hadZone = previous != nullptr;
    // Copied before _putenv_s, which may invalidate the pointer from getenv.
    if (previous) m_previous = previous;
    _putenv_s("TZ", zone);
    _tzset();
}

TimeZone::~TimeZone()
{
    // An empty value removes the variable.
    _putenv_s("TZ", m_hadZone ? m_previous.c_str() : "");
    _tzset();
}
