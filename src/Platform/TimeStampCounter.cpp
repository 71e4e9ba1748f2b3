/*
 * Reads the cycle counter on x86 and the steady clock elsewhere, so the unit of the count depends
 * on the processor.
 */
#include "Platform/TimeStampCounter.h"

#include <chrono>

namespace Platform {

uint64_t ReadTimeStampCounter() noexcept
{
#if defined(__i386__) || defined(__x86_64__)
    return __builtin_ia32_rdtsc();
#else
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

} // namespace Platform
