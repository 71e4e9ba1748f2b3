/*
 * Supplies the initial state, block compression and big-endian output of SHA-1, while MDX does the
 * buffering, padding and length field. Compress works on a copy of the five state words and adds
 * it back after each block.
 */
#include "Cryptography/Hash/SHA1.h"

#include "Cryptography/Hash/Unrolled.h"

#include <bit>

namespace ZARNBase {

SHA1::SHA1() : MDX(64, true, true, 8)
{
    Clear();
}

void SHA1::Clear()
{
    MDX::Clear();
    m_state[0] = 0x67452301;
    m_state[1] = 0xEFCDAB89;
    m_state[2] = 0x98BADCFE;
    m_state[3] = 0x10325476;
    m_state[4] = 0xC3D2E1F0;
}

void SHA1::Compress(ByteSpan blocks)
{
    // The last 16 words of the schedule.
    SecureArray<uint32_t, 16> w;
    for (; !blocks.empty(); blocks = blocks.subspan(64)) {
        uint32_t v[5] = {m_state[0], m_state[1], m_state[2], m_state[3], m_state[4]};
        Unrolled<80>([&](auto step) {
            // Rather than move the five variables down, step i renames them.
            constexpr size_t i = step;
            // In step 1, a is v[4], which step 0 updated as its e, and b is v[0], which was the a
            // of step 0.
            const uint32_t a = v[(80 - i) % 5];
            uint32_t& b = v[(81 - i) % 5];
            const uint32_t c = v[(82 - i) % 5];
            const uint32_t d = v[(83 - i) % 5];
            uint32_t& e = v[(84 - i) % 5];
            if constexpr (i < 16) {
                w[i] = LoadBigEndian<uint32_t>(&blocks[4 * i]);
            } else {
                // The slot still holds the word from 16 steps ago: step 16 combines words 13, 8, 2
                // and 0, then overwrites word 0.
                w[i % 16] = std::rotl(w[(i - 3) % 16] ^ w[(i - 8) % 16] ^ w[(i - 14) % 16] ^ w[i % 16], 1);
            }
            if constexpr (i < 20) {
                e += (d ^ (b & (c ^ d))) + 0x5A827999;
            } else if constexpr (i < 40) {
                e += (b ^ c ^ d) + 0x6ED9EBA1;
            } else if constexpr (i < 60) {
                e += ((b & c) | (d & (b | c))) + 0x8F1BBCDC;
            } else {
                e += (b ^ c ^ d) + 0xCA62C1D6;
            }
            e += std::rotl(a, 5) + w[i % 16];
            // The rotation must wait until the round function has read the old b.
            b = std::rotl(b, 30);
        });
        for (size_t i = 0; i < 5; ++i) m_state[i] += v[i];
    }
}

void SHA1::CopyOut(MutableByteSpan out)
{
    for (size_t i = 0; i < 5; ++i) StoreBigEndian(m_state[i], &out[4 * i]);
}

} // namespace ZARNBase
