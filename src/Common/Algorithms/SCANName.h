#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ZARNBase {

/// An algorithm name taken apart, with aliases resolved: "Name(argument,argument)/mode/mode".
class SCANName {
public:
    /// \throws DecodingError for unbalanced parentheses or an empty name.
    explicit SCANName(std::string_view text);

    /// The constructor's text, before aliases were resolved.
    const std::string& GivenText() const { return m_givenText; }
    const std::string& AlgorithmName() const { return m_name; }
    /// The first mode part, or the empty text.
    std::string CipherMode() const { return m_modeParts.empty() ? "" : m_modeParts.front(); }
    /// The second mode part, which is the padding of "cipher/mode/padding", or the empty text.
    std::string CipherPadding() const { return m_modeParts.size() < 2 ? "" : m_modeParts[1]; }
    const std::vector<std::string>& ModeParts() const { return m_modeParts; }

    size_t ArgCount() const { return m_arguments.size(); }
    /// \throws std::range_error
    const std::string& Arg(size_t index) const;
    std::string ArgOr(size_t index, std::string_view fallback) const;
    uint32_t ArgAsU32(size_t index, uint32_t fallback) const;

    /// The name with its arguments, without the mode parts.
    std::string AsString() const;

private:
    std::string m_givenText;
    std::string m_name;
    std::vector<std::string> m_arguments;
    std::vector<std::string> m_modeParts;
};

/// Cuts "Name(a,b(c))" into the name and its top-level arguments, without resolving aliases.
/// \throws InvalidAlgorithmName
std::vector<std::string> ParseAlgorithmName(std::string_view text);

} // namespace ZARNBase
