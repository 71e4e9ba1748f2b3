/*
 * Adapts MontgomeryModulus to the engine interface: SetBase imports the base into limbs, and
 * Execute raises it and exports the result.
 */
#include "Cryptography/PublicKey/MontgomeryExponentiator.h"

namespace ZARNBase {

MontgomeryExponentiator::MontgomeryExponentiator(const BigInteger& modulus, uint32_t /*hints*/) : m_modulus(modulus) {}

void MontgomeryExponentiator::SetBase(const BigInteger& base)
{
    // The modulus sets the length, not the base; a buffer that is still empty tells Execute that
    // no base was set.
    m_base.Resize(m_modulus.Size());
    m_modulus.Import(m_base.data(), base);
}

BigInteger MontgomeryExponentiator::Execute() const
{
    if (m_base.empty()) throw InvalidState(NoBaseText);
    LimbBuffer power(m_modulus.Size());
    m_modulus.Power(power.data(), m_base.data(), m_exponent);
    return m_modulus.Export(power.data());
}

std::unique_ptr<ModularExponentiator> MontgomeryExponentiator::Copy() const
{
    return std::make_unique<MontgomeryExponentiator>(*this);
}

} // namespace ZARNBase
