/*
 * Stores a byte stream in fixed-size pages, written at the back and read at the front. Two numbers
 * describe it: where the unread bytes start in the first page, and how many there are. The end for
 * writing follows from their sum, and a page is released as soon as reading has passed it.
 */
#include "Common/Pipes/WorkQueue.h"

namespace ZARNBase {

void WorkQueue::Write(ByteSpan bytes)
{
    while (!bytes.empty()) {
        const size_t used = (m_start + m_size) % PageSize;
        // An offset of 0 means that there is no page yet or that the last one is full. Writing
        // 5000 bytes to an empty queue puts 4096 in one page and 904 in a second.
        if (used == 0) m_pages.emplace_back(PageSize);
        const size_t count = CopyWhatFits(m_pages.back().Span().subspan(used), bytes);
        m_size += count;
        bytes = bytes.subspan(count);
    }
}

size_t WorkQueue::Read(MutableByteSpan out)
{
    const size_t count = Peek(out, 0);
    m_size -= count;
    // Keeps m_start within the first page. After reading 4500 of 5000 bytes, one page is dropped,
    // m_start is 404 and 500 bytes remain.
    for (m_start += count; m_start >= PageSize; m_start -= PageSize) m_pages.pop_front();
    // Frees the last page too, which may be only partly used and so would escape the loop above.
    if (m_size == 0) Clear();
    return count;
}

size_t WorkQueue::Peek(MutableByteSpan out, size_t offset) const
{
    // Must precede the subtraction below, which would wrap around for an offset beyond the unread
    // bytes.
    if (offset >= m_size) return 0;
    // The last page usually has room behind the written bytes. Without this cut the loop would
    // copy that room as data, or index a page that does not exist.
    out = out.first(std::min(out.size(), m_size - offset));
    for (size_t copied = 0; copied < out.size();) {
        const size_t position = m_start + offset + copied;
        copied += CopyWhatFits(out.subspan(copied), m_pages[position / PageSize].Span().subspan(position % PageSize));
    }
    return out.size();
}

void WorkQueue::Clear()
{
    m_pages.clear();
    m_start = 0;
    m_size = 0;
}

} // namespace ZARNBase
