/*
 * Reduces numbers modulo a fixed modulus by multiplying with a reciprocal computed once in the
 * constructor, which replaces most long divisions. Reduce handles the sign and ReduceMagnitude the
 * size.
 */
#include "Cryptography/PublicKey/ModularReducer.h"

namespace ZARNBase {
namespace {

// Must be the width of the words that SigWords counts, since the shifts combine both.
constexpr size_t WordBits = 32;

} // namespace

ModularReducer::ModularReducer(const BigInteger& modulus) : m_modulus(modulus), m_modulusWords(modulus.SigWords())
{
    if (modulus <= 0) throw std::invalid_argument("Big integer - modulus must be positive to reduce");
    m_modulusSquared = ZARNBase::Square(modulus);
    m_mu = BigInteger(BigInteger::NumberType::Power2, 2 * WordBits * m_modulusWords) / modulus;
}

BigInteger ModularReducer::Reduce(const BigInteger& x) const
{
    if (!IsInitialized()) throw InvalidState("Big integer - modular reducer not initalized");
    BigInteger residue = ReduceMagnitude(x.Abs());
    // Modulo 10, -57 leaves 7 and becomes 3; -60 leaves 0, which must not become 10.
    if (x.IsNegative() && residue.IsNonZero()) return m_modulus - residue;
    return residue;
}

// Handbook of Applied Cryptography, algorithm 14.42.
BigInteger ModularReducer::ReduceMagnitude(BigInteger x) const
{
    if (x < m_modulus) return x;
    // The estimate below holds only under the square of the modulus, which products of two
    // residues never reach.
    if (x >= m_modulusSquared) return x % m_modulus;

    // The estimate is at most 2 below the quotient.
    const BigInteger quotient = ((x >> WordBits * (m_modulusWords - 1)) * m_mu) >> WordBits * (m_modulusWords + 1);
    // The estimate can fall short: modulo 10, 50 gives the quotient 4 and leaves 10, so the loop
    // subtracts once more.
    x -= quotient * m_modulus;
    while (x >= m_modulus) x -= m_modulus;
    return x;
}

} // namespace ZARNBase
