#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ZARNBase {

/// The eight substitution boxes K1 to K8 of GOST 28147-89, chosen by name among the library's tables:
/// - "" : the default table of DSTU 4145-2002, for every algorithm named without an s-box;
/// - "SBox1" : the test parameter set of GOST R 34.11-94 (id-GostR3411-94-TestParamSet, RFC 4357);
/// - "PRNGSBox1", "PRNGSBox2" : tables of the library's own, for the generator's known-answer tests.
class GOST28147SBox {
public:
    /// Byte 16 g + i holds K(2g+1)[i] in its low nibble and K(2g+2)[i] in its high one. K1 substitutes the lowest
    /// four bits of a round's value.
    using PackedTable = std::array<uint8_t, 64>;

    /// Compares the whole name, case included. \throws std::invalid_argument for a name that is none of the above.
    explicit GOST28147SBox(std::string_view name);

    const PackedTable& Table() const { return *m_table; }
    const std::string& Name() const { return m_name; }

    /// Entry `index` of K(`box` + 1).
    uint8_t Substitute(size_t box, size_t index) const
    {
        const uint8_t packed = (*m_table)[16 * (box / 2) + index];
        return box % 2 == 0 ? packed & 0x0F : packed >> 4;
    }

private:
    const PackedTable* m_table;
    std::string m_name;
};

} // namespace ZARNBase
