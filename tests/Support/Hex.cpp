#include "Support/Hex.h"

#include <charconv>
#include <stdexcept>

ByteVector FromHex(std::string_view text)
{
    std::string digits(text);
    std::erase(digits, ' ');
    if (digits.size() % 2 != 0) throw std::logic_error("An odd number of hex digits: " + digits);

    ByteVector bytes(digits.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char* pair = &digits[2 * i];
        if (std::from_chars(pair, pair + 2, bytes[i], 16).ptr != pair + 2) throw std::logic_error("Not hex: " + digits);
    }
    return bytes;
}

std::string ToHex(ByteView bytes)
{
    constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string text;
    for (const uint8_t byte : bytes) text += {Digits[byte >> 4], Digits[byte & 15]};
    return text;
}
