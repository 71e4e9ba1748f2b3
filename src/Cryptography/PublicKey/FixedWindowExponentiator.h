#pragma once

#include "Common/Algorithms/ModularExponentiator.h"
#include "Cryptography/PublicKey/ModularReducer.h"

#include <vector>

namespace ZARNBase {

/// The engine for any positive modulus. Its time depends on the bits of the exponent.
class FixedWindowExponentiator final : public ModularExponentiator {
public:
    FixedWindowExponentiator(const BigInteger& modulus, uint32_t hints);

    /// Chooses the window for the exponent that is known at this time.
    void SetBase(const BigInteger& base) override;
    void SetExponent(const BigInteger& exponent) override { m_exponent = exponent; }
    /// \throws InvalidState without a base
    BigInteger Execute() const override;
    std::unique_ptr<ModularExponentiator> Copy() const override;

private:
    ModularReducer m_reducer;
    BigInteger m_exponent;
    size_t m_windowBits = 0;
    std::vector<BigInteger> m_powers; // Entry i holds the base to the power of i.
    uint32_t m_hints;
};

} // namespace ZARNBase
