/*
 * Collects writes of any size and passes on whole main blocks once enough input follows them to
 * cover the final minimum. Write feeds ProcessBlocks, and Final gives the remainder to
 * ProcessFinal.
 */
#include "Cryptography/Cipher/BufferedProcessor.h"

namespace ZARNBase {

BufferedProcessor::BufferedProcessor(size_t mainBlock, size_t finalMinimum)
    : m_mainBlock(mainBlock), m_finalMinimum(finalMinimum)
{
    if (mainBlock == 0) throw std::invalid_argument("Zero length main block");
    if (mainBlock < finalMinimum) throw std::invalid_argument("Final block more then main block");
    m_buffer.Resize(2 * mainBlock);
}

void BufferedProcessor::Write(ByteSpan bytes)
{
    const auto wholeBlocksOf = [this](size_t size) { return size - size % m_mainBlock; };

    if (m_position + bytes.size() >= m_mainBlock + m_finalMinimum) {
        if (m_position != 0) {
            Hold(TakeFront(bytes, m_buffer.size() - m_position));
            // Input not yet in the buffer counts towards the final minimum. With a main block of
            // 32 and a minimum of 17, 10 held bytes and 50 new ones make 60; min(60, 43) rounds
            // down to 32, and 28 bytes stay held.
            const size_t ready = wholeBlocksOf(std::min(m_position, m_position + bytes.size() - m_finalMinimum));
            ProcessBlocks(m_buffer.Span().first(ready));
            m_position -= ready;
            m_buffer.CopyFrom(m_buffer.Span().subspan(ready, m_position));
        }
        // With this much input left, the step above has emptied the buffer.
        if (bytes.size() >= m_mainBlock + m_finalMinimum)
            ProcessBlocks(TakeFront(bytes, wholeBlocksOf(bytes.size() - m_finalMinimum)));
    }
    // Less than m_mainBlock + m_finalMinimum is held after this, which fits the buffer because the
    // minimum is at most one main block.
    Hold(bytes);
}

void BufferedProcessor::Final()
{
    if (m_position < m_finalMinimum) throw std::runtime_error("Not enough final input");
    ProcessFinal(m_buffer.Span().first(m_position));
    DiscardHeld();
}

void BufferedProcessor::Hold(ByteSpan bytes)
{
    m_position += CopyWhatFits(m_buffer.Span().subspan(m_position), bytes);
}

} // namespace ZARNBase
