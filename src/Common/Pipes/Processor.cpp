/*
 * Links stages into a tree and moves data and message events down through it. A stage's Write
 * calls Send, which calls Write on the stages below, so a write at the top returns only after the
 * whole tree has handled it. Begin and end events take the same way down, the parent before its
 * children. Output that finds no receiver stays in the stage until a later Send finds one.
 */
#include "Common/Pipes/Processor.h"

namespace ZARNBase {

Processor& Processor::AttachAtEnd(std::unique_ptr<Processor> next)
{
    // Also checked for the last stage of the chain, as the call recurses: nothing can follow a
    // stage without slots.
    ZARN_ASSERT(!m_slots.empty(), "No slot to attach to");
    std::unique_ptr<Processor>& attached = m_slots.front().next;
    if (attached) return attached->AttachAtEnd(std::move(next));
    attached = std::move(next);
    return *this;
}

// Null entries before the last real one are kept as free slots: A, null, B, null gives three
// slots, the second of them free. A list of nulls alone leaves no slot, and AttachAtEnd then has
// nowhere to attach.
void Processor::SetAttachments(std::vector<std::unique_ptr<Processor>> attachments)
{
    while (!attachments.empty() && !attachments.back()) attachments.pop_back();
    // Destroys the stages attached so far, with everything below them.
    m_slots.clear();
    for (std::unique_ptr<Processor>& attachment : attachments) m_slots.push_back({std::move(attachment)});
}

void Processor::BeginMessageAll()
{
    BeginMessage();
    for (const Slot& slot : m_slots) {
        // Only attached stages get the event; a queue lent to a free slot does not.
        if (slot.next) slot.next->BeginMessageAll();
    }
}

void Processor::EndMessageAll()
{
    // The stage's last output goes out here, while the stages below still have their message open.
    EndMessage();
    for (const Slot& slot : m_slots) {
        if (slot.next) slot.next->EndMessageAll();
    }
}

void Processor::Send(ByteSpan bytes)
{
    bool delivered = false;
    for (const Slot& slot : m_slots) {
        // An attached stage takes precedence over a lent queue. A slot with neither is skipped and
        // does not count as delivery.
        Processor* receiver = slot.next ? slot.next.get() : slot.queue;
        if (!receiver) continue;
        // Held bytes are older than the new ones, so they go first to keep the order. Each
        // receiver gets them, hence they are dropped only after the loop.
        if (!m_heldOutput.empty()) receiver->Write(m_heldOutput);
        receiver->Write(bytes);
        delivered = true;
    }
    if (delivered) {
        m_heldOutput.Resize(0);
    } else {
        m_heldOutput.Append(bytes);
    }
}

} // namespace ZARNBase
