/*
 * Puts checks and ownership around an exponentiation engine that a provider supplies. SetModulus
 * obtains the engine, the setters hand it base and exponent, and Execute asks it for the power.
 * Base and exponent stay in the engine between calls, so the two Compute functions replace one of
 * them and reuse the other. The factories for a fixed operand also derive hints from its size,
 * which the provider receives with the modulus.
 */
#include "Cryptography/PublicKey/ModularPowering.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Runtime/LibraryState.h"

namespace ZARNBase {
namespace {

constexpr const char* BadArgumentText = "To modular powering argument must be more then 0";

// For a modulus of 2048 bits, an exponent of 17 bits is small, one of 600 is large, and 64 to 512
// bits give no hint. Below 32 bits of modulus the first quotient is 0, so nothing counts as small.
uint32_t SizeHint(const BigInteger& operand, const BigInteger& modulus)
{
    if (operand.Bits() < modulus.Bits() / 32) return PoweringHints::SmallOperand;
    return operand.Bits() > modulus.Bits() / 4 ? PoweringHints::LargeOperand : PoweringHints::None;
}

} // namespace

ModularPowering::ModularPowering(const BigInteger& modulus, uint32_t hints)
{
    SetModulus(modulus, hints);
}

ModularPowering ModularPowering::WithFixedExponent(const BigInteger& exponent, const BigInteger& modulus,
                                                   uint32_t hints)
{
    ModularPowering powering(modulus, hints | PoweringHints::FixedExponent | SizeHint(exponent, modulus));
    // Set before any base, so that an engine which plans its table in SetBase already knows the
    // exponent.
    powering.SetExponent(exponent);
    return powering;
}

ModularPowering ModularPowering::WithFixedBase(const BigInteger& base, const BigInteger& modulus, uint32_t hints)
{
    // The base 2 is marked small outright, because SizeHint would do so only from a modulus of 96
    // bits up.
    hints |= base == 2 ? PoweringHints::BaseIsTwo | PoweringHints::SmallOperand : SizeHint(base, modulus);
    ModularPowering powering(modulus, hints | PoweringHints::FixedBase);
    powering.SetBase(base);
    return powering;
}

// Clones the engine, so that a new base or exponent in one object does not reach the other.
ModularPowering::ModularPowering(const ModularPowering& other)
    : m_engine(other.m_engine ? other.m_engine->Copy() : nullptr)
{
}

ModularPowering& ModularPowering::operator=(const ModularPowering& other)
{
    // The temporary selects the move assignment, so this does not call itself. If the copy throws,
    // the old engine is still in place.
    return *this = ModularPowering(other);
}

void ModularPowering::SetModulus(const BigInteger& modulus, uint32_t hints)
{
    // Dropped first, so that a zero modulus or a failed search leaves no engine for the old
    // modulus behind.
    m_engine.reset();
    if (modulus.IsZero()) return;
    m_engine = GlobalState().AlgorithmFactory().AskProviders(
        [&](const Provider& provider) { return provider.ModularExponentiator(modulus, hints); });
    if (!m_engine) throw SearchError("Unable to find a modular powering provider");
}

void ModularPowering::SetBase(const BigInteger& base)
{
    if (base.IsZero() || base.IsNegative()) throw std::invalid_argument(BadArgumentText);
    Engine().SetBase(base);
}

void ModularPowering::SetExponent(const BigInteger& exponent)
{
    // Zero is accepted here, unlike in SetBase.
    if (exponent.IsNegative()) throw std::invalid_argument(BadArgumentText);
    Engine().SetExponent(exponent);
}

BigInteger ModularPowering::Execute() const
{
    return Engine().Execute();
}

BigInteger ModularPowering::ComputeForBase(const BigInteger& base)
{
    SetBase(base);
    return Execute();
}

BigInteger ModularPowering::ComputeForExponent(const BigInteger& exponent)
{
    SetExponent(exponent);
    return Execute();
}

ModularExponentiator& ModularPowering::Engine() const
{
    if (!m_engine) throw InternalError("No modular powering provider");
    return *m_engine;
}

} // namespace ZARNBase
