/*
 * Backs the critical section with a recursive mutex: the thread that holds it may enter again, and
 * must leave once for each entry.
 */
#include "Platform/CriticalSection.h"

#include <mutex>

namespace Platform {

struct CriticalSection::Native {
    std::recursive_mutex mutex;
};

CriticalSection::CriticalSection() : m_native(std::make_unique<Native>()) {}

CriticalSection::~CriticalSection() = default;

void CriticalSection::Enter() noexcept
{
    m_native->mutex.lock();
}

void CriticalSection::Leave() noexcept
{
    m_native->mutex.unlock();
}

} // namespace Platform
