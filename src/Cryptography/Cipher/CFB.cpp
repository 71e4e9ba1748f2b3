/*
 * Turns the block cipher into a keystream that depends on earlier ciphertext. Write encrypts the
 * register at the start of a segment, XORs the input into that keystream and feeds the ciphertext
 * back, with m_position carrying a partial segment over to the next call.
 */
#include "Cryptography/Cipher/CFB.h"

#include "Common/Runtime/Text.h"

namespace ZARNBase {

CFBMode::CFBMode(std::unique_ptr<BlockCipher> cipher, size_t feedbackBits, CipherDirection direction)
    : BlockCipherMode(std::move(cipher), direction, Chaining::Chained),
      m_segmentSize(feedbackBits == 0 ? BlockSize() : feedbackBits / 8), m_keystream(BlockSize())
{
    // The remainder test also stops 1 to 7 bits, which would give a segment of zero bytes and a
    // modulus of zero in Write.
    if (feedbackBits % 8 != 0 || m_segmentSize > BlockSize())
        throw std::invalid_argument("Invalid feedback size " + ToString(feedbackBits));
}

void CFBMode::Write(ByteSpan bytes)
{
    const MutableByteSpan feedback = Register().last(m_segmentSize);
    while (!bytes.empty()) {
        if (m_position == 0) {
            Cipher().EncryptBlocks(Register(), m_keystream);
            // Makes room at the end for the coming ciphertext. A shift by the whole block does
            // nothing, but then the segment overwrites the entire register.
            std::shift_left(Register().begin(), Register().end(), static_cast<std::ptrdiff_t>(m_segmentSize));
        }
        const ByteSpan in = TakeFront(bytes, m_segmentSize - m_position);
        const MutableByteSpan out = m_keystream.Span().subspan(m_position, in.size());
        XorBuffers(out, in);
        // Both directions feed back ciphertext, or their keystreams would part after the first
        // segment.
        CopyWhatFits(feedback.subspan(m_position), Encrypts() ? ByteSpan(out) : in);
        m_position = (m_position + in.size()) % m_segmentSize;
        Send(out);
    }
}

} // namespace ZARNBase
