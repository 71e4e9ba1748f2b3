/*
 * Supplies the parts of MD5 that MDX leaves open: the initial state, the compression of 64-byte
 * blocks and the little-endian output. MDX does the buffering and padding, then calls Compress
 * with whole blocks and CopyOut at the end. The four state words carry the chaining value from
 * block to block.
 */
#include "Cryptography/Hash/MD5.h"

#include "Cryptography/Hash/Unrolled.h"

#include <bit>

namespace ZARNBase {

namespace {

// The sines of RFC 1321, section 3.4.
constexpr uint32_t T[64] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391};

// Rotation counts, indexed by round and then by step modulo 4.
constexpr int Shift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// The word of the block that step i of each round takes.
constexpr size_t WordIndex(size_t step)
{
    const size_t i = step % 16;
    switch (step / 16) {
    case 0: return i;
    // Step 17, for example, has i = 1 and takes word (1 + 5) % 16 = 6.
    case 1: return (1 + 5 * i) % 16;
    case 2: return (5 + 3 * i) % 16;
    default: return 7 * i % 16;
    }
}

template <size_t Round>
constexpr uint32_t Mix(uint32_t x, uint32_t y, uint32_t z)
{
    // Picks the bit of y where x has a one and that of z elsewhere, without needing the complement
    // of x.
    if constexpr (Round == 0) return z ^ (x & (y ^ z));
    if constexpr (Round == 1) return y ^ (z & (x ^ y));
    if constexpr (Round == 2) return x ^ y ^ z;
    if constexpr (Round == 3) return y ^ (x | ~z);
}

} // namespace

MD5::MD5() : MDX(64, false, true, 8)
{
    Clear();
}

void MD5::Clear()
{
    // The base resets the buffer, position and count; the state words below must be reset with
    // them, or the next message would start from the last one's chaining value.
    MDX::Clear();
    m_state[0] = 0x67452301;
    m_state[1] = 0xEFCDAB89;
    m_state[2] = 0x98BADCFE;
    m_state[3] = 0x10325476;
}

void MD5::Compress(ByteSpan blocks)
{
    SecureArray<uint32_t, 16> x;
    for (; !blocks.empty(); blocks = blocks.subspan(64)) {
        for (size_t i = 0; i < 16; ++i) x[i] = LoadLittleEndian<uint32_t>(&blocks[4 * i]);
        uint32_t v[4] = {m_state[0], m_state[1], m_state[2], m_state[3]};
        Unrolled<64>([&](auto step) {
            // Step i updates the register that step i - 1 took as its last input, as in "[DABC  1 12  2]".
            constexpr size_t i = step;
            // In step 1, a is v[3] and b is v[0], the word that step 0 has just changed.
            uint32_t& a = v[(64 - i) % 4];
            const uint32_t b = v[(65 - i) % 4];
            const uint32_t c = v[(66 - i) % 4];
            const uint32_t d = v[(67 - i) % 4];
            a = b + std::rotl(a + Mix<i / 16>(b, c, d) + x[WordIndex(i)] + T[i], Shift[i / 16][i % 4]);
        });
        // The state from before the block is added back, which is why the steps work on a copy.
        for (size_t i = 0; i < 4; ++i) m_state[i] += v[i];
    }
}

void MD5::CopyOut(MutableByteSpan out)
{
    for (size_t i = 0; i < 4; ++i) StoreLittleEndian(m_state[i], &out[4 * i]);
}

} // namespace ZARNBase
