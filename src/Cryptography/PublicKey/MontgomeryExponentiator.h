#pragma once

#include "Common/Algorithms/ModularExponentiator.h"
#include "Cryptography/PublicKey/MontgomeryModulus.h"

namespace ZARNBase {

/// The engine for an odd modulus. Its time depends on the lengths of base and exponent, not on their bits.
class MontgomeryExponentiator final : public ModularExponentiator {
public:
    /// The hints have no effect: every window reads the whole table of powers, so a larger table would not pay.
    /// \throws std::invalid_argument unless the modulus is positive and odd
    MontgomeryExponentiator(const BigInteger& modulus, uint32_t hints);

    void SetBase(const BigInteger& base) override;
    void SetExponent(const BigInteger& exponent) override { m_exponent = exponent; }
    /// \throws InvalidState without a base
    BigInteger Execute() const override;
    std::unique_ptr<ModularExponentiator> Copy() const override;

private:
    MontgomeryModulus m_modulus;
    LimbBuffer m_base;
    BigInteger m_exponent;
};

} // namespace ZARNBase
