/*
 * Declares a data source over a buffer filled once by the constructor, in which reading moves only
 * a position, so the consumed bytes stay in memory until the object goes.
 */
#pragma once

#include "Common/Pipes/DataSource.h"
#include "Common/Runtime/SecureBuffer.h"

namespace ZARNBase {

/// Reads from its own copy of the bytes.
class MemoryDataSource final : public DataSource {
public:
    explicit MemoryDataSource(ByteSpan bytes) : m_data(bytes) {}
    explicit MemoryDataSource(std::string_view text) : m_data(AsBytes(text)) {}

    size_t Read(MutableByteSpan out) override;
    size_t Peek(MutableByteSpan out, size_t offset) const override;
    bool EndOfData() const override { return m_position == m_data.size(); }

private:
    SecureBuffer m_data;
    // The first unread byte. It is at most the size of the buffer, which is why EndOfData can test
    // for equality.
    size_t m_position = 0;
};

} // namespace ZARNBase
