#pragma once

#include "Cryptography/PublicKey/ModularReducer.h"

namespace ZARNBase {

/// Hides the operand of a private-key operation behind a pair of factors that change with every use.
/// Call Blind and then Unblind, once each for an operation.
class Blinder {
public:
    /// Passes values through unchanged.
    Blinder() = default;
    /// \throws std::invalid_argument if an argument is below 1
    Blinder(const BigInteger& blindingFactor, const BigInteger& unblindingFactor, const BigInteger& modulus);

    BigInteger Blind(const BigInteger& x);
    BigInteger Unblind(const BigInteger& x) const;

private:
    ModularReducer m_reducer;
    BigInteger m_blindingFactor;
    BigInteger m_unblindingFactor;
};

} // namespace ZARNBase
