#pragma once

#include "Common/BigInteger/BigInteger.h"
#include "Cryptography/PublicKey/MontgomeryKernel.h"

namespace ZARNBase {

/// Arithmetic modulo an odd number, in a time that depends on lengths alone.
/// A residue x is held as x * R in Size() limbs, where R = 2^(LimbBits * Size()). A result may replace an operand.
class MontgomeryModulus {
public:
    /// \throws std::invalid_argument unless the modulus is positive and odd
    explicit MontgomeryModulus(const BigInteger& modulus);

    const BigInteger& Value() const { return m_value; }
    size_t Size() const { return m_limbs.size(); }
    const Limb* One() const { return m_one.data(); }

    /// Reduces a value of any size and sign.
    void Import(Limb* out, const BigInteger& value) const;
    BigInteger Export(const Limb* a) const;

    void Multiply(Limb* out, const Limb* a, const Limb* b) const { m_kernel->multiply(out, a, b, ForKernel()); }
    void Square(Limb* out, const Limb* a) const { m_kernel->square(out, a, ForKernel()); }
    void Add(Limb* out, const Limb* a, const Limb* b) const { m_kernel->add(out, a, b, ForKernel()); }
    void Subtract(Limb* out, const Limb* a, const Limb* b) const { m_kernel->subtract(out, a, b, ForKernel()); }
    /// Raises to the exponent's magnitude.
    void Power(Limb* out, const Limb* base, const BigInteger& exponent) const;
    /// Inverts by Fermat's theorem. False if `a` is zero, or if the modulus turns out not to be prime.
    [[nodiscard]] bool Invert(Limb* out, const Limb* a) const;

    /// A mask: all ones if the residue is zero.
    Limb ZeroMask(const Limb* a) const;
    bool AreEqual(const Limb* a, const Limb* b) const;

private:
    MontgomeryKernel::Modulus ForKernel() const { return {m_limbs.data(), m_limbs.size(), m_negativeInverse}; }

    BigInteger m_value;
    LimbBuffer m_limbs;
    LimbBuffer m_one;
    LimbBuffer m_rSquared;
    Limb m_negativeInverse = 0;
    const MontgomeryKernel* m_kernel = nullptr;
};

} // namespace ZARNBase
