/*
 * Converts UTF-8 literals at compile time. The literal operator takes the converted text as a
 * template argument, so the view it returns points to static storage and outlives the expression.
 * A letter outside the table stops the build, since a throw in a consteval function is a compile
 * error.
 */
#pragma once

#include <array>
#include <stdexcept>
#include <string_view>

/// A UTF-8 literal, turned into Windows-1251 by the compiler. It knows ASCII and the Ukrainian alphabet.
template <size_t Size>
struct Windows1251Text {
    // NOLINTNEXTLINE(google-explicit-constructor): the literal operator needs the conversion.
    consteval Windows1251Text(const char8_t (&utf8)[Size])
    {
        for (size_t i = 0; i + 1 < Size; ++i) {
            unsigned code = utf8[i];
            // Takes a two-byte sequence: U+0454 is D1 94, so 0x11 << 6 | 0x14 gives 0x454, which
            // the table turns into 0xBA.
            if (code >= 0x80) code = FromCyrillic((code & 0x1FU) << 6 | (utf8[++i] & 0x3FU));
            bytes[length++] = static_cast<char>(code);
        }
    }

    static consteval unsigned FromCyrillic(char32_t letter)
    {
        if (letter >= U'А' && letter <= U'я') return letter - U'А' + 0xC0;
        switch (letter) {
        case U'Ґ': return 0xA5;
        case U'Є': return 0xAA;
        case U'Ї': return 0xAF;
        case U'І': return 0xB2;
        case U'і': return 0xB3;
        case U'ґ': return 0xB4;
        case U'є': return 0xBA;
        case U'ї': return 0xBF;
        default: throw std::invalid_argument("Not a Ukrainian letter");
        }
    }

    std::array<char, Size> bytes{};
    // Less than Size - 1 once a Cyrillic letter occurs, as its two bytes become one; the rest of
    // `bytes` stays zero.
    size_t length = 0;
};

template <Windows1251Text Text>
constexpr std::string_view operator""_cp1251()
{
    return {Text.bytes.data(), Text.length};
}
