#include "Cryptography/Cipher/AESTables.h"

#include <bit>
#include <cstddef>

namespace ZARNBase::AESTables {

namespace {

// The tables are computed from the field GF(2^8) with the polynomial x^8 + x^4 + x^3 + x + 1, as FIPS 197 defines
// them, so that no entry can be mistyped.

constexpr uint8_t Times2(uint8_t x) noexcept
{
    return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) != 0 ? 0x1B : 0));
}

constexpr uint8_t Multiply(uint8_t x, uint8_t y) noexcept
{
    uint8_t product = 0;
    for (; y != 0; y = static_cast<uint8_t>(y >> 1), x = Times2(x)) {
        if ((y & 1) != 0) product ^= x;
    }
    return product;
}

/// The multiplicative inverse, with 0 for 0, through the powers of the generator 3.
constexpr ByteTable MakeInverses() noexcept
{
    std::array<uint8_t, 255> power{};
    std::array<uint8_t, 256> logarithm{};
    uint8_t x = 1;
    for (unsigned i = 0; i < 255; ++i, x = static_cast<uint8_t>(x ^ Times2(x))) {
        power[i] = x;
        logarithm[x] = static_cast<uint8_t>(i);
    }
    ByteTable inverse{};
    for (unsigned y = 1; y < 256; ++y) inverse[y] = power[(255 - logarithm[y]) % 255];
    return inverse;
}

constexpr ByteTable MakeSBox() noexcept
{
    const ByteTable inverse = MakeInverses();
    ByteTable box{};
    for (unsigned x = 0; x < 256; ++x) {
        const uint8_t b = inverse[x];
        box[x] = static_cast<uint8_t>(b ^ std::rotl(b, 1) ^ std::rotl(b, 2) ^ std::rotl(b, 3) ^ std::rotl(b, 4) ^ 0x63);
    }
    return box;
}

constexpr ByteTable MakeInverse(const ByteTable& box) noexcept
{
    ByteTable inverse{};
    for (unsigned x = 0; x < 256; ++x) inverse[box[x]] = static_cast<uint8_t>(x);
    return inverse;
}

constexpr uint32_t Column(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) noexcept
{
    return uint32_t{b0} << 24 | uint32_t{b1} << 16 | uint32_t{b2} << 8 | b3;
}

/// `matrixColumn` is the first column of the circulant matrix of MixColumns or InvMixColumns.
constexpr RoundTables MakeRoundTables(const ByteTable& box, const std::array<uint8_t, 4>& matrixColumn) noexcept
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
constexpr ByteTable InverseBox = MakeInverse(ForwardBox);

static_assert(ForwardBox[0x00] == 0x63 && ForwardBox[0x01] == 0x7C && ForwardBox[0x53] == 0xED &&
              ForwardBox[0xFF] == 0x16);

} // namespace

alignas(64) constinit const ByteTable SBox = ForwardBox;
alignas(64) constinit const ByteTable InverseSBox = InverseBox;
alignas(64) constinit const RoundTables Encryption = MakeRoundTables(ForwardBox, {2, 1, 1, 3});
alignas(64) constinit const RoundTables Decryption = MakeRoundTables(InverseBox, {14, 9, 13, 11});

} // namespace ZARNBase::AESTables
