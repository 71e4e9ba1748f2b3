/*
 * Computes a CBC-MAC with a single block of state, into which message bytes are XORed as they
 * arrive. The chaining step is a free function, so that another MAC can run the same chain with
 * its own state and position.
 */
#include "Cryptography/MAC/CBCMAC.h"

namespace ZARNBase {

void ChainCBC(const BlockCipher& cipher, MutableByteSpan state, size_t& position, ByteSpan bytes)
{
    while (!bytes.empty()) {
        const ByteSpan piece = TakeFront(bytes, state.size() - position);
        XorBuffers(state.subspan(position), piece);
        position += piece.size();
        // The partial block stays in the state. With 8-byte blocks, 13 bytes cause one encryption
        // and leave position at 5.
        if (position < state.size()) return;
        cipher.EncryptBlocks(state, state);
        position = 0;
    }
}

CBCMAC::CBCMAC(std::unique_ptr<BlockCipher> cipher) : m_cipher(std::move(cipher)), m_state(m_cipher->BlockSize()) {}

void CBCMAC::Update(ByteSpan bytes)
{
    ChainCBC(*m_cipher, m_state, m_position, bytes);
}

void CBCMAC::WriteResult(MutableByteSpan out)
{
    // Bytes not reached by the XOR act as the zero padding. At position 0 the last block is
    // already encrypted.
    if (m_position != 0) m_cipher->EncryptBlocks(m_state, m_state);
    CopyWhatFits(out, m_state);
    m_state.Zeroize();
    m_position = 0;
}

void CBCMAC::Clear()
{
    m_cipher->Clear();
    m_state.Zeroize();
    m_position = 0;
}

std::unique_ptr<MessageAuthenticationCode> CBCMAC::Clone() const
{
    return std::make_unique<CBCMAC>(m_cipher->Clone());
}

} // namespace ZARNBase
