/*
 * Commits two adjacent pages and takes all access from the second, so that running past the end of
 * the first page faults at once.
 */
#include "Platform/GuardedPages.h"

#include <windows.h>

#include <stdexcept>

namespace {

size_t SystemPageSize()
{
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    return system.dwPageSize;
}

} // namespace

GuardedPages::GuardedPages() : m_pageSize(SystemPageSize())
{
    m_start = static_cast<uint8_t*>(VirtualAlloc(nullptr, 2 * m_pageSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!m_start) throw std::runtime_error("Cannot allocate two pages");
    // VirtualProtect fails without a place for the old protection, even if nobody reads it.
    DWORD previous = 0;
    if (!VirtualProtect(m_start + m_pageSize, m_pageSize, PAGE_NOACCESS, &previous)) {
        VirtualFree(m_start, 0, MEM_RELEASE);
        throw std::runtime_error("Cannot protect a page");
    }
}

GuardedPages::~GuardedPages()
{
    // MEM_RELEASE demands a size of zero and the address that VirtualAlloc returned; it frees both
    // pages together.
    VirtualFree(m_start, 0, MEM_RELEASE);
}
