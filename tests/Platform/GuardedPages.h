#pragma once

#include <cstddef>
#include <cstdint>

/// Two pages side by side, of which the first can be read and the second cannot; given back when the object goes.
class GuardedPages {
public:
    GuardedPages();
    ~GuardedPages();

    GuardedPages(const GuardedPages&) = delete;
    GuardedPages& operator=(const GuardedPages&) = delete;

    /// The start of the readable page; the other follows it.
    const uint8_t* Readable() const { return m_start; }
    size_t PageSize() const { return m_pageSize; }

private:
    uint8_t* m_start;
    size_t m_pageSize;
};
