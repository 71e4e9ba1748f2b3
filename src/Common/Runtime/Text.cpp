/*
 * Splits, joins and converts short texts such as option lists, object identifiers and IPv4
 * addresses. The parsers share two steps: CutAt or SplitOn cuts the text, then ToU32Bit reads each
 * piece and limits it to 32 bits. Malformed input ends in an exception rather than a partial
 * result.
 */
#include "Common/Runtime/Text.h"

#include "Common/Codecs/Charset.h"
#include "Common/Runtime/Exceptions.h"

#include <algorithm>
#include <limits>

namespace ZARNBase {
namespace {

/// Every piece between the delimiters, the empty ones too.
std::vector<std::string> CutAt(std::string_view text, char delimiter)
{
    // Starting with one empty piece keeps back() valid and makes the empty text one empty piece;
    // "a..b" cut at '.' gives "a", "" and "b".
    std::vector<std::string> pieces(1);
    for (const char character : text) {
        if (character == delimiter) {
            pieces.emplace_back();
        } else {
            pieces.back() += character;
        }
    }
    return pieces;
}

} // namespace

std::string Join(std::initializer_list<std::string_view> pieces)
{
    std::string text;
    for (const std::string_view piece : pieces) text += piece;
    return text;
}

std::vector<std::string> SplitOn(std::string_view text, char delimiter)
{
    if (text.ends_with(delimiter)) throw std::invalid_argument(Join({"Unable to split string ", text}));
    std::vector<std::string> pieces = CutAt(text, delimiter);
    std::erase(pieces, "");
    return pieces;
}

std::vector<std::string_view> DigitRuns(std::string_view text)
{
    std::vector<std::string_view> runs;
    size_t start = 0;
    // Goes one step past the end so that a run touching the end is closed too: "a12" yields "12"
    // at i = 3.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && IsDigit(text[i])) continue;
        // Between adjacent separators i equals start, so no empty run is stored.
        if (i > start) runs.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    return runs;
}

uint32_t ToU32Bit(std::string_view text)
{
    uint64_t value = 0;
    for (const char character : text) {
        if (character == ' ') continue;
        value = value * 10 + CharToDigit(character);
        // Checking after each digit keeps the value within 32 bits before the next multiplication,
        // so the 64-bit sum cannot wrap. 4294967295 passes, 4294967296 throws.
        if (value > std::numeric_limits<uint32_t>::max()) throw DecodingError("Integer overflow");
    }
    return static_cast<uint32_t>(value);
}

std::string ToString(uint64_t value, size_t minimumLength)
{
    std::string digits = std::to_string(value);
    if (digits.size() < minimumLength) digits.insert(0, minimumLength - digits.size(), '0');
    return digits;
}

std::vector<uint32_t> ParseOID(std::string_view text)
{
    std::vector<uint32_t> arcs;
    // Needs CutAt, since SplitOn would drop the empty arc of "1..2" instead of letting it be
    // rejected.
    for (const std::string& piece : CutAt(text, '.')) {
        if (piece.empty()) throw InvalidOID(text);
        arcs.push_back(ToU32Bit(piece));
    }
    if (arcs.size() < 2) throw InvalidOID(text);
    return arcs;
}

std::string IPv4ToString(uint32_t address)
{
    const auto byte = [address](int shift) { return ToString(address >> shift & 0xFF); };
    return Join({byte(24), ".", byte(16), ".", byte(8), ".", byte(0)});
}

uint32_t StringToIPv4(std::string_view text)
{
    const std::vector<std::string> pieces = SplitOn(text, '.');
    if (pieces.size() != 4) throw DecodingError(Join({"Invalid IP-address string ", text}));

    uint32_t address = 0;
    for (const std::string& piece : pieces) {
        const uint32_t byte = ToU32Bit(piece);
        if (byte > 0xFF) throw DecodingError(Join({"Invalid IP string ", text}));
        address = address << 8 | byte;
    }
    return address;
}

std::string LooseName(std::string_view text)
{
    std::string name;
    bool afterSpace = false;
    for (const char character : text) {
        const bool space = IsSpace(character);
        // A blank is written only once a later character follows it, so runs at either end vanish:
        // "  Ab  C " becomes "ab c".
        if (!space && afterSpace && !name.empty()) name += ' ';
        if (!space) name += character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
        afterSpace = space;
    }
    return name;
}

bool LooseNameEquals(std::string_view a, std::string_view b)
{
    return a == b || LooseName(a) == LooseName(b);
}

} // namespace ZARNBase
