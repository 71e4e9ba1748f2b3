/*
 * Exercises BigInteger's basic operations: building values, reading bits, bytes and words,
 * masking, comparing and changing signs. The tests over many operands take OpenSSL as the
 * reference: the Oracle helpers carry each value across, and Text brings both results into the
 * same signed hexadecimal form. The others use small literals, which pin zero, word borders and
 * refused arguments. The tests share no state, so their order does not matter.
 */
#include "Common/BigInteger/BigInteger.h"

#include "Oracle.h"
#include "Support/Throws.h"

using namespace ZARNBase;
using namespace Oracle;

namespace {

using Sign = BigInteger::Sign;

/// The bits [offset, offset + length) of a magnitude, one by one from OpenSSL.
uint32_t BitField(const BIGNUM* number, size_t offset, size_t length)
{
    uint32_t field = 0;
    // Runs from the highest bit down, so each step moves the earlier bits up: 1, 0, 1 gives 5. The
    // test comes before the decrement, so a length of 0 skips the body and the unsigned index
    // stays in range.
    for (size_t i = length; i-- > 0;)
        field = field << 1 | static_cast<uint32_t>(BN_is_bit_set(number, static_cast<int>(offset + i)));
    return field;
}

} // namespace

TEST(BigInteger, CountsBitsAndReadsThemAsOpenSSLDoes)
{
    for (const BigInteger& value : Operands(8)) {
        SCOPED_TRACE(Text(value));
        const Number number = ToOpenSSL(value);
        EXPECT_EQ(value.Bits(), static_cast<size_t>(BN_num_bits(number.get())));
        EXPECT_EQ(value.Bytes(), static_cast<size_t>(BN_num_bytes(number.get())));
        EXPECT_EQ(value.IsNonZero(), !BN_is_zero(number.get()));
        EXPECT_EQ(value.IsOdd(), BN_is_odd(number.get()) == 1);
        // Steps of 13 meet the 32-bit words at changing positions, and the 70 bits past the top
        // reach into words the value does not have, where reads must give 0.
        for (size_t bit = 0; bit < value.Bits() + 70; bit += 13) {
            EXPECT_EQ(value.GetBit(bit), BN_is_bit_set(number.get(), static_cast<int>(bit)) == 1) << bit;
            for (const size_t length : {0, 1, 8, 31, 32})
                EXPECT_EQ(value.GetSubstring(bit, length), BitField(number.get(), bit, length))
                    << bit << ", " << length;
        }
        for (const size_t kept : {0, 1, 31, 32, 33, 100, 5000}) {
            BigInteger masked = value.Abs();
            masked.MaskBits(kept);
            const Number expected = OpenSSL::Own(BN_dup(number.get()));
            BN_set_negative(expected.get(), 0);
            // BN_mask_bits reports an error for a number already shorter than the mask, so shorter
            // values skip it and must come out of MaskBits unchanged.
            if (static_cast<size_t>(BN_num_bits(expected.get())) > kept) {
                OpenSSL::Check(BN_mask_bits(expected.get(), static_cast<int>(kept)));
            }
            EXPECT_EQ(Text(masked), Text(expected.get())) << kept;
        }
    }
}

TEST(BigInteger, IsBuiltFromWordsAndPowersOfTwo)
{
    EXPECT_TRUE(BigInteger().IsZero());
    EXPECT_TRUE(BigInteger(0).IsZero());
    const BigInteger large(0x0123456789ABCDEF);
    // Word 0 is the least significant one, whatever the byte order of the machine.
    EXPECT_EQ(large.WordAt(0), 0x89ABCDEFu);
    EXPECT_EQ(large.WordAt(1), 0x01234567u);
    EXPECT_EQ(large.SigWords(), 2u);
    EXPECT_EQ(BigInteger(UINT64_MAX).Bits(), 64u);

    const Number expected = NewNumber();
    for (const size_t exponent : {0, 1, 31, 32, 100, 256, 1000}) {
        // The number is reused in each round. Without this reset the bits of earlier exponents
        // would stay: after 0 and 1 it would hold 3, not 2.
        OpenSSL::Check(BN_set_word(expected.get(), 0));
        OpenSSL::Check(BN_set_bit(expected.get(), static_cast<int>(exponent)));
        EXPECT_EQ(Text(BigInteger(BigInteger::NumberType::Power2, exponent)), Text(expected.get())) << exponent;
        BigInteger value;
        value.SetBit(exponent);
        EXPECT_EQ(Text(value), Text(expected.get())) << exponent;
    }
    EXPECT_THROW_TEXT(BigInteger(static_cast<BigInteger::NumberType>(1), 5), std::invalid_argument,
                      "Unknown big integer type");
}

TEST(BigInteger, ReadsBytesAndBitFieldsOfAValue)
{
    const BigInteger value(0x0102);
    EXPECT_EQ(value.ByteAt(0), 0x02);
    EXPECT_EQ(value.ByteAt(1), 0x01);
    // Reading beyond the value gives zero instead of failing.
    EXPECT_EQ(value.ByteAt(1000), 0x00);
    EXPECT_EQ(BigInteger(1).Bits(), 1u);
    EXPECT_EQ(BigInteger(uint64_t{1} << 32).Bits(), 33u);
    EXPECT_EQ(BigInteger(255).Bytes(), 1u);
    EXPECT_EQ(BigInteger(256).Bytes(), 2u);
    EXPECT_EQ(BigInteger().Bits(), 0u);
    EXPECT_EQ(BigInteger().Bytes(), 0u);

    // 0xABCD without its low 4 bits is 0xABC, whose low 8 bits are 0xBC.
    EXPECT_EQ(BigInteger(0xABCD).GetSubstring(4, 8), 0xBCu);
    EXPECT_EQ(BigInteger(0x1122334455667788).GetSubstring(0, 32), 0x55667788u);
    // This field crosses a word border: 0x556 comes from the top 12 bits of word 0, and 0x23344
    // from the low 20 bits of word 1.
    EXPECT_EQ(BigInteger(0x1122334455667788).GetSubstring(20, 32), 0x23344556u);
    EXPECT_EQ(BigInteger(0xABCD).GetSubstring(UINT32_MAX, 32), 0u);
    EXPECT_THROW_TEXT(BigInteger(0xABCD).GetSubstring(0, 33), std::invalid_argument,
                      "Big integer substring size too big");
}

TEST(BigInteger, ComparesSignsBeforeMagnitudes)
{
    const BigInteger minusFive = -BigInteger(5);
    EXPECT_EQ(minusFive.Compare(3), -1);
    // With false as second argument the signs are left out: 5 against 3 gives 1, although -5 is
    // below 3.
    EXPECT_EQ(minusFive.Compare(3, false), 1);
    EXPECT_EQ(minusFive.Compare(-BigInteger(3)), -1);
    EXPECT_EQ(minusFive.Compare(-BigInteger(5)), 0);
    EXPECT_EQ(minusFive.Compare(5, false), 0);
    EXPECT_TRUE(minusFive < 0);
    EXPECT_TRUE(minusFive <= minusFive);
    EXPECT_FALSE(BigInteger(3) <= minusFive);

    // Zero has one sign, however it came about.
    BigInteger zero = -BigInteger(4);
    zero.MaskBits(0);
    EXPECT_EQ(zero.GetSign(), Sign::Positive);
    EXPECT_EQ(zero.Compare(BigInteger()), 0);
    zero.SetSign(Sign::Negative);
    EXPECT_EQ(zero.GetSign(), Sign::Positive);
    zero.FlipSign();
    EXPECT_EQ(zero.GetSign(), Sign::Positive);
}

TEST(BigInteger, ChangesSignsAndSwapsValues)
{
    BigInteger a = 5;
    a.FlipSign();
    EXPECT_EQ(a, -BigInteger(5));
    EXPECT_EQ(a.Abs(), BigInteger(5));
    EXPECT_EQ(-a, BigInteger(5));
    EXPECT_EQ(a.GetSign(), Sign::Negative);
    a.SetSign(Sign::Positive);
    EXPECT_EQ(a, BigInteger(5));

    BigInteger b = BigInteger(BigInteger::NumberType::Power2, 300);
    // One value is negative and short, the other positive and ten words long, so the swap must
    // move sign and size along with the words.
    a = -a;
    a.Swap(b);
    EXPECT_EQ(a, BigInteger(BigInteger::NumberType::Power2, 300));
    EXPECT_EQ(b, -BigInteger(5));

    BigInteger grown = 7;
    // Room gained by growing must not count as part of the value, so SigWords stays at 1.
    grown.GrowTo(100);
    EXPECT_EQ(grown, BigInteger(7));
    EXPECT_EQ(grown.SigWords(), 1u);
}
