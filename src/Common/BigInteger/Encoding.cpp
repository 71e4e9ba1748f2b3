/*
 * Converts magnitudes to and from bytes and text. Hexadecimal passes through the binary form both
 * ways, while decimal and octal digits come from repeated division by a power of the radix and go
 * back by multiplying and adding. Encode sizes its buffer with EncodedSize, and EncodeTo then
 * fills exactly that many bytes.
 */
#include "Common/BigInteger/BigInteger.h"
#include "Common/BigInteger/Words.h"
#include "Common/Codecs/Charset.h"
#include "Common/Codecs/Hex.h"

namespace ZARNBase {
namespace {

using Base = BigInteger::Base;

/// Fills all of `out` with the digits of the magnitude, with zeros in front.
void EncodeDigits(MutableByteSpan out, const BigInteger& value, Base base)
{
    // As many digits at a time as a word holds: nine decimal or ten octal ones.
    const auto radix = static_cast<uint32_t>(base);
    uint32_t chunk = 1;
    size_t digitsPerChunk = 0;
    for (; chunk <= UINT32_MAX / radix; chunk *= radix) ++digitsPerChunk;

    // A copy, because each division leaves its quotient in place for the next round. In decimal,
    // 1234567890123 first yields 567890123 and then 1234.
    WordBuffer rest(value.Words());
    for (size_t end = out.size(); end > 0;) {
        uint32_t digits = WordsDivideByWord(rest, chunk);
        for (size_t i = 0; i < digitsPerChunk && end > 0; ++i, digits /= radix)
            out[--end] = static_cast<uint8_t>(DigitToChar(static_cast<uint8_t>(digits % radix)));
    }
}

BigInteger DecodeDigits(std::string_view text, Base base)
{
    const auto radix = static_cast<uint32_t>(base);
    BigInteger value;
    for (const char character : text) {
        if (IsSpace(character)) continue;
        if (!IsDigit(character)) throw std::invalid_argument("Invalid character in decimal input");
        const uint8_t digit = CharToDigit(character);
        if (digit >= radix)
            throw std::invalid_argument(base == Base::Octal ? "Invalid octal string" : "Invalid decimal string");
        // Octal 755 grows as 7, 61, 493. Text without digits leaves zero.
        value = value * radix + digit;
    }
    return value;
}

SecureBuffer DecodeHexadecimal(ByteSpan text)
{
    // Digits pair up from the right, so an odd count gets a 0 in front: ABC becomes the bytes 0A
    // BC.
    const SecureBuffer wholeBytes = Concatenate({AsBytes(text.size() % 2 == 0 ? "" : "0"), text});
    return HexDecodeString(AsText(wholeBytes), false);
}

} // namespace

BigInteger::BigInteger(ByteSpan encoding, Base base) : BigInteger(Decode(encoding, base)) {}

void BigInteger::BinaryDecode(ByteSpan bytes)
{
    GrowTo(bytes.size() / 4 + 1);
    // GrowTo does not shrink or clear the buffer, so words of the old value would otherwise mix
    // with the bytes OR-ed in below.
    m_words.Zeroize();
    // The last byte is the lowest: 01 02 03 04 05 gives the words 0x02030405 and 0x01.
    for (size_t i = 0; i < bytes.size(); ++i) m_words[i / 4] |= uint32_t{bytes[bytes.size() - 1 - i]} << 8 * (i % 4);
}

void BigInteger::BinaryEncode(MutableByteSpan out) const
{
    if (out.size() < Bytes()) throw EncodingError("N is too large to encode properly");
    // ByteAt reads zero past the top, which pads the front: 0x0102 in four bytes is 00 00 01 02.
    for (size_t i = 0; i < out.size(); ++i) out[out.size() - 1 - i] = ByteAt(i);
}

size_t BigInteger::EncodedSize(Base base) const
{
    constexpr double DecimalDigitsPerBit = 0.30102999566;
    switch (base) {
    case Base::Binary: return Bytes();
    case Base::Hexadecimal: return 2 * Bytes();
    // Worked out from the bit count alone: 64 and 100 both have 7 bits and get 3, so 64 is written
    // as 064. Zero gets 1, for its single 0.
    case Base::Decimal: return static_cast<size_t>(static_cast<double>(Bits()) * DecimalDigitsPerBit + 1.0);
    case Base::Octal: return (Bits() + 2) / 3;
    }
    throw std::invalid_argument("Unknown b for big integer encoding");
}

void BigInteger::EncodeTo(MutableByteSpan out, const BigInteger& value, Base base)
{
    const auto destination = [&] {
        ZARN_ASSERT(out.size() >= value.EncodedSize(base), "The output has room for the encoding");
        // Cut to the exact size, since BinaryEncode and EncodeDigits fill the whole span they are
        // given and would put extra zeros in front.
        return out.first(value.EncodedSize(base));
    };
    switch (base) {
    case Base::Binary: return value.BinaryEncode(destination());
    case Base::Hexadecimal: return HexEncode(destination(), Encode(value));
    case Base::Decimal:
    case Base::Octal: return EncodeDigits(destination(), value, base);
    }
    throw std::invalid_argument("Unknown big integer encoding method");
}

SecureBuffer BigInteger::Encode(const BigInteger& value, Base base)
{
    SecureBuffer encoding(value.EncodedSize(base));
    EncodeTo(encoding, value, base);
    return encoding;
}

SecureBuffer BigInteger::EncodeFixed(const BigInteger& value, size_t length)
{
    SecureBuffer encoding(length);
    value.BinaryEncode(encoding);
    return encoding;
}

BigInteger BigInteger::Decode(ByteSpan encoding, Base base)
{
    BigInteger value;
    switch (base) {
    case Base::Binary: value.BinaryDecode(encoding); return value;
    case Base::Hexadecimal: value.BinaryDecode(DecodeHexadecimal(encoding)); return value;
    case Base::Decimal:
    case Base::Octal: return DecodeDigits(AsText(encoding), base);
    }
    throw std::invalid_argument("Unknown big integer decoding method");
}

} // namespace ZARNBase
