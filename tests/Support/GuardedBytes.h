#pragma once

#include "Support/Hex.h"

/// A copy of some bytes that ends just before a page that cannot be read, so that reading one byte too far faults.
class GuardedBytes {
public:
    /// At most one page of bytes.
    explicit GuardedBytes(ByteView bytes);
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;
    ~GuardedBytes();

    const uint8_t* data() const { return m_data; }

private:
    void* m_pages = nullptr;
    size_t m_pageSize = 0;
    const uint8_t* m_data = nullptr;
};
