/*
 * Runs input of any length through a stream cipher in pieces of at most 4096 bytes, reusing one
 * work buffer.
 */
#include "Cryptography/Cipher/StreamCipherProcessor.h"

namespace ZARNBase {

namespace {

constexpr size_t PieceSize = 4096;

} // namespace

void StreamCipherProcessor::Write(ByteSpan bytes)
{
    while (!bytes.empty()) {
        const ByteSpan piece = TakeFront(bytes, PieceSize);
        m_work.Resize(piece.size());
        m_cipher->Cipher(piece, m_work);
        Send(m_work);
    }
}

} // namespace ZARNBase
