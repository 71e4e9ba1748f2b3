#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ZARNBase {

enum class Charset : uint32_t {
    Local, ///< Treated as Latin-1.
    UCS2,  ///< High byte first.
    UTF8,
    Latin1,
};

/// Converts to or from Latin-1; any other pair of different sets throws std::invalid_argument.
std::string Transcode(std::string_view text, Charset to, Charset from);

std::string Latin1ToUTF8(std::string_view text);
std::string Latin1ToUCS2(std::string_view text);
/// These two throw DecodingError for malformed text and for characters beyond Latin-1.
std::string UTF8ToLatin1(std::string_view text);
std::string UCS2ToLatin1(std::string_view text);
/// Every character, beyond Latin-1 too, and beyond U+FFFF as UTF-16 writes them.
/// \throws DecodingError for an odd number of bytes and for a surrogate without its other half.
std::string UCS2ToUTF8(std::string_view text);
/// Whether the text is well-formed UTF-8 (RFC 3629): shortest forms of characters up to U+10FFFF, without surrogates.
bool IsUTF8(std::string_view text);

constexpr bool IsDigit(char character)
{
    return character >= '0' && character <= '9';
}

constexpr bool IsSpace(char character)
{
    return character == ' ' || character == '\t' || character == '\n' || character == '\r';
}

/// These two are decimal, and throw std::invalid_argument for anything else.
uint8_t CharToDigit(char character);
char DigitToChar(uint8_t digit);

/// Only "A" to "Z" have a lower case.
bool CaselessCharEquals(char a, char b);

} // namespace ZARNBase
