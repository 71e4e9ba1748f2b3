/*
 * Copies bytes so that they end exactly where a no-access page begins, so reading even one byte
 * past them faults at once.
 */
#include "Support/GuardedBytes.h"

#include <windows.h>

#include <cstring>
#include <stdexcept>

GuardedBytes::GuardedBytes(ByteView bytes)
{
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    m_pageSize = system.dwPageSize;
    if (bytes.size() > m_pageSize) throw std::invalid_argument("more than a page");
    m_pages = VirtualAlloc(nullptr, 2 * m_pageSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!m_pages) throw std::runtime_error("VirtualAlloc failed");
    auto* guard = static_cast<uint8_t*>(m_pages) + m_pageSize;
    DWORD previous = 0;
    if (!VirtualProtect(guard, m_pageSize, PAGE_NOACCESS, &previous)) {
        // The destructor doesn't run when the constructor throws, so the pages are released here.
        VirtualFree(m_pages, 0, MEM_RELEASE);
        throw std::runtime_error("VirtualProtect failed");
    }
    // With 4096-byte pages, 10 bytes start at offset 4086; empty input points at the guard page
    // itself.
    auto* start = guard - bytes.size();
    if (!bytes.empty()) std::memcpy(start, bytes.data(), bytes.size());
    m_data = start;
}

GuardedBytes::~GuardedBytes()
{
    VirtualFree(m_pages, 0, MEM_RELEASE);
}
