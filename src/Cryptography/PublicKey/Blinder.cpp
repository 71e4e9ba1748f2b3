/*
 * Multiplies an operand by a changing factor before a modular power and removes that factor's
 * effect afterwards. The two factors must match for the exponent in use.
 */
#include "Cryptography/PublicKey/Blinder.h"

namespace ZARNBase {

Blinder::Blinder(const BigInteger& blindingFactor, const BigInteger& unblindingFactor, const BigInteger& modulus)
    : m_blindingFactor(blindingFactor), m_unblindingFactor(unblindingFactor)
{
    if (blindingFactor < 1 || unblindingFactor < 1 || modulus < 1) {
        throw std::invalid_argument("Big integer - arguments too small to fill");
    }
    m_reducer = ModularReducer(modulus);
}

BigInteger Blinder::Blind(const BigInteger& x)
{
    if (!m_reducer.IsInitialized()) return x;
    // Both or neither: factors that are out of step would spoil every later result.
    BigInteger blindingFactor = m_reducer.Square(m_blindingFactor);
    // Squaring keeps the pair matched. Modulo 23 with exponent 3, the factors 2 and 3 fit, as 8 *
    // 3 = 24 = 1; their squares 4 and 9 fit too, as 64 = 18 and 18 * 9 = 162 = 1.
    m_unblindingFactor = m_reducer.Square(m_unblindingFactor);
    m_blindingFactor.Swap(blindingFactor);
    return m_reducer.Multiply(x, m_blindingFactor);
}

BigInteger Blinder::Unblind(const BigInteger& x) const
{
    return m_reducer.IsInitialized() ? m_reducer.Multiply(x, m_unblindingFactor) : x;
}

} // namespace ZARNBase
