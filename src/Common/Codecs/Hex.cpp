#include "Common/Codecs/Hex.h"

namespace ZARNBase {

namespace {

constexpr std::string_view UpperDigits = "0123456789ABCDEF";
constexpr std::string_view LowerDigits = "0123456789abcdef";
constexpr uint8_t Whitespace = 0x80;
constexpr uint8_t Invalid = 0xFF;

constexpr auto NibbleOf = [] {
    std::array<uint8_t, 256> table{};
    table.fill(Invalid);
    for (uint8_t value = 0; value < 16; ++value) table[UpperDigits[value]] = table[LowerDigits[value]] = value;
    table['\t'] = table['\n'] = table[' '] = Whitespace;
    return table;
}();

[[noreturn]] void ThrowInvalidCharacter(char character)
{
    const std::string shown = character == '\t' ? "\\t" : character == '\n' ? "\\n" : std::string(1, character);
    throw std::invalid_argument("Hex decode - invalid hex character '" + shown + "'");
}

} // namespace

void HexEncode(MutableByteSpan out, ByteSpan bytes, bool upperCase)
{
    ZARN_ASSERT(bytes.size() <= out.size() / 2, "Output buffer is too short");
    const std::string_view digits = upperCase ? UpperDigits : LowerDigits;
    for (size_t i = 0; i < bytes.size(); ++i) {
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 0x0F];
    }
}

std::string HexEncodeBytes(ByteSpan bytes, bool upperCase)
{
    SecureBuffer text(2 * bytes.size());
    HexEncode(text, bytes, upperCase);
    return std::string(AsText(text));
}

size_t HexDecodeInto(MutableByteSpan out, std::string_view text, size_t& consumed, bool ignoreWhitespace)
{
    ZARN_ASSERT(text.size() / 2 <= out.size(), "Output buffer is too short");
    std::fill_n(out.begin(), text.size() / 2, uint8_t{0});
    size_t written = 0;
    constexpr int NoNibble = -1;
    int highNibble = NoNibble;
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t nibble = NibbleOf[static_cast<uint8_t>(text[i])];
        if (nibble == Whitespace && ignoreWhitespace) continue;
        if (nibble > 0x0F) ThrowInvalidCharacter(text[i]);
        if (highNibble != NoNibble) {
            out[written++] = static_cast<uint8_t>(highNibble << 4 | nibble);
            highNibble = NoNibble;
        } else {
            highNibble = nibble;
            consumed = i;
        }
    }
    if (highNibble == NoNibble) consumed = text.size();
    return written;
}

size_t HexDecodeStringInto(MutableByteSpan out, std::string_view text, bool ignoreWhitespace)
{
    size_t consumed = 0;
    const size_t written = HexDecodeInto(out, text, consumed, ignoreWhitespace);
    if (consumed != text.size()) throw std::invalid_argument("Hex decode - input did not have full bytes");
    return written;
}

SecureBuffer HexDecodeString(std::string_view text, bool ignoreWhitespace)
{
    SecureBuffer bytes(text.size() / 2);
    bytes.Resize(HexDecodeStringInto(bytes, text, ignoreWhitespace));
    return bytes;
}

HexEncoder::HexEncoder(bool breakLines, size_t lineLength, HexCase hexCase)
    : TextEncoder(breakLines ? lineLength : 0), m_case(hexCase)
{
}

void HexEncoder::Write(ByteSpan bytes)
{
    while (!bytes.empty()) {
        const ByteSpan piece = TakeFront(bytes, m_text.size() / 2);
        HexEncode(m_text, piece, m_case == HexCase::Uppercase);
        SendLines({m_text.data(), 2 * piece.size()});
    }
}

void HexDecoder::Write(ByteSpan text)
{
    while (!text.empty()) {
        const size_t count = CopyWhatFits(MutableByteSpan(m_text).subspan(m_position), text);
        text = text.subspan(count);
        const std::string_view block = AsText({m_text.data(), m_position + count});

        size_t consumed = 0;
        const size_t length = HexDecodeInto(m_bytes, block, consumed, m_checking != DecoderChecking::Full);
        // Only an odd digit is kept: the white space after it could fill the block for good.
        m_position = consumed < block.size() ? 1 : 0;
        if (m_position != 0) m_text[0] = m_text[consumed];
        Send({m_bytes.data(), length});
    }
}

void HexDecoder::EndMessage()
{
    if (std::exchange(m_position, 0) != 0) throw std::invalid_argument("Input not full bytes in hex decode");
}

} // namespace ZARNBase
