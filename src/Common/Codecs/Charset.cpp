#include "Common/Codecs/Charset.h"

#include "Common/Runtime/Bytes.h"
#include "Common/Runtime/Exceptions.h"
#include "Common/Runtime/Text.h"

namespace ZARNBase {

std::string Transcode(std::string_view text, Charset to, Charset from)
{
    if (to == Charset::Local) to = Charset::Latin1;
    if (from == Charset::Local) from = Charset::Latin1;

    if (to == from) return std::string(text);
    if (from == Charset::Latin1 && to == Charset::UTF8) return Latin1ToUTF8(text);
    if (from == Charset::Latin1 && to == Charset::UCS2) return Latin1ToUCS2(text);
    if (from == Charset::UTF8 && to == Charset::Latin1) return UTF8ToLatin1(text);
    if (from == Charset::UCS2 && to == Charset::Latin1) return UCS2ToLatin1(text);
    throw std::invalid_argument(Join({"Unknown transcoding operation from ", ToString(static_cast<uint32_t>(from)),
                                      " to ", ToString(static_cast<uint32_t>(to))}));
}

std::string Latin1ToUTF8(std::string_view text)
{
    std::string utf8;
    for (const uint8_t byte : AsBytes(text)) {
        if (byte < 0x80) {
            utf8 += static_cast<char>(byte);
        } else {
            utf8 += static_cast<char>(0xC0 | byte >> 6);
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

std::string Latin1ToUCS2(std::string_view text)
{
    std::string ucs2(2 * text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i) ucs2[2 * i + 1] = text[i];
    return ucs2;
}

std::string UTF8ToLatin1(std::string_view text)
{
    const ByteSpan bytes = AsBytes(text);
    std::string latin1;
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned character = bytes[i];
        if (character >= 0x80) {
            if (character < 0xC0 || character > 0xC3) throw DecodingError("UTF-8 - unicode chars not in latin1 used");
            if (++i == bytes.size()) throw DecodingError("UTF-8 - sequence truncated");
            character = (character & 0x03) << 6 | (bytes[i] & 0x3F);
            if (character < 0x80) throw DecodingError("UTF-8 - sequence longer than needed");
        }
        latin1 += static_cast<char>(character);
    }
    return latin1;
}

std::string UCS2ToLatin1(std::string_view text)
{
    if (text.size() % 2 != 0) throw DecodingError("UCS-2 string has an odd number of bytes");
    std::string latin1;
    for (size_t i = 0; i < text.size(); i += 2) {
        if (text[i] != '\0') throw DecodingError("UCS-2 has non-latin1 characters");
        latin1 += text[i + 1];
    }
    return latin1;
}

std::string UCS2ToUTF8(std::string_view text)
{
    const ByteSpan bytes = AsBytes(text);
    if (bytes.size() % 2 != 0) throw DecodingError("UCS-2 string has an odd number of bytes");
    constexpr uint32_t HighSurrogate = 0xD800;
    constexpr uint32_t LowSurrogate = 0xDC00;
    constexpr uint32_t SurrogateMask = 0xFC00;
    std::string utf8;
    for (size_t i = 0; i < bytes.size(); i += 2) {
        uint32_t character = LoadBigEndian<uint16_t>(bytes.data() + i);
        // A character beyond U+FFFF is a pair of surrogates (RFC 2781, 2.2), and one four-byte sequence in UTF-8
        // (RFC 3629, 3), which has no form for a surrogate alone.
        if ((character & SurrogateMask) == LowSurrogate) throw DecodingError("UCS-2 string has an unpaired surrogate");
        if ((character & SurrogateMask) == HighSurrogate) {
            i += 2;
            const uint32_t low = i < bytes.size() ? LoadBigEndian<uint16_t>(bytes.data() + i) : 0;
            if ((low & SurrogateMask) != LowSurrogate) throw DecodingError("UCS-2 string has an unpaired surrogate");
            character = 0x10000 + ((character - HighSurrogate) << 10 | (low - LowSurrogate));
        }
        if (character < 0x80) {
            utf8 += static_cast<char>(character);
        } else if (character < 0x800) {
            utf8 += static_cast<char>(0xC0 | character >> 6);
            utf8 += static_cast<char>(0x80 | (character & 0x3F));
        } else if (character < 0x10000) {
            utf8 += static_cast<char>(0xE0 | character >> 12);
            utf8 += static_cast<char>(0x80 | (character >> 6 & 0x3F));
            utf8 += static_cast<char>(0x80 | (character & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | character >> 18);
            utf8 += static_cast<char>(0x80 | (character >> 12 & 0x3F));
            utf8 += static_cast<char>(0x80 | (character >> 6 & 0x3F));
            utf8 += static_cast<char>(0x80 | (character & 0x3F));
        }
    }
    return utf8;
}

bool IsUTF8(std::string_view text)
{
    const ByteSpan bytes = AsBytes(text);
    for (size_t i = 0; i < bytes.size();) {
        const uint8_t lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The bounds of the second byte rule out longer forms than needed, surrogates and what lies beyond U+10FFFF.
        size_t length = 0;
        uint8_t low = 0x80;
        uint8_t high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (bytes.size() - i < length || bytes[i + 1] < low || bytes[i + 1] > high) return false;
        for (size_t next = 2; next < length; ++next) {
            if ((bytes[i + next] & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

uint8_t CharToDigit(char character)
{
    if (!IsDigit(character)) throw std::invalid_argument("String - input is not a digit character");
    return static_cast<uint8_t>(character - '0');
}

char DigitToChar(uint8_t digit)
{
    if (digit > 9) throw std::invalid_argument("String - input is not a digit");
    return static_cast<char>('0' + digit);
}

bool CaselessCharEquals(char a, char b)
{
    const auto lower = [](char character) {
        return character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character;
    };
    return lower(a) == lower(b);
}

} // namespace ZARNBase
