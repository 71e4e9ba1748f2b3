#pragma once

#include "Common/Runtime/SecureBuffer.h"

#include <memory>
#include <string>
#include <vector>

namespace ZARNBase {

/// A stage of a pipe: it transforms what is written to it and sends the result to the stages attached below it,
/// which it owns. It serves any number of messages, on one thread at a time.
class Processor {
public:
    Processor(const Processor&) = delete;
    Processor& operator=(const Processor&) = delete;
    virtual ~Processor() = default;

    virtual std::string Name() const = 0;
    virtual void Write(ByteSpan bytes) = 0;
    virtual void BeginMessage() {}
    /// Sends whatever was held back.
    virtual void EndMessage() {}
    virtual bool Attachable() const { return true; }

    /// Puts `next` after the last stage that the first slots lead to, and returns that stage.
    Processor& AttachAtEnd(std::unique_ptr<Processor> next);
    /// Replaces the slots. Trailing null entries give no slot.
    void SetAttachments(std::vector<std::unique_ptr<Processor>> attachments);
    /// The number of slots, free ones included. A new processor has one.
    size_t AttachedCount() const { return m_slots.size(); }

    void BeginMessageAll();
    /// Ends each stage before those below it, so that what it flushes still passes through them.
    void EndMessageAll();

protected:
    Processor() : Processor(1) {}
    explicit Processor(size_t slotCount) : m_slots(slotCount) {}

    /// Writes to every attached stage. While there is none, the bytes are held for the first ones to come.
    void Send(ByteSpan bytes);

private:
    friend class Channel;

    struct Slot {
        std::unique_ptr<Processor> next;
        Processor* queue = nullptr; // Lent to a free slot by the channel for the length of a message.
    };

    SecureBuffer m_heldOutput;
    std::vector<Slot> m_slots;
    bool m_ownedByChannel = false;
};

/// Passes its input on unchanged.
class NullProcessor final : public Processor {
public:
    std::string Name() const override { return "Null"; }
    void Write(ByteSpan bytes) override { Send(bytes); }
};

} // namespace ZARNBase
