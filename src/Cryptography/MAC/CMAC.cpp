/*
 * Computes CMAC by holding back the last block until the message ends, since only then is it known
 * which subkey it takes. KeySchedule derives both subkeys from the encrypted zero block; Update
 * chains the blocks before the last, and WriteResult finishes that one and resets the message
 * state but keeps the key.
 */
#include "Cryptography/MAC/CMAC.h"

namespace ZARNBase {

namespace {

// The low byte of the reduction polynomial of GF(2^b), SP 800-38B section 5.3.
uint8_t Polynomial(const BlockCipher& cipher)
{
    switch (cipher.BlockSize()) {
    case 8: return 0x1B;
    case 16: return 0x87;
    default: throw std::invalid_argument("Can't use the cipher " + cipher.Name() + " in CMAC");
    }
}

/// out = x times 2 in GF(2^b), the block read as a big-endian number.
void Double(MutableByteSpan out, ByteSpan x, uint8_t polynomial)
{
    // Read before the loop, which overwrites x[0] when out is x, as for the first subkey. For the
    // eight bytes 80 00 ... 00 the shift leaves zero, the carry is 1 and the result is 00 ... 00
    // 1B.
    const uint8_t carry = static_cast<uint8_t>(x[0] >> 7);
    for (size_t i = 0; i + 1 < x.size(); ++i) out[i] = static_cast<uint8_t>(x[i] << 1 | x[i + 1] >> 7);
    // Without a branch: the subkeys are secret.
    out[x.size() - 1] = static_cast<uint8_t>(x[x.size() - 1] << 1 ^ (polynomial & -carry));
}

} // namespace

CMAC::CMAC(std::unique_ptr<BlockCipher> cipher) : m_polynomial(Polynomial(*cipher))
{
    const size_t blockSize = cipher->BlockSize();
    m_buffer.Resize(blockSize);
    m_state.Resize(blockSize);
    m_k1.Resize(blockSize);
    m_k2.Resize(blockSize);
    m_cipher = std::move(cipher);
}

void CMAC::KeySchedule(ByteSpan key)
{
    // Must come first: it clears the cipher too, and leaves m_k1 as the zero block that is
    // encrypted below.
    Clear();
    m_cipher->SetKey(key);
    m_cipher->EncryptBlocks(m_k1, m_k1);
    Double(m_k1, m_k1, m_polynomial);
    Double(m_k2, m_k1, m_polynomial);
}

void CMAC::Update(ByteSpan bytes)
{
    const size_t blockSize = m_buffer.size();
    const ByteSpan head = TakeFront(bytes, blockSize - m_position);
    m_buffer.CopyAt(m_position, head);
    m_position += head.size();
    if (bytes.empty()) return;
    XorBuffers(m_state, m_buffer);
    m_cipher->EncryptBlocks(m_state, m_state);
    // Strictly greater, so that the buffer always gets the last 1 to blockSize bytes. With an
    // empty buffer and 16-byte blocks, 40 bytes encrypt two blocks and keep 8, while 32 bytes
    // encrypt one and keep 16.
    while (bytes.size() > blockSize) {
        XorBuffers(m_state, TakeFront(bytes, blockSize));
        m_cipher->EncryptBlocks(m_state, m_state);
    }
    m_buffer.CopyFrom(bytes);
    m_position = bytes.size();
}

void CMAC::WriteResult(MutableByteSpan out)
{
    // Beyond m_position the buffer may still hold bytes of an earlier block, which must not count
    // again.
    XorBuffers(m_state, m_buffer.Span().first(m_position));
    if (m_position == m_buffer.size()) {
        XorBuffers(m_state, m_k1);
    } else {
        // The padding is a single 1 bit and then zeros, so one byte changes. An empty message
        // comes here with position 0.
        m_state[m_position] ^= 0x80;
        XorBuffers(m_state, m_k2);
    }
    m_cipher->EncryptBlocks(m_state, out);
    m_state.Zeroize();
    m_buffer.Zeroize();
    m_position = 0;
}

void CMAC::Clear()
{
    m_cipher->Clear();
    m_buffer.Zeroize();
    m_state.Zeroize();
    m_k1.Zeroize();
    m_k2.Zeroize();
    m_position = 0;
}

std::unique_ptr<MessageAuthenticationCode> CMAC::Clone() const
{
    return std::make_unique<CMAC>(m_cipher->Clone());
}

} // namespace ZARNBase
