#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using ByteVector = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

/// Skips blanks.
ByteVector FromHex(std::string_view text);
/// Upper case. Comparing these texts gives readable failures for any kind of buffer.
std::string ToHex(ByteView bytes);

inline ByteVector ToBytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

inline ByteVector ToVector(ByteView bytes)
{
    return {bytes.begin(), bytes.end()};
}
