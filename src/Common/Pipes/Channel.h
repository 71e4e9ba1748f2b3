#pragma once

#include "Common/Pipes/DataSource.h"
#include "Common/Pipes/OutputBuffers.h"
#include "Common/Pipes/Processor.h"

namespace ZARNBase {

/// Pushes messages through a chain of processors and keeps their outputs, numbered from 0, until they are read.
/// Without processors it stores its input unchanged. As a DataSource it reads the default message.
///
/// Write and EndMessage are for use during a message; Append, Reset and BeginMessage between messages; at any other
/// time they throw InvalidState. When a processor throws, the message stays open.
class Channel final : public DataSource {
public:
    /// Thrown by every reading operation for a message that has not been begun.
    struct InvalidNumber : std::invalid_argument {
        InvalidNumber(std::string_view operation, uint32_t message);
    };

    static constexpr uint32_t DefaultMessage = 0xFFFFFFFF;
    static constexpr uint32_t LastMessage = 0xFFFFFFFE;

    explicit Channel(std::unique_ptr<Processor> first = nullptr, std::unique_ptr<Processor> second = nullptr,
                     std::unique_ptr<Processor> third = nullptr, std::unique_ptr<Processor> fourth = nullptr);

    /// Ignores null.
    void Append(std::unique_ptr<Processor> processor);
    /// Removes the processors; the stored messages stay.
    void Reset();

    void BeginMessage();
    void Write(ByteSpan bytes);
    void Write(std::string_view text) { Write(AsBytes(text)); }
    void Write(uint8_t byte) { Write(ByteSpan(&byte, 1)); }
    void EndMessage();
    void ProcessMessage(ByteSpan bytes);
    void ProcessMessage(std::string_view text) { ProcessMessage(AsBytes(text)); }

    /// The number of messages begun so far.
    uint32_t MessageCount() const { return m_outputs.MessageCount(); }
    /// The default message is 0 until this is called.
    void SetDefaultMessage(uint32_t message);

    size_t Read(MutableByteSpan out) override { return Read(out, DefaultMessage); }
    size_t Read(MutableByteSpan out, uint32_t message);
    size_t Peek(MutableByteSpan out, size_t offset) const override;
    bool EndOfData() const override { return Remaining() == 0; }
    size_t Remaining(uint32_t message = DefaultMessage) const;
    SecureBuffer ReadAll(uint32_t message = DefaultMessage);
    std::string ReadAllAsString(uint32_t message = DefaultMessage);

private:
    Processor& Root() { return m_root ? *m_root : m_passThrough; }
    uint32_t Resolve(std::string_view operation, uint32_t message) const;
    void AttachQueues(Processor& processor);
    static void DetachQueues(Processor& processor);

    OutputBuffers m_outputs;
    std::unique_ptr<Processor> m_root;
    NullProcessor m_passThrough;
    uint32_t m_defaultMessage = 0;
    bool m_processing = false;
};

/// The output of one message through a channel that holds this processor alone.
SecureBuffer RunThroughChannel(std::unique_ptr<Processor> processor, ByteSpan message);

} // namespace ZARNBase
