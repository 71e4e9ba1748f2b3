#include "Cryptography/Hash/GOST34311.h"

#include <algorithm>

namespace ZARNBase {

namespace {

// All 256-bit values are little-endian byte strings: byte 0 is the least significant, as in RFC 5831.

// C3 of RFC 5831, section 6.1.1; C2 and C4 are zero.
constexpr uint8_t C3[32] = {0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0xFF,
                            0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x00,
                            0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF};

using Words = SecureArray<uint16_t, 16>;

// A(y4 | y3 | y2 | y1) = (y1 ^ y2) | y4 | y3 | y2, in 64-bit parts.
void TransformA(uint8_t* y)
{
    SecureArray<uint8_t, 8> low;
    for (size_t i = 0; i < 8; ++i) low[i] = y[i] ^ y[8 + i];
    std::copy_n(y + 8, 24, y);
    std::ranges::copy(low, y + 24);
}

// P moves byte 8i + k of its input to byte i + 4k, for i from 0 to 3 and k from 0 to 7.
void TransformP(const uint8_t* w, uint8_t* key)
{
    for (size_t i = 0; i < 4; ++i) {
        for (size_t k = 0; k < 8; ++k) key[i + 4 * k] = w[8 * i + k];
    }
}

// The shift register psi over 16-bit words, `times` over.
void Psi(Words& y, int times)
{
    for (int i = 0; i < times; ++i) {
        const uint16_t feedback = static_cast<uint16_t>(y[0] ^ y[1] ^ y[2] ^ y[3] ^ y[12] ^ y[15]);
        std::copy(y.begin() + 1, y.end(), y.begin());
        y[15] = feedback;
    }
}

Words ToWords(const uint8_t* bytes)
{
    Words words;
    for (size_t i = 0; i < 16; ++i) words[i] = LoadLittleEndian<uint16_t>(bytes + 2 * i);
    return words;
}

void XorWords(Words& y, const uint8_t* bytes)
{
    for (size_t i = 0; i < 16; ++i) y[i] ^= LoadLittleEndian<uint16_t>(bytes + 2 * i);
}

} // namespace

GOST34311::GOST34311(const std::string& sboxName) : m_cipher(GOST28147SBox(sboxName)), m_sboxName(sboxName) {}

void GOST34311::Compress(const Block& hash, ByteSpan block, Block& result)
{
    Block u = hash;
    Block v;
    std::copy_n(block.begin(), BlockSize, v.begin());
    Block w;
    Block key;
    Block s;
    for (size_t j = 0; j < 4; ++j) {
        if (j != 0) {
            TransformA(u.data());
            if (j == 2) {
                for (size_t i = 0; i < BlockSize; ++i) u[i] ^= C3[i];
            }
            TransformA(v.data());
            TransformA(v.data());
        }
        for (size_t i = 0; i < BlockSize; ++i) w[i] = u[i] ^ v[i];
        TransformP(w.data(), key.data());
        m_cipher.SetKey(key);
        m_cipher.EncryptBlocks(ByteSpan(hash).subspan(8 * j, 8), MutableByteSpan(s).subspan(8 * j, 8));
    }
    // psi^61(H ^ psi(M ^ psi^12(S)))
    Words y = ToWords(s.data());
    Psi(y, 12);
    XorWords(y, block.data());
    Psi(y, 1);
    XorWords(y, hash.data());
    Psi(y, 61);
    for (size_t i = 0; i < 16; ++i) StoreLittleEndian(y[i], result.data() + 2 * i);
}

void GOST34311::Step(ByteSpan blocks)
{
    for (; !blocks.empty(); blocks = blocks.subspan(BlockSize)) {
        unsigned carry = 0;
        for (size_t i = 0; i < BlockSize; ++i) {
            carry += unsigned{m_sum[i]} + blocks[i];
            m_sum[i] = static_cast<uint8_t>(carry);
            carry >>= 8;
        }
        Compress(m_hash, blocks.first(BlockSize), m_hash);
    }
}

void GOST34311::Update(ByteSpan bytes)
{
    m_count += bytes.size();
    if (m_position != 0) {
        const ByteSpan head = TakeFront(bytes, BlockSize - m_position);
        std::ranges::copy(head, m_block.begin() + m_position);
        m_position += head.size();
        if (m_position < BlockSize) return;
        Step(m_block);
        m_position = 0;
    }
    const size_t whole = bytes.size() - bytes.size() % BlockSize;
    Step(bytes.first(whole));
    std::ranges::copy(bytes.subspan(whole), m_block.begin());
    m_position = bytes.size() - whole;
}

void GOST34311::WriteResult(MutableByteSpan out)
{
    if (m_position != 0) {
        std::fill(m_block.begin() + m_position, m_block.end(), 0);
        Step(m_block);
    }
    // The length in bits, then the control sum without it.
    Block length;
    StoreLittleEndian(m_count * 8, length.data());
    const Block sum = m_sum;
    Step(length);
    Compress(m_hash, sum, m_hash);
    std::ranges::copy(m_hash, out.begin());
    Clear();
}

void GOST34311::Clear()
{
    m_cipher.Clear();
    m_block.Zeroize();
    m_sum.Zeroize();
    m_hash.Zeroize();
    m_position = 0;
    m_count = 0;
}

} // namespace ZARNBase
