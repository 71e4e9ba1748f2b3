#pragma once

#include "Cryptography/PublicKey/ModularPowering.h"
#include "Cryptography/PublicKey/ModularReducer.h"

namespace ZARNBase {

/// How many rounds a number of this size takes at the `level` of IsPrime.
size_t MillerRabinRounds(size_t bits, uint32_t level);

class MillerRabinTest {
public:
    /// \throws std::invalid_argument unless n is odd and at least 3
    explicit MillerRabinTest(const BigInteger& n);

    /// One round; false proves n composite. \throws std::invalid_argument unless 2 <= nonce < n - 1
    bool PassesTest(const BigInteger& nonce);

private:
    BigInteger m_nMinus1;
    size_t m_twoPower;
    ModularPowering m_power; // To the odd part of n - 1.
    ModularReducer m_reducer;
};

} // namespace ZARNBase
