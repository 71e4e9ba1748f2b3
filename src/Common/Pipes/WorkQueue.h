#pragma once

#include "Common/Pipes/DataSource.h"
#include "Common/Pipes/Processor.h"

#include <deque>

namespace ZARNBase {

/// The end of a pipe: nothing can be attached to it.
class OutProcessor : public Processor {
public:
    bool Attachable() const override { return false; }

protected:
    OutProcessor() : Processor(0) {}
};

/// Stores one message of a channel. It keeps the bytes in pages, so that they never move and reading frees memory.
class WorkQueue final : public OutProcessor, public DataSource {
public:
    std::string Name() const override { return "Queue"; }
    void Write(ByteSpan bytes) override;

    size_t Read(MutableByteSpan out) override;
    size_t Peek(MutableByteSpan out, size_t offset) const override;
    bool EndOfData() const override { return m_size == 0; }

    /// The number of unread bytes.
    size_t Size() const { return m_size; }
    void Clear();

private:
    static constexpr size_t PageSize = 4096;

    std::deque<SecureBuffer> m_pages;
    size_t m_start = 0; // Of the unread bytes, within the first page.
    size_t m_size = 0;
};

} // namespace ZARNBase
