/*
 * Checks how BigInteger is written as bytes or text and read back, in binary, hexadecimal, decimal
 * and octal. One test runs many operands against OpenSSL; the others use tables of literal cases
 * for leading zeros, white space, fixed lengths and the wording of refusals. Encoded and Decoded
 * wrap the static calls so that the tables can hold plain strings. Encoding drops the sign, so a
 * decoded value is compared with the magnitude and not with the operand itself.
 */
#include "Common/BigInteger/BigInteger.h"
#include "Common/Runtime/Exceptions.h"
#include "Oracle.h"
#include "Support/Throws.h"

using namespace ZARNBase;
using namespace Oracle;

namespace {

using Base = BigInteger::Base;

std::string Encoded(const BigInteger& value, Base base)
{
    // The buffer that Encode returns ends with this statement, so the caller gets a copy of the
    // characters.
    return std::string(AsText(BigInteger::Encode(value, base)));
}

BigInteger Decoded(std::string_view text, Base base)
{
    return BigInteger::Decode(AsBytes(text), base);
}

// Takes over a string allocated by OpenSSL: it is copied and then released with OPENSSL_free, so
// the caller must not use the pointer again. The null check comes first because std::string cannot
// be built from a null pointer.
std::string Digits(char* digits)
{
    OpenSSL::Check(digits != nullptr);
    std::string text(digits);
    OPENSSL_free(digits);
    return text;
}

/// Octal digits by repeated division in OpenSSL; empty for zero.
std::string OctalDigits(const BIGNUM* number)
{
    // BN_div_word divides in place and returns the remainder, so the loop consumes a copy. For 8
    // the remainders are 0 and then 1; each is put in front, which gives "10".
    const Number rest = OpenSSL::Own(BN_dup(number));
    std::string digits;
    while (!BN_is_zero(rest.get())) digits.insert(digits.begin(), static_cast<char>('0' + BN_div_word(rest.get(), 8)));
    return digits;
}

std::string WithoutLeadingZeros(std::string text)
{
    // One digit always stays: for "0" no other digit is found, and the limit of size - 1 erases
    // nothing. "099" becomes "99".
    text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
    return text;
}

} // namespace

TEST(BigIntegerEncoding, WritesAndReadsEveryBaseAsOpenSSLDoes)
{
    for (const BigInteger& value : Operands(7)) {
        SCOPED_TRACE(Text(value));
        const BigInteger magnitude = value.Abs();
        const Number number = ToOpenSSL(magnitude);
        const size_t bits = static_cast<size_t>(BN_num_bits(number.get()));

        const SecureBuffer bytes = BigInteger::Encode(value, Base::Binary);
        EXPECT_EQ(ToHex(bytes), ToHex(OpenSSL::BytesOf(number.get())));
        EXPECT_EQ(BigInteger::Decode(bytes), magnitude);
        EXPECT_EQ(BigInteger::DecodeBuffer(bytes), magnitude);
        EXPECT_EQ(BigInteger(bytes, Base::Binary), magnitude);

        // OpenSSL writes zero as "0", while Encode gives an empty string, so zero is set apart
        // here.
        const std::string hex = magnitude.IsZero() ? "" : Digits(BN_bn2hex(number.get()));
        EXPECT_EQ(Encoded(value, Base::Hexadecimal), hex);
        // Encode writes upper case, and the decoder must take lower case as well.
        std::string lowerCase = hex;
        std::ranges::transform(lowerCase, lowerCase.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_EQ(Decoded(lowerCase, Base::Hexadecimal), magnitude);

        // The decimal size is a bound from the bits, which may leave one leading zero.
        const std::string decimal = Encoded(value, Base::Decimal);
        // 99 has 7 bits: 7 * 0.301 + 1 is 3.1, cut to 3 digits, so it is written "099". 10 has 4
        // bits, which gives 2 digits and no spare zero.
        EXPECT_EQ(decimal.size(), static_cast<size_t>(static_cast<double>(bits) * 0.30102999566 + 1.0));
        EXPECT_EQ(WithoutLeadingZeros(decimal), Digits(BN_bn2dec(number.get())));
        EXPECT_EQ(Decoded(decimal, Base::Decimal), magnitude);

        const std::string octal = Encoded(value, Base::Octal);
        // Three bits for each digit, rounded up: 8 has 4 bits and takes 2 digits, while zero takes
        // none.
        EXPECT_EQ(octal.size(), (bits + 2) / 3);
        EXPECT_EQ(octal, OctalDigits(number.get()));
        EXPECT_EQ(Decoded(octal, Base::Octal), magnitude);
    }
}

TEST(BigIntegerEncoding, WritesSmallValuesWithTheirLeadingZeros)
{
    // The bases treat length differently. Hexadecimal writes whole bytes, so the 12 bits of 0x0ABC
    // take four digits; octal has no leading zeros; decimal may have one, and is the only text
    // form that writes a digit for zero.
    const std::tuple<int64_t, Base, const char*> cases[] = {
        {255, Base::Hexadecimal, "FF"},
        {0x0ABC, Base::Hexadecimal, "0ABC"},
        {0, Base::Hexadecimal, ""},
        {0, Base::Binary, ""},
        {0, Base::Decimal, "0"},
        {9, Base::Decimal, "09"},
        {10, Base::Decimal, "10"},
        {99, Base::Decimal, "099"},
        {1000, Base::Decimal, "1000"},
        {-42, Base::Decimal, "42"},
        {8, Base::Octal, "10"},
        {7, Base::Octal, "7"},
        {0, Base::Octal, ""},
        {-8, Base::Octal, "10"},
        {-255, Base::Hexadecimal, "FF"},
    };
    for (const auto& [value, base, text] : cases) {
        // The constructor is given an unsigned magnitude and the sign is put back below: -42 is
        // built as 42, then negated, and must still encode as "42".
        const BigInteger number(static_cast<uint64_t>(value < 0 ? -value : value));
        EXPECT_EQ(Encoded(value < 0 ? -number : number, base), text) << value << " in base " << static_cast<int>(base);
    }
}

TEST(BigIntegerEncoding, EncodesToAFixedLength)
{
    // A fixed length is filled with zero bytes at the front, where they leave a big-endian value
    // unchanged.
    EXPECT_EQ(ToHex(BigInteger::EncodeFixed(0x0102, 4)), "00000102");
    EXPECT_EQ(ToHex(BigInteger::EncodeFixed(0x0102, 2)), "0102");
    EXPECT_EQ(ToHex(BigInteger::EncodeFixed(0, 3)), "000000");
    EXPECT_EQ(ToHex(BigInteger::EncodeFixed(-BigInteger(0x0102), 3)), "000102");
    // 0x0102 needs two bytes. A shorter length must be refused, since cutting the number would
    // silently yield another value.
    EXPECT_THROW_TEXT(BigInteger::EncodeFixed(0x0102, 1), EncodingError,
                      "Encoding error - N is too large to encode properly");
    EXPECT_THROW_TEXT(BigInteger::EncodeFixed(1, 0), EncodingError,
                      "Encoding error - N is too large to encode properly");
}

TEST(BigIntegerEncoding, ReadsTextWithWhiteSpaceWhereTheBaseAllowsIt)
{
    // In decimal and octal, spaces, tabs, carriage returns and line feeds may stand anywhere, and
    // text without digits reads as zero. The long octal row is a 1 followed by 21 sevens: 1 + 63
    // bits, which is exactly UINT64_MAX.
    const std::tuple<const char*, Base, uint64_t> cases[] = {
        {"12 34", Base::Decimal, 1234},
        {"\t1\r\n2 ", Base::Decimal, 12},
        {"", Base::Decimal, 0},
        {" \t\r\n", Base::Decimal, 0},
        {"0000", Base::Decimal, 0},
        {"18446744073709551615", Base::Decimal, UINT64_MAX},
        {"1777777777777777777777", Base::Octal, UINT64_MAX},
        {"7 7", Base::Octal, 077},
        {"abc", Base::Hexadecimal, 0xABC},
        {"ABC", Base::Hexadecimal, 0xABC},
        {"00ff", Base::Hexadecimal, 0xFF},
        {"", Base::Hexadecimal, 0},
        {"", Base::Binary, 0},
    };
    for (const auto& [text, base, value] : cases) EXPECT_EQ(Decoded(text, base), BigInteger(value)) << text;
    EXPECT_FALSE(Decoded("", Base::Decimal).IsNegative());
}

TEST(BigIntegerEncoding, RefusesBadTextWithItsReason)
{
    // Octal has two separate refusals: '+' gets the message for decimal input, while the digits 8
    // and 9 get the octal one. A vertical tab does not count as white space, and hexadecimal
    // allows no white space at all; its message shows a tab in escaped form.
    const std::tuple<const char*, Base, const char*> cases[] = {
        {"-5", Base::Decimal, "Invalid character in decimal input"},
        {"1a", Base::Decimal, "Invalid character in decimal input"},
        {"1\v2", Base::Decimal, "Invalid character in decimal input"},
        {"+1", Base::Octal, "Invalid character in decimal input"},
        {"19", Base::Octal, "Invalid octal string"},
        {"8", Base::Octal, "Invalid octal string"},
        {"AB CD", Base::Hexadecimal, "Hex decode - invalid hex character ' '"},
        {"AB\tCD", Base::Hexadecimal, "Hex decode - invalid hex character '\\t'"},
        {"0x12", Base::Hexadecimal, "Hex decode - invalid hex character 'x'"},
        {"-1", Base::Hexadecimal, "Hex decode - invalid hex character '-'"},
    };
    for (const auto& [text, base, reason] : cases)
        EXPECT_THROW_TEXT(Decoded(text, base), std::invalid_argument, reason) << text;
    // The constructor that takes text must refuse it with the same error as Decode.
    EXPECT_THROW_TEXT(BigInteger(AsBytes("12x"), Base::Decimal), std::invalid_argument,
                      "Invalid character in decimal input");
}

TEST(BigIntegerEncoding, RefusesUnknownBases)
{
    // Despite its name this is not Base::Binary but the bare number 2, cast to Base, which the
    // calls below must refuse as unknown. Decoding, sizing and writing each have their own
    // wording.
    const auto binary = static_cast<Base>(2);
    const BigInteger value(5);
    EXPECT_THROW_TEXT(Decoded("101", binary), std::invalid_argument, "Unknown big integer decoding method");
    EXPECT_THROW_TEXT(value.EncodedSize(binary), std::invalid_argument, "Unknown b for big integer encoding");
    EXPECT_THROW_TEXT(BigInteger::Encode(value, binary), std::invalid_argument, "Unknown b for big integer encoding");
    // The buffer has ample room for the value 5, which leaves the base as the reason for refusing.
    uint8_t out[8] = {};
    EXPECT_THROW_TEXT(BigInteger::EncodeTo(out, value, binary), std::invalid_argument,
                      "Unknown big integer encoding method");
}

TEST(BigIntegerEncoding, LoadsBigEndianBytesAndKeepsTheSign)
{
    BigInteger value = -BigInteger(7);
    // Five bytes cross a word border: the last four form word 0, and the leading 1 goes to word 1.
    const uint8_t bytes[] = {1, 2, 3, 4, 5};
    // Replaces the magnitude but not the sign, so -7 becomes -0x0102030405.
    value.BinaryDecode(bytes);
    EXPECT_EQ(value.WordAt(0), 0x02030405u);
    EXPECT_EQ(value.WordAt(1), 0x01u);
    EXPECT_TRUE(value.IsNegative());
    // Empty input is valid and clears the magnitude.
    value.BinaryDecode({});
    EXPECT_TRUE(value.IsZero());
}
