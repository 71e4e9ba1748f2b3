/*
 * Keeps one queue for each message that may still have unread bytes, and only a count of those
 * dropped before them. A message number turns into an index by subtracting that count, so numbers
 * stay stable while queues leave at the front. Reading goes through Get, whose null result for a
 * dropped message becomes a length of 0.
 */
#include "Common/Pipes/OutputBuffers.h"

namespace ZARNBase {

namespace {

// Limits the queues held at one time; retired messages do not count towards it.
constexpr size_t MaxQueues = 0x3FFFFFFF;

} // namespace

WorkQueue& OutputBuffers::Add(std::unique_ptr<WorkQueue> queue)
{
    ZARN_ASSERT(queue, "No work queue");
    ZARN_ASSERT(m_queues.size() < MaxQueues, "No more room in buffer");
    // The deque owns pointers, so the returned reference stays good while other messages are added
    // or retired, until this queue itself is dropped.
    return *m_queues.emplace_back(std::move(queue));
}

WorkQueue* OutputBuffers::Get(uint32_t message) const
{
    ZARN_ASSERT(message < MessageCount(), "Message number out of range");
    // With 3 messages retired and 2 queues held, MessageCount is 5: message 4 is the queue at
    // index 1, and message 2 gives null.
    return message < m_retired ? nullptr : m_queues[message - m_retired].get();
}

size_t OutputBuffers::Read(MutableByteSpan out, uint32_t message)
{
    WorkQueue* queue = Get(message);
    return queue ? queue->Read(out) : 0;
}

size_t OutputBuffers::Peek(MutableByteSpan out, size_t offset, uint32_t message) const
{
    const WorkQueue* queue = Get(message);
    return queue ? queue->Peek(out, offset) : 0;
}

size_t OutputBuffers::Remaining(uint32_t message) const
{
    const WorkQueue* queue = Get(message);
    return queue ? queue->Size() : 0;
}

// Stops at the first queue with unread bytes, so an empty one behind it stays. For queues of 0, 0,
// 5 and 0 bytes the first two go and m_retired grows by 2, which leaves MessageCount unchanged. An
// empty queue counts as read even if its message is still being written, so this must not run
// while a message is open.
void OutputBuffers::Retire()
{
    for (; !m_queues.empty() && m_queues.front()->EndOfData(); ++m_retired) m_queues.pop_front();
}

} // namespace ZARNBase
