/*
 * Maps two adjacent pages and takes all access from the second, so that a read or write running
 * past the end of the first page faults at once.
 */
#include "Platform/GuardedPages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <stdexcept>

GuardedPages::GuardedPages() : m_pageSize(static_cast<size_t>(sysconf(_SC_PAGESIZE)))
{
    void* start = mmap(nullptr, 2 * m_pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) throw std::runtime_error("Cannot map two pages");
    m_start = static_cast<uint8_t*>(start);
    if (mprotect(m_start + m_pageSize, m_pageSize, PROT_NONE) != 0) {
        // A destructor does not run for an object whose constructor threw, so the mapping is
        // released here.
        munmap(m_start, 2 * m_pageSize);
        throw std::runtime_error("Cannot protect a page");
    }
}

GuardedPages::~GuardedPages()
{
    munmap(m_start, 2 * m_pageSize);
}
