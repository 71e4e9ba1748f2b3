/*
 * Wraps a CRITICAL_SECTION, which the thread that holds it may enter again, leaving once for each
 * entry.
 */
#include "Platform/CriticalSection.h"

#include <windows.h>

namespace Platform {

// Held on the heap, since an initialized section must not be moved or copied.
struct CriticalSection::Native {
    CRITICAL_SECTION section;
};

CriticalSection::CriticalSection() : m_native(std::make_unique<Native>())
{
    InitializeCriticalSection(&m_native->section);
}

CriticalSection::~CriticalSection()
{
    DeleteCriticalSection(&m_native->section);
}

void CriticalSection::Enter() noexcept
{
    EnterCriticalSection(&m_native->section);
}

void CriticalSection::Leave() noexcept
{
    LeaveCriticalSection(&m_native->section);
}

} // namespace Platform
