#include "Common/Codecs/Base64.h"

#include "Common/Codecs/Charset.h"

namespace ZARNBase {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char PadCharacter = '=';
constexpr uint8_t NotInAlphabet = 0x80;

constexpr auto SextetOf = [] {
    std::array<uint8_t, 256> table{};
    table.fill(NotInAlphabet);
    for (size_t value = 0; value < Alphabet.size(); ++value)
        table[static_cast<uint8_t>(Alphabet[value])] = static_cast<uint8_t>(value);
    return table;
}();

/// Four characters for one to three bytes.
void EncodeGroup(MutableByteSpan out, ByteSpan group)
{
    uint32_t bits = 0;
    for (size_t i = 0; i < group.size(); ++i) bits |= uint32_t{group[i]} << (16 - 8 * i);
    for (size_t i = 0; i < 4; ++i) out[i] = i <= group.size() ? Alphabet[(bits >> (18 - 6 * i)) & 0x3F] : PadCharacter;
}

/// The bytes of one to four sextets, and their number. A lone sextet still gives a byte.
size_t DecodeGroup(MutableByteSpan out, ByteSpan group)
{
    uint32_t bits = 0;
    for (size_t i = 0; i < group.size(); ++i) bits |= uint32_t{group[i]} << (18 - 6 * i);
    const size_t count = std::max<size_t>(group.size() - 1, 1);
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>(bits >> (16 - 8 * i));
    return count;
}

} // namespace

size_t Base64EncodeBlock(MutableByteSpan out, ByteSpan bytes, size_t& consumed, bool isFinal)
{
    if (!isFinal) bytes = bytes.first(bytes.size() - bytes.size() % 3);
    ZARN_ASSERT((bytes.size() + 2) / 3 <= out.size() / 4, "Output buffer is too short");
    consumed = bytes.size();
    size_t written = 0;
    for (; !bytes.empty(); written += 4) EncodeGroup(out.subspan(written), TakeFront(bytes, 3));
    return written;
}

std::string Base64Encode(ByteSpan bytes)
{
    SecureBuffer text((bytes.size() + 2) / 3 * 4);
    size_t consumed = 0;
    Base64EncodeBlock(text, bytes, consumed, true);
    return std::string(AsText(text));
}

Base64Encoder::Base64Encoder(bool breakLines, size_t lineLength, bool trailingNewline)
    : TextEncoder(breakLines ? lineLength : 0), m_trailingNewline(breakLines && trailingNewline)
{
}

void Base64Encoder::Write(ByteSpan bytes)
{
    while (!bytes.empty()) {
        const size_t count = CopyWhatFits(MutableByteSpan(m_block).subspan(m_position), bytes);
        bytes = bytes.subspan(count);
        m_position += count;
        if (m_position == m_block.size()) EncodeAndSend();
    }
}

void Base64Encoder::EndMessage()
{
    EncodeAndSend();
    EndLine(m_trailingNewline);
}

void Base64Encoder::EncodeAndSend()
{
    // A full block is whole groups, so only the end of a message is ever padded.
    size_t consumed = 0;
    const size_t length = Base64EncodeBlock(m_text, {m_block.data(), std::exchange(m_position, 0)}, consumed, true);
    SendLines({m_text.data(), length});
}

void Base64Decoder::Write(ByteSpan text)
{
    for (const uint8_t character : text) {
        if (SextetOf[character] == NotInAlphabet) {
            HandleBadChar(static_cast<char>(character));
            continue;
        }
        m_sextets[m_position++] = SextetOf[character];
        if (m_position == m_sextets.size()) DecodeAndSend();
    }
}

void Base64Decoder::HandleBadChar(char character) const
{
    if (character == PadCharacter || m_checking == DecoderChecking::None) return;
    if (m_checking == DecoderChecking::IgnoreWhitespace && IsSpace(character)) return;
    throw DecodingError(std::string("Invalid Base64 character '") + character + "'");
}

void Base64Decoder::DecodeAndSend()
{
    ByteSpan sextets(m_sextets.data(), std::exchange(m_position, 0));
    size_t length = 0;
    while (!sextets.empty()) length += DecodeGroup(MutableByteSpan(m_bytes).subspan(length), TakeFront(sextets, 4));
    Send({m_bytes.data(), length});
}

} // namespace ZARNBase
