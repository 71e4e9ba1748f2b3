#include "Common/Algorithms/SCANName.h"

#include "Common/Runtime/Exceptions.h"
#include "Common/Runtime/LibraryState.h"
#include "Common/Runtime/Text.h"

#include <span>

namespace ZARNBase {
namespace {

/// The text between two separators, and the number of parentheses open around it.
struct NamePart {
    size_t level;
    std::string text;
};

std::vector<NamePart> CutIntoParts(std::string_view givenText)
{
    const auto failure = [&](std::string_view reason) {
        return DecodingError(Join({"Bad SCAN-name '", givenText, "': ", reason}));
    };
    const LibraryState& state = GlobalState();

    std::vector<NamePart> parts;
    NamePart current{};
    const auto finishPart = [&](size_t nextLevel) {
        if (!current.text.empty()) parts.push_back({current.level, state.DereferenceAlias(current.text)});
        current = {nextLevel, {}};
    };

    for (const char character : state.DereferenceAlias(givenText)) {
        if (character == '(') {
            finishPart(current.level + 1);
        } else if (character == ')') {
            if (current.level == 0) throw failure("Mismatched parens");
            finishPart(current.level - 1);
        } else if (character == ',' || (character == '/' && current.level == 0)) {
            finishPart(current.level);
        } else {
            current.text += character;
        }
    }
    finishPart(current.level);

    if (current.level > 0) throw failure("Missing close paren");
    if (parts.empty()) throw failure("Empty name");
    return parts;
}

/// The first part with the deeper ones that follow it, as one text again.
std::string MakeArg(std::span<const NamePart> parts)
{
    const size_t outer = parts.front().level;
    std::string text = parts.front().text;
    size_t level = outer;
    for (const NamePart& part : parts.subspan(1)) {
        if (part.level <= outer) break;
        if (part.level > level) {
            text.append(part.level - level, '(');
        } else {
            text.append(level - part.level, ')') += ',';
        }
        text += part.text;
        level = part.level;
    }
    return text.append(level - outer, ')');
}

} // namespace

SCANName::SCANName(std::string_view text) : m_givenText(text)
{
    const std::vector<NamePart> parts = CutIntoParts(text);
    m_name = parts.front().text;
    for (auto rest = std::span(parts).subspan(1); !rest.empty(); rest = rest.subspan(1)) {
        if (rest.front().level == 0) m_modeParts.push_back(MakeArg(rest));
        if (rest.front().level == 1 && m_modeParts.empty()) m_arguments.push_back(MakeArg(rest));
    }
}

const std::string& SCANName::Arg(size_t index) const
{
    if (index >= ArgCount()) throw std::range_error("Algorithm argument out of range");
    return m_arguments[index];
}

std::string SCANName::ArgOr(size_t index, std::string_view fallback) const
{
    return index < ArgCount() ? m_arguments[index] : std::string(fallback);
}

uint32_t SCANName::ArgAsU32(size_t index, uint32_t fallback) const
{
    return index < ArgCount() ? ToU32Bit(m_arguments[index]) : fallback;
}

std::string SCANName::AsString() const
{
    std::string text = m_name;
    for (size_t i = 0; i < ArgCount(); ++i) text += (i == 0 ? '(' : ',') + m_arguments[i];
    return m_arguments.empty() ? text : text + ')';
}

std::vector<std::string> ParseAlgorithmName(std::string_view text)
{
    const size_t open = text.find_first_of("()");
    if (open == std::string_view::npos) return {std::string(text)};
    if (text[open] != '(' || !text.ends_with(')')) throw InvalidAlgorithmName(text);

    std::vector<std::string> parts{std::string(text.substr(0, open)), ""};
    size_t depth = 0;
    for (const char character : text.substr(open + 1, text.size() - open - 2)) {
        if (character == '(') ++depth;
        if (character == ')' && depth-- == 0) throw InvalidAlgorithmName(text);
        if (character == ',' && depth == 0) {
            parts.emplace_back();
        } else {
            parts.back() += character;
        }
    }
    if (depth != 0) throw InvalidAlgorithmName(text);
    return parts;
}

} // namespace ZARNBase
