#include "Cryptography/Cipher/AESTables.h"

#include <bit>
#include <cstddef>

namespace ZARNBase::AESTables {

namespace {

// The tables are computed from the field GF(2^8) with the polynomial x^8 + x^4 + x^3 + x + 1, as FIPS 197 defines
// them, so that no entry can be mistyped.

constexpr uint8_t Times2(uint8_t x)
{
    return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) != 0 ? 0x1B : 0));
}

constexpr uint8_t Multiply(uint8_t x, uint8_t y)
{
    uint8_t product = 0;
    for (; y != 0; y = static_cast<uint8_t>(y >> 1), x = Times2(x)) {
        if ((y & 1) != 0) product ^= x;
    }
    return product;
}

/// x^254, which is the inverse of x and maps 0 to 0.
constexpr uint8_t Inverse(uint8_t x)
{
    uint8_t power = 1;
    for (int i = 0; i < 254; ++i) power = Multiply(power, x);
    return power;
}

constexpr ByteTable MakeSBox()
{
    ByteTable box{};
    for (unsigned x = 0; x < 256; ++x) {
        const uint8_t b = Inverse(static_cast<uint8_t>(x));
        box[x] = static_cast<uint8_t>(b ^ std::rotl(b, 1) ^ std::rotl(b, 2) ^ std::rotl(b, 3) ^ std::rotl(b, 4) ^ 0x63);
    }
    return box;
}

constexpr ByteTable MakeInverse(const ByteTable& box)
{
    ByteTable inverse{};
    for (unsigned x = 0; x < 256; ++x) inverse[box[x]] = static_cast<uint8_t>(x);
    return inverse;
}

constexpr uint32_t Column(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3)
{
    return uint32_t{b0} << 24 | uint32_t{b1} << 16 | uint32_t{b2} << 8 | b3;
}

/// `matrixColumn` is the first column of the circulant matrix of MixColumns or InvMixColumns.
constexpr RoundTables MakeRoundTables(const ByteTable& box, const std::array<uint8_t, 4>& matrixColumn)
{
    RoundTables tables{};
    for (unsigned x = 0; x < 256; ++x) {
        const uint8_t s = box[x];
        tables[0][x] = Column(Multiply(s, matrixColumn[0]), Multiply(s, matrixColumn[1]), Multiply(s, matrixColumn[2]),
                              Multiply(s, matrixColumn[3]));
        for (std::size_t row = 1; row < 4; ++row) tables[row][x] = std::rotr(tables[row - 1][x], 8);
    }
    return tables;
}

constexpr ByteTable ForwardBox = MakeSBox();

// FIPS 197, figure 7.
static_assert(ForwardBox[0x00] == 0x63 && ForwardBox[0x01] == 0x7C && ForwardBox[0x53] == 0xED &&
              ForwardBox[0xFF] == 0x16);

} // namespace

alignas(64) constinit const ByteTable SBox = ForwardBox;
alignas(64) constinit const ByteTable InverseSBox = MakeInverse(ForwardBox);
alignas(64) constinit const RoundTables Encryption = MakeRoundTables(ForwardBox, {2, 1, 1, 3});
alignas(64) constinit const RoundTables Decryption = MakeRoundTables(MakeInverse(ForwardBox), {14, 9, 13, 11});

} // namespace ZARNBase::AESTables
