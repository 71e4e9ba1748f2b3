#include "Cryptography/Cipher/DES.h"

#include "Common/Algorithms/CipherDirection.h"
#include "Cryptography/Cipher/DESTables.h"

#include <bit>

namespace ZARNBase {

namespace {

using DESTables::SP;

constexpr size_t BlockSize = 8;
constexpr size_t ScheduleWords = 32;

/// Bit positions from 1, the most significant of `inputBits` first.
template <size_t Count>
uint64_t Select(uint64_t input, unsigned inputBits, const std::array<uint8_t, Count>& positions)
{
    uint64_t output = 0;
    for (const uint8_t position : positions) output = output << 1 | (input >> (inputBits - position) & 1);
    return output;
}

uint32_t Rotate28(uint32_t half, unsigned count)
{
    return (half << count | half >> (28 - count)) & 0x0FFFFFFF;
}

/// Each round's 48-bit subkey as two words: the six bits for S1, S3, S5 and S7 in the low six bits of each byte of
/// the first word, most significant byte first, and those for S2, S4, S6 and S8 in the second.
void ScheduleOneKey(ByteSpan key, uint32_t* roundKeys)
{
    const uint64_t selected = Select(LoadBigEndian<uint64_t>(key.data()), 64, DESTables::PermutedChoice1);
    uint32_t c = static_cast<uint32_t>(selected >> 28);
    uint32_t d = static_cast<uint32_t>(selected & 0x0FFFFFFF);
    for (size_t round = 0; round < 16; ++round) {
        c = Rotate28(c, DESTables::KeyRotations[round]);
        d = Rotate28(d, DESTables::KeyRotations[round]);
        const uint64_t subkey = Select(uint64_t{c} << 28 | d, 56, DESTables::PermutedChoice2);
        const auto chunk = [subkey](unsigned box) { return static_cast<uint32_t>(subkey >> (42 - 6 * box) & 0x3F); };
        roundKeys[2 * round] = chunk(0) << 24 | chunk(2) << 16 | chunk(4) << 8 | chunk(6);
        roundKeys[2 * round + 1] = chunk(1) << 24 | chunk(3) << 16 | chunk(5) << 8 | chunk(7);
    }
}

/// Both halves are held rotated right by 3 bits, which puts the expansion E of the first, third, fifth and seventh
/// groups of six bits at the bottom of each byte; rotated left by 4 more, the others.
inline uint32_t F(uint32_t right, const uint32_t* key)
{
    const uint32_t u = right ^ key[0];
    const uint32_t t = std::rotl(right, 4) ^ key[1];
    return SP[0][u >> 24 & 0x3F] ^ SP[2][u >> 16 & 0x3F] ^ SP[4][u >> 8 & 0x3F] ^ SP[6][u & 0x3F] ^
           SP[1][t >> 24 & 0x3F] ^ SP[3][t >> 16 & 0x3F] ^ SP[5][t >> 8 & 0x3F] ^ SP[7][t & 0x3F];
}

/// Leaves the halves unswapped: the output of the cipher is (right, left).
template <CipherDirection Direction>
inline void SixteenRounds(uint32_t& left, uint32_t& right, const uint32_t* keys)
{
    if constexpr (Direction == CipherDirection::Encrypt) {
        for (size_t round = 0; round < 16; round += 2) {
            left ^= F(right, keys + 2 * round);
            right ^= F(left, keys + 2 * round + 2);
        }
    } else {
        for (size_t round = 16; round > 0; round -= 2) {
            left ^= F(right, keys + 2 * round - 2);
            right ^= F(left, keys + 2 * round - 4);
        }
    }
}

/// Exchanges the bits of `a` picked by `mask` with those of `b` `shift` places lower.
inline void SwapMove(uint32_t& a, uint32_t& b, unsigned shift, uint32_t mask)
{
    const uint32_t t = ((a >> shift) ^ b) & mask;
    b ^= t;
    a ^= t << shift;
}

/// The initial permutation IP of FIPS 46-3 as five exchanges of bit groups.
inline void InitialPermutation(const uint8_t* in, uint32_t& left, uint32_t& right)
{
    left = LoadBigEndian<uint32_t>(in);
    right = LoadBigEndian<uint32_t>(in + 4);
    SwapMove(left, right, 4, 0x0F0F0F0F);
    SwapMove(left, right, 16, 0x0000FFFF);
    SwapMove(right, left, 2, 0x33333333);
    SwapMove(right, left, 8, 0x00FF00FF);
    SwapMove(left, right, 1, 0x55555555);
    left = std::rotr(left, 3);
    right = std::rotr(right, 3);
}

/// IP^-1, the same exchanges in the opposite order.
inline void FinalPermutation(uint32_t left, uint32_t right, uint8_t* out)
{
    left = std::rotl(left, 3);
    right = std::rotl(right, 3);
    SwapMove(left, right, 1, 0x55555555);
    SwapMove(right, left, 8, 0x00FF00FF);
    SwapMove(right, left, 2, 0x33333333);
    SwapMove(left, right, 16, 0x0000FFFF);
    SwapMove(left, right, 4, 0x0F0F0F0F);
    StoreBigEndian(left, out);
    StoreBigEndian(right, out + 4);
}

template <CipherDirection Direction>
void Single(const uint32_t* keys, ByteSpan in, MutableByteSpan out)
{
    for (size_t offset = 0; offset + BlockSize <= in.size(); offset += BlockSize) {
        uint32_t left = 0;
        uint32_t right = 0;
        InitialPermutation(&in[offset], left, right);
        SixteenRounds<Direction>(left, right, keys);
        FinalPermutation(right, left, &out[offset]);
    }
}

/// The permutations between the three passes cancel out, and so do the exchanges of the halves.
template <CipherDirection Direction>
void Triple(const uint32_t* keys, ByteSpan in, MutableByteSpan out)
{
    constexpr CipherDirection Inverse =
        Direction == CipherDirection::Encrypt ? CipherDirection::Decrypt : CipherDirection::Encrypt;
    const uint32_t* first = keys + (Direction == CipherDirection::Encrypt ? 0 : 2 * ScheduleWords);
    const uint32_t* last = keys + (Direction == CipherDirection::Encrypt ? 2 * ScheduleWords : 0);
    for (size_t offset = 0; offset + BlockSize <= in.size(); offset += BlockSize) {
        uint32_t left = 0;
        uint32_t right = 0;
        InitialPermutation(&in[offset], left, right);
        SixteenRounds<Direction>(left, right, first);
        SixteenRounds<Inverse>(right, left, keys + ScheduleWords);
        SixteenRounds<Direction>(left, right, last);
        FinalPermutation(right, left, &out[offset]);
    }
}

} // namespace

DES::DES() : m_roundKeys(ScheduleWords) {}

void DES::KeySchedule(ByteSpan key)
{
    ScheduleOneKey(key, m_roundKeys.data());
}

void DES::EncryptBlocks(ByteSpan in, MutableByteSpan out) const
{
    Single<CipherDirection::Encrypt>(m_roundKeys.data(), in, out);
}

void DES::DecryptBlocks(ByteSpan in, MutableByteSpan out) const
{
    Single<CipherDirection::Decrypt>(m_roundKeys.data(), in, out);
}

TDEA::TDEA() : m_roundKeys(3 * ScheduleWords) {}

void TDEA::KeySchedule(ByteSpan key)
{
    uint32_t* const schedules = m_roundKeys.data();
    ScheduleOneKey(key.first(8), schedules);
    ScheduleOneKey(key.subspan(8, 8), schedules + ScheduleWords);
    if (key.size() == 24) {
        ScheduleOneKey(key.subspan(16, 8), schedules + 2 * ScheduleWords);
    } else {
        std::copy_n(schedules, ScheduleWords, schedules + 2 * ScheduleWords);
    }
}

void TDEA::EncryptBlocks(ByteSpan in, MutableByteSpan out) const
{
    Triple<CipherDirection::Encrypt>(m_roundKeys.data(), in, out);
}

void TDEA::DecryptBlocks(ByteSpan in, MutableByteSpan out) const
{
    Triple<CipherDirection::Decrypt>(m_roundKeys.data(), in, out);
}

} // namespace ZARNBase
