/*
 * Holds the named substitution tables and finds one by name. Each is written as eight readable
 * rows, checked and packed two boxes to a byte at compile time, so that at run time a
 * GOST28147SBox only compares names and keeps a pointer to a finished constant.
 */
#include "Common/Runtime/Text.h"
#include "Cryptography/Cipher/GOST28147SBox.h"

#include <stdexcept>

namespace ZARNBase {

namespace {

/// K1 to K8, one hex digit an entry, as the standards print them.
using Rows = std::array<std::string_view, 8>;

constexpr uint8_t Digit(char c) noexcept
{
    // Takes upper-case hex digits only: '7' gives 7 and 'C' gives 12. A lower-case letter would
    // give a value above 15.
    return static_cast<uint8_t>(c <= '9' ? c - '0' : c - 'A' + 10);
}

constexpr bool EveryRowIsAPermutation(const Rows& rows) noexcept
{
    for (const std::string_view row : rows) {
        unsigned seen = 0;
        for (const char c : row) seen |= 1u << Digit(c);
        // Sixteen entries that set all sixteen bits leave no room for a duplicate, so each value
        // occurs exactly once.
        if (row.size() != 16 || seen != 0xFFFF) return false;
    }
    return true;
}

constexpr GOST28147SBox::PackedTable Pack(const Rows& rows) noexcept
{
    GOST28147SBox::PackedTable table{};
    for (size_t group = 0; group < 4; ++group) {
        for (size_t i = 0; i < 16; ++i) {
            // The odd-numbered box goes in the low nibble, the even-numbered one in the high. Byte
            // 0 of the default table joins K1[0] = A and K2[0] = 8 into 0x8A.
            table[16 * group + i] =
                static_cast<uint8_t>(Digit(rows[2 * group + 1][i]) << 4 | Digit(rows[2 * group][i]));
        }
    }
    return table;
}

// DSTU 4145-2002, the default long-term key element.
constexpr Rows DefaultRows = {"A9D6EB45F13C7082", "80C4967B231F5EAD", "F658EBA4C037291D", "38D96BF025CA4E17",
                              "F8E9720DC615B43A", "28975F0BC1DEA364", "38B564EA2C179FD0", "123E6DB8FAC57904"};

// GOST R 34.11-94, the test parameter set.
constexpr Rows TestRows = {"4A92D80E6B1C7F53", "EB4C6DFA23810759", "581DA342EFC7609B", "7DA1089FE46CB253",
                           "6C715FD84A9E03B2", "4BA0721D36859CFE", "DB413F590AE7682C", "1FD057A4923E6B8C"};

// The library's own; the generator's known-answer values were computed with them.
constexpr Rows GeneratorRows1 = {"B7C86E13A9F0D245", "F9075D13CEA42B68", "8B3C07259D6E14AF", "C6258FD4A031EB79",
                                 "AD6E2C3B4598701F", "DF913E5627A480BC", "2AB70EC935164FD8", "09E6CF28517B3D4A"};
constexpr Rows GeneratorRows2 = {"6325B8DF9017A4EC", "319C50F4D28A6BE7", "D2B05E361FA487C9", "B0A2168D59E7CF43",
                                 "58AC4B2F901E6D37", "39DE6CF081457B2A", "BA3D7160C245E89F", "C6E83D10457F9AB2"};

// A repeated or missing digit stops the build. The order of the digits is not checked, so an
// edited row must still be compared with its source.
static_assert(EveryRowIsAPermutation(DefaultRows) && EveryRowIsAPermutation(TestRows) &&
              EveryRowIsAPermutation(GeneratorRows1) && EveryRowIsAPermutation(GeneratorRows2));

constexpr GOST28147SBox::PackedTable Default = Pack(DefaultRows);
constexpr GOST28147SBox::PackedTable Test = Pack(TestRows);
constexpr GOST28147SBox::PackedTable Generator1 = Pack(GeneratorRows1);
constexpr GOST28147SBox::PackedTable Generator2 = Pack(GeneratorRows2);

// Returns a reference to a constant with static lifetime, so the pointer kept by GOST28147SBox,
// and by copies of it, stays valid.
const GOST28147SBox::PackedTable& TableNamed(std::string_view name)
{
    if (name.empty()) return Default;
    if (name == "SBox1") return Test;
    if (name == "PRNGSBox1") return Generator1;
    if (name == "PRNGSBox2") return Generator2;
    throw std::invalid_argument(Join({"GOST 28147 - unknown s-box - ", name}));
}

} // namespace

GOST28147SBox::GOST28147SBox(std::string_view name) : m_table(&TableNamed(name)), m_name(name) {}

} // namespace ZARNBase
