#pragma once

#include "Common/Algorithms/ModularExponentiator.h"

namespace ZARNBase {

/// Computes powers modulo one number, with the engine of the first provider that offers one.
/// With the modulus 0 there is no engine, and using the object throws InternalError.
class ModularPowering {
public:
    ModularPowering() = default;
    /// \param hints  Bits of PoweringHints.
    explicit ModularPowering(const BigInteger& modulus, uint32_t hints = PoweringHints::None);
    static ModularPowering WithFixedExponent(const BigInteger& exponent, const BigInteger& modulus,
                                             uint32_t hints = PoweringHints::None);
    static ModularPowering WithFixedBase(const BigInteger& base, const BigInteger& modulus,
                                         uint32_t hints = PoweringHints::None);

    ModularPowering(const ModularPowering& other);
    ModularPowering(ModularPowering&&) noexcept = default;
    ModularPowering& operator=(const ModularPowering& other);
    ModularPowering& operator=(ModularPowering&&) noexcept = default;
    ~ModularPowering() = default;

    /// Forgets base and exponent. \throws SearchError if no provider has an engine
    void SetModulus(const BigInteger& modulus, uint32_t hints = PoweringHints::None);
    /// \throws std::invalid_argument unless the base is positive
    void SetBase(const BigInteger& base);
    /// \throws std::invalid_argument if the exponent is negative
    void SetExponent(const BigInteger& exponent);
    BigInteger Execute() const;

    BigInteger ComputeForBase(const BigInteger& base);
    BigInteger ComputeForExponent(const BigInteger& exponent);

private:
    ModularExponentiator& Engine() const;

    std::unique_ptr<ModularExponentiator> m_engine;
};

} // namespace ZARNBase
