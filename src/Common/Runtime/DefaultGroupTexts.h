#pragma once

#include <span>
#include <string_view>

namespace ZARNBase {

/// A named finite-field group or elliptic curve, as the PEM text of its DER encoding on a single line.
struct NamedDomainText {
    std::string_view section; ///< "FF" or "EC"
    std::string_view name;
    std::string_view text;
};

/// The nine finite-field groups, then the twenty-seven curves over prime fields, in the order in which they are loaded.
std::span<const NamedDomainText> DefaultGroupTexts() noexcept;

} // namespace ZARNBase
