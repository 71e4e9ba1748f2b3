#pragma once

#include "Common/Pipes/WorkQueue.h"

namespace ZARNBase {

/// A channel's messages by number. A retired message keeps its number and reads as empty.
class OutputBuffers {
public:
    uint32_t MessageCount() const { return m_retired + static_cast<uint32_t>(m_queues.size()); }
    /// Makes the queue the next message.
    WorkQueue& Add(std::unique_ptr<WorkQueue> queue);
    /// Null for a retired message. `message` is below MessageCount.
    WorkQueue* Get(uint32_t message) const;

    size_t Read(MutableByteSpan out, uint32_t message);
    size_t Peek(MutableByteSpan out, size_t offset, uint32_t message) const;
    size_t Remaining(uint32_t message) const;

    /// Drops the messages before the first one that has unread bytes.
    void Retire();

private:
    std::deque<std::unique_ptr<WorkQueue>> m_queues;
    uint32_t m_retired = 0;
};

} // namespace ZARNBase
