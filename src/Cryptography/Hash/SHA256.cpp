/*
 * Implements SHA-224 and SHA-256 with one shared compression function. Each subclass only hands
 * its initial value to SHA256Family, whose Clear loads it into the state. MDX buffers and pads the
 * message, passes whole 64-byte blocks to Compress and collects the digest through CopyOut, which
 * uses OutputLength() to decide how many state words to write.
 */
#include "Cryptography/Hash/SHA256.h"

#include "Cryptography/Hash/Unrolled.h"

#include <bit>

namespace ZARNBase {

namespace {

// Both initial values have static storage, since SHA256Family keeps a reference to the array
// rather than a copy.
constexpr std::array<uint32_t, 8> SHA224InitialValue = {0xC1059ED8, 0x367CD507, 0x3070DD17, 0xF70E5939,
                                                        0xFFC00B31, 0x68581511, 0x64F98FA7, 0xBEFA4FA4};

constexpr std::array<uint32_t, 8> SHA256InitialValue = {0x6A09E667, 0xBB67AE85, 0x3C6EF372, 0xA54FF53A,
                                                        0x510E527F, 0x9B05688C, 0x1F83D9AB, 0x5BE0CD19};

constexpr uint32_t K[64] = {
    0x428A2F98, 0x71374491, 0xB5C0FBCF, 0xE9B5DBA5, 0x3956C25B, 0x59F111F1, 0x923F82A4, 0xAB1C5ED5,
    0xD807AA98, 0x12835B01, 0x243185BE, 0x550C7DC3, 0x72BE5D74, 0x80DEB1FE, 0x9BDC06A7, 0xC19BF174,
    0xE49B69C1, 0xEFBE4786, 0x0FC19DC6, 0x240CA1CC, 0x2DE92C6F, 0x4A7484AA, 0x5CB0A9DC, 0x76F988DA,
    0x983E5152, 0xA831C66D, 0xB00327C8, 0xBF597FC7, 0xC6E00BF3, 0xD5A79147, 0x06CA6351, 0x14292967,
    0x27B70A85, 0x2E1B2138, 0x4D2C6DFC, 0x53380D13, 0x650A7354, 0x766A0ABB, 0x81C2C92E, 0x92722C85,
    0xA2BFE8A1, 0xA81A664B, 0xC24B8B70, 0xC76C51A3, 0xD192E819, 0xD6990624, 0xF40E3585, 0x106AA070,
    0x19A4C116, 0x1E376C08, 0x2748774C, 0x34B0BCB5, 0x391C0CB3, 0x4ED8AA4A, 0x5B9CCA4F, 0x682E6FF3,
    0x748F82EE, 0x78A5636F, 0x84C87814, 0x8CC70208, 0x90BEFFFA, 0xA4506CEB, 0xBEF9A3F7, 0xC67178F2};

constexpr uint32_t BigSigma0(uint32_t x)
{
    return std::rotr(x, 2) ^ std::rotr(x, 13) ^ std::rotr(x, 22);
}

constexpr uint32_t BigSigma1(uint32_t x)
{
    return std::rotr(x, 6) ^ std::rotr(x, 11) ^ std::rotr(x, 25);
}

constexpr uint32_t SmallSigma0(uint32_t x)
{
    // The last term is a shift, not a rotation, so zeros enter its top three bits.
    return std::rotr(x, 7) ^ std::rotr(x, 18) ^ (x >> 3);
}

constexpr uint32_t SmallSigma1(uint32_t x)
{
    return std::rotr(x, 17) ^ std::rotr(x, 19) ^ (x >> 10);
}

} // namespace

SHA256Family::SHA256Family(const std::array<uint32_t, 8>& initialValue)
    : MDX(64, true, true, 8), m_initialValue(initialValue)
{
    // Has to run after m_initialValue is bound, because Clear copies from it.
    Clear();
}

SHA224::SHA224() : SHA256Family(SHA224InitialValue) {}

SHA256::SHA256() : SHA256Family(SHA256InitialValue) {}

void SHA256Family::Clear()
{
    MDX::Clear();
    std::ranges::copy(m_initialValue, m_state.begin());
}

void SHA256Family::Compress(ByteSpan blocks)
{
    // The last 16 words of the schedule.
    SecureArray<uint32_t, 16> w;
    for (; !blocks.empty(); blocks = blocks.subspan(64)) {
        uint32_t v[8];
        std::ranges::copy(m_state, v);
        Unrolled<64>([&](auto step) {
            // Rather than move the eight variables down, round i renames them.
            constexpr size_t i = step;
            // In round 1, a is v[7] and e is v[3], the two words that round 0 wrote as its h and
            // d.
            const uint32_t a = v[(64 - i) % 8];
            const uint32_t b = v[(65 - i) % 8];
            const uint32_t c = v[(66 - i) % 8];
            uint32_t& d = v[(67 - i) % 8];
            const uint32_t e = v[(68 - i) % 8];
            const uint32_t f = v[(69 - i) % 8];
            const uint32_t g = v[(70 - i) % 8];
            uint32_t& h = v[(71 - i) % 8];
            if constexpr (i < 16) {
                w[i] = LoadBigEndian<uint32_t>(&blocks[4 * i]);
            } else {
                // The slot still holds the word from 16 rounds ago, hence the addition in place:
                // round 16 adds to word 0 the terms from words 14, 9 and 1.
                w[i % 16] += SmallSigma1(w[(i - 2) % 16]) + w[(i - 7) % 16] + SmallSigma0(w[(i - 15) % 16]);
            }
            // The old h is last needed here, so its slot is free to take the next round's a. The
            // term in e, f and g picks f where e has a one bit and g elsewhere.
            const uint32_t t1 = h + BigSigma1(e) + (g ^ (e & (f ^ g))) + K[i] + w[i % 16];
            d += t1;
            h = t1 + BigSigma0(a) + ((a & b) | (c & (a | b)));
        });
        for (size_t i = 0; i < 8; ++i) m_state[i] += v[i];
    }
}

void SHA256Family::CopyOut(MutableByteSpan out)
{
    // For SHA-224 this writes 28 / 4 = 7 words and drops the eighth; SHA-256 writes all 8.
    for (size_t i = 0; i < OutputLength() / 4; ++i) StoreBigEndian(m_state[i], &out[4 * i]);
}

} // namespace ZARNBase
