#pragma once

#include "Common/BigInteger/BigInteger.h"

namespace ZARNBase {

/// Arithmetic modulo one positive number, by Barrett's method. Operands have any size and sign; results lie in
/// [0, modulus). Without a modulus every operation throws InvalidState.
class ModularReducer {
public:
    ModularReducer() = default;
    /// \throws std::invalid_argument unless the modulus is positive
    explicit ModularReducer(const BigInteger& modulus);

    bool IsInitialized() const { return m_modulusWords != 0; }
    const BigInteger& Modulus() const { return m_modulus; }

    BigInteger Reduce(const BigInteger& x) const;
    BigInteger Multiply(const BigInteger& x, const BigInteger& y) const { return Reduce(x * y); }
    BigInteger Square(const BigInteger& x) const { return Reduce(ZARNBase::Square(x)); }
    BigInteger Cube(const BigInteger& x) const { return Multiply(x, Square(x)); }

private:
    BigInteger ReduceMagnitude(BigInteger x) const;

    BigInteger m_modulus;
    BigInteger m_modulusSquared;
    BigInteger m_mu;
    size_t m_modulusWords = 0;
};

} // namespace ZARNBase
