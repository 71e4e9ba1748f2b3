#include "Common/Pipes/Channel.h"

#include "Common/Runtime/Text.h"

#include <tuple>

namespace ZARNBase {

Channel::InvalidNumber::InvalidNumber(std::string_view operation, uint32_t message)
    : std::invalid_argument(Join({"Channel - ", operation, " - invalid message number ", ToString(message)}))
{
}

Channel::Channel(std::unique_ptr<Processor> first, std::unique_ptr<Processor> second, std::unique_ptr<Processor> third,
                 std::unique_ptr<Processor> fourth)
{
    for (std::unique_ptr<Processor>* processor : {&first, &second, &third, &fourth}) Append(std::move(*processor));
}

void Channel::Append(std::unique_ptr<Processor> processor)
{
    if (m_processing) throw InvalidState("Channel - can't append while it is processing");
    if (!processor) return;
    if (dynamic_cast<WorkQueue*>(processor.get())) throw std::invalid_argument("Channel - work queue can't be used");
    if (std::exchange(processor->m_ownedByChannel, true)) {
        std::ignore = processor.release(); // It stays with the channel that has it.
        throw std::invalid_argument("Channel - processors can't be shared among multiple channels");
    }
    if (m_root) {
        m_root->AttachAtEnd(std::move(processor));
    } else {
        m_root = std::move(processor);
    }
}

void Channel::Reset()
{
    if (m_processing) throw InvalidState("Channel - can't be reset while it is processing");
    m_root.reset();
}

void Channel::BeginMessage()
{
    if (m_processing) throw InvalidState("Channel - message was already begined");
    AttachQueues(Root());
    Root().BeginMessageAll();
    m_processing = true;
}

void Channel::Write(ByteSpan bytes)
{
    if (!m_processing) throw InvalidState("Channel - can't write to a channel while it is not processing");
    Root().Write(bytes);
}

void Channel::EndMessage()
{
    if (!m_processing) throw InvalidState("Channel - message was already ended");
    Root().EndMessageAll();
    DetachQueues(Root());
    m_processing = false;
    m_outputs.Retire();
}

void Channel::ProcessMessage(ByteSpan bytes)
{
    BeginMessage();
    Write(bytes);
    EndMessage();
}

void Channel::SetDefaultMessage(uint32_t message)
{
    if (message >= MessageCount()) throw std::invalid_argument("Channel - message number is too high");
    m_defaultMessage = message;
}

size_t Channel::Read(MutableByteSpan out, uint32_t message)
{
    return m_outputs.Read(out, Resolve("Read", message));
}

size_t Channel::Peek(MutableByteSpan out, size_t offset) const
{
    return m_outputs.Peek(out, offset, Resolve("Peek", DefaultMessage));
}

size_t Channel::Remaining(uint32_t message) const
{
    return m_outputs.Remaining(Resolve("Remaining", message));
}

SecureBuffer Channel::ReadAll(uint32_t message)
{
    SecureBuffer bytes(Remaining(message));
    bytes.Resize(Read(bytes, message));
    return bytes;
}

std::string Channel::ReadAllAsString(uint32_t message)
{
    std::string text;
    SecureArray<uint8_t, 4096> piece;
    while (const size_t count = Read(piece, message)) text.append(AsText({piece.data(), count}));
    return text;
}

uint32_t Channel::Resolve(std::string_view operation, uint32_t message) const
{
    if (message == DefaultMessage) {
        message = m_defaultMessage;
    } else if (message == LastMessage) {
        message = MessageCount() - 1;
    }
    if (message >= MessageCount()) throw InvalidNumber(operation, message);
    return message;
}

void Channel::AttachQueues(Processor& processor)
{
    for (Processor::Slot& slot : processor.m_slots) {
        if (slot.next) {
            AttachQueues(*slot.next);
        } else {
            slot.queue = &m_outputs.Add(std::make_unique<WorkQueue>());
        }
    }
}

void Channel::DetachQueues(Processor& processor)
{
    for (Processor::Slot& slot : processor.m_slots) {
        slot.queue = nullptr;
        if (slot.next) DetachQueues(*slot.next);
    }
}

SecureBuffer RunThroughChannel(std::unique_ptr<Processor> processor, ByteSpan message)
{
    Channel channel(std::move(processor));
    channel.ProcessMessage(message);
    return channel.ReadAll();
}

} // namespace ZARNBase
