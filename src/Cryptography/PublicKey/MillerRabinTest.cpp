/*
 * Tests whether an odd number is probably prime, one Miller-Rabin round per call. The constructor
 * splits n - 1 into an odd part and a power of two and fixes the odd part as exponent; PassesTest
 * raises the caller's nonce to it and then squares. MillerRabinRounds tells the caller how often
 * to repeat this with other nonces.
 */
#include "Cryptography/PublicKey/MillerRabinTest.h"

#include "Cryptography/PublicKey/NumberTheory.h"

namespace ZARNBase {
namespace {

struct Rounds {
    size_t upToBits;
    size_t thorough;
    size_t usual;
};

// Must stay sorted by upToBits for the binary search, and SIZE_MAX gives every size a row. For 512
// bits that is {542, 8, 6}: level 0 takes 1 round, level 1 takes 6 and higher levels 8.
constexpr Rounds RoundsBySize[] = {
    {50, 55, 25},  {100, 38, 22}, {160, 32, 18}, {163, 31, 17}, {168, 30, 16},    {177, 29, 16}, {181, 28, 15},
    {185, 27, 15}, {190, 26, 15}, {195, 25, 14}, {201, 24, 14}, {208, 23, 14},    {215, 22, 13}, {222, 21, 13},
    {231, 20, 13}, {241, 19, 12}, {252, 18, 12}, {264, 17, 12}, {278, 16, 11},    {294, 15, 10}, {313, 14, 9},
    {334, 13, 8},  {360, 12, 8},  {392, 11, 7},  {430, 10, 7},  {479, 9, 6},      {542, 8, 6},   {626, 7, 5},
    {746, 6, 4},   {926, 5, 3},   {1232, 4, 2},  {1853, 3, 2},  {SIZE_MAX, 2, 2},
};

} // namespace

size_t MillerRabinRounds(size_t bits, uint32_t level)
{
    const Rounds& rounds = *std::ranges::lower_bound(RoundsBySize, bits, {}, &Rounds::upToBits);
    if (level == 0) return std::max<size_t>(rounds.usual / 4, 1);
    return level == 1 ? rounds.usual : rounds.thorough;
}

MillerRabinTest::MillerRabinTest(const BigInteger& n) : m_nMinus1(n - 1), m_twoPower(LowZeroBits(m_nMinus1))
{
    if (n.IsEven() || n < 3) throw std::invalid_argument("Invalid number for testing");
    m_power = ModularPowering::WithFixedExponent(m_nMinus1 >> m_twoPower, n);
    m_reducer = ModularReducer(n);
}

bool MillerRabinTest::PassesTest(const BigInteger& nonce)
{
    // The values 1 and n - 1 would pass for any odd n and prove nothing. For n = 3 no nonce is
    // left, so a caller must settle 3 without this test.
    if (nonce < 2 || nonce >= m_nMinus1) throw std::invalid_argument("Bad size for nonce in Miller-Rabin test");

    BigInteger y = m_power.ComputeForBase(nonce);
    if (y == 1) return true;
    // For n = 13, 12 is 3 * 2^2: the nonce 2 gives 8, and one squaring gives 12, a pass. A
    // composite can pass too, as 25 does with the nonce 7, by way of 18 and 24.
    for (size_t i = 1; i < m_twoPower && y != m_nMinus1; ++i) y = m_reducer.Square(y);
    return y == m_nMinus1;
}

} // namespace ZARNBase
