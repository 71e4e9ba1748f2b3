#include "Support/GuardedBytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

GuardedBytes::GuardedBytes(ByteView bytes) : m_pageSize(static_cast<size_t>(sysconf(_SC_PAGESIZE)))
{
    if (bytes.size() > m_pageSize) throw std::invalid_argument("more than a page");
    m_pages = mmap(nullptr, 2 * m_pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m_pages == MAP_FAILED) throw std::runtime_error("mmap failed");
    auto* guard = static_cast<uint8_t*>(m_pages) + m_pageSize;
    if (mprotect(guard, m_pageSize, PROT_NONE) != 0) {
        munmap(m_pages, 2 * m_pageSize);
        throw std::runtime_error("mprotect failed");
    }
    auto* start = guard - bytes.size();
    if (!bytes.empty()) std::memcpy(start, bytes.data(), bytes.size());
    m_data = start;
}

GuardedBytes::~GuardedBytes()
{
    munmap(m_pages, 2 * m_pageSize);
}
