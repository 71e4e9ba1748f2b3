#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace ZARNBase {

/// The pieces one after the other.
std::string Join(std::initializer_list<std::string_view> pieces);

/// The pieces between the delimiters, without the empty ones.
/// \throws std::invalid_argument if the text ends with the delimiter.
std::vector<std::string> SplitOn(std::string_view text, char delimiter);

/// The runs of decimal digits, in order; every other character only separates them. The views are into `text`.
std::vector<std::string_view> DigitRuns(std::string_view text);

/// Reads decimal digits and skips blanks; the empty text is 0.
/// \throws std::invalid_argument for any other character, DecodingError beyond 32 bits.
uint32_t ToU32Bit(std::string_view text);

/// Decimal digits, with zeros in front up to the minimum length.
std::string ToString(uint64_t value, size_t minimumLength = 0);

/// The arcs of a dotted text. \throws InvalidOID for an empty arc or fewer than two, and what ToU32Bit throws.
std::vector<uint32_t> ParseOID(std::string_view text);

std::string IPv4ToString(uint32_t address);
/// \throws DecodingError
uint32_t StringToIPv4(std::string_view text);

/// The text in ASCII lower case, without white space at its ends and with one blank for each inner run of it.
std::string LooseName(std::string_view text);
/// Whether two texts have the same LooseName.
bool LooseNameEquals(std::string_view a, std::string_view b);

} // namespace ZARNBase
