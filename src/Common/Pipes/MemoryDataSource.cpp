/*
 * Serves reads from a buffer and a position in it, with Read as a Peek at offset 0 that then moves
 * the position.
 */
#include "Common/Pipes/MemoryDataSource.h"

namespace ZARNBase {

size_t MemoryDataSource::Read(MutableByteSpan out)
{
    const size_t count = Peek(out, 0);
    // Peek never returns more than the unread bytes, so the position cannot pass the end of the
    // buffer.
    m_position += count;
    return count;
}

size_t MemoryDataSource::Peek(MutableByteSpan out, size_t offset) const
{
    const ByteSpan unread = m_data.Span().subspan(m_position);
    // The comparison comes first because subspan requires an offset within the span. An offset at
    // or past the end gives 0.
    return offset < unread.size() ? CopyWhatFits(out, unread.subspan(offset)) : 0;
}

} // namespace ZARNBase
