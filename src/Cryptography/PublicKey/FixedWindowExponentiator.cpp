/*
 * Raises a base to a power by fixed windows. SetBase tabulates the small powers of the base, and
 * Execute walks the exponent from its top window down, squaring for each bit and multiplying by
 * one table entry per window. The setters may come in either order, but the window fits the
 * exponent only if SetExponent comes first.
 */
#include "Cryptography/PublicKey/FixedWindowExponentiator.h"

namespace ZARNBase {
namespace {

struct WindowRow {
    size_t minExponentBits;
    size_t windowBits;
};

constexpr std::array<WindowRow, 6> Windows{{{2048, 8}, {1024, 7}, {256, 6}, {128, 5}, {64, 4}, {0, 1}}};

// The row for 0 bits ends the search for every size. An exponent of 300 bits gives 6, or 8 with
// FixedBase, which means a table of 256 powers.
size_t WindowBits(size_t exponentBits, uint32_t hints)
{
    size_t bits =
        std::ranges::find_if(Windows, [&](WindowRow row) { return exponentBits >= row.minExponentBits; })->windowBits;
    if (hints & PoweringHints::FixedBase) bits += 2;
    if (hints & PoweringHints::WiderWindow) bits += 1;
    return bits;
}

} // namespace

FixedWindowExponentiator::FixedWindowExponentiator(const BigInteger& modulus, uint32_t hints)
    : m_reducer(modulus), m_hints(hints)
{
}

void FixedWindowExponentiator::SetBase(const BigInteger& base)
{
    const size_t windowBits = WindowBits(m_exponent.Bits(), m_hints);
    std::vector<BigInteger> powers{m_reducer.Reduce(1), m_reducer.Reduce(base)};
    while (powers.size() < size_t{1} << windowBits) powers.push_back(m_reducer.Multiply(powers.back(), powers[1]));
    // Table and width change together, because Execute cuts the exponent by this width even if the
    // exponent was replaced since.
    m_powers = std::move(powers);
    m_windowBits = windowBits;
}

BigInteger FixedWindowExponentiator::Execute() const
{
    if (m_powers.empty()) throw InvalidState(NoBaseText);
    BigInteger power = m_powers[0];
    // Rounds up to keep the top bits: 10 bits in windows of 4 take three, at bits 8, 4 and 0. A
    // zero exponent takes none, which leaves 1 reduced by the modulus.
    for (size_t window = (m_exponent.Bits() + m_windowBits - 1) / m_windowBits; window-- > 0;) {
        for (size_t i = 0; i < m_windowBits; ++i) power = m_reducer.Square(power);
        power = m_reducer.Multiply(power, m_powers[m_exponent.GetSubstring(window * m_windowBits, m_windowBits)]);
    }
    return power;
}

std::unique_ptr<ModularExponentiator> FixedWindowExponentiator::Copy() const
{
    return std::make_unique<FixedWindowExponentiator>(*this);
}

} // namespace ZARNBase
