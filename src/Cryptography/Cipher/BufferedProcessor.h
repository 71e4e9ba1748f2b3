#pragma once

#include "Common/Runtime/SecureBuffer.h"

namespace ZARNBase {

/// Gathers input into runs of whole main blocks, and holds a final part back for the end of the message.
class BufferedProcessor {
public:
    virtual ~BufferedProcessor() = default;

    void Write(ByteSpan bytes);
    /// Hands what is held to ProcessFinal. On failure it stays held.
    /// \throws std::runtime_error if that is less than the final minimum.
    void Final();

protected:
    /// \throws std::invalid_argument unless the main block is not empty and at least the final minimum.
    BufferedProcessor(size_t mainBlock, size_t finalMinimum);

    size_t HeldSize() const { return m_position; }
    void DiscardHeld() { m_position = 0; }

private:
    /// Receives one or more whole main blocks.
    virtual void ProcessBlocks(ByteSpan blocks) = 0;
    /// Receives the final minimum and less than one main block more.
    virtual void ProcessFinal(ByteSpan rest) = 0;

    void Hold(ByteSpan bytes);

    size_t m_mainBlock;
    size_t m_finalMinimum;
    SecureBuffer m_buffer;
    size_t m_position = 0;
};

} // namespace ZARNBase
