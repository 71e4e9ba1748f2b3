/*
 * Checks modular powering against BN_mod_exp of OpenSSL, for odd and even moduli. PowerMod
 * computes a single power, while ModularPowering keeps its modulus and lets the base or the
 * exponent stay fixed over many powers. The two engines, Montgomery for odd moduli and a fixed
 * window, are also run side by side on one modulus. The remaining tests fix the edge results and
 * the refusals.
 */
#include "Cryptography/PublicKey/ModularPowering.h"

#include "Common/BigInteger/Oracle.h"
#include "Cryptography/PublicKey/FixedWindowExponentiator.h"
#include "Cryptography/PublicKey/MontgomeryExponentiator.h"
#include "Cryptography/PublicKey/NumberTheory.h"
#include "Support/Throws.h"

using namespace ZARNBase;
using OpenSSL::Own;
using OpenSSL::Ptr;
using Oracle::FromOpenSSL;
using Oracle::ToOpenSSL;

namespace {

constexpr const char* BadArgumentText = "To modular powering argument must be more then 0";

BigInteger ExpectedPower(const BigInteger& base, const BigInteger& exponent, const BigInteger& modulus)
{
    const Ptr<BN_CTX> context = Own(BN_CTX_new());
    const Oracle::Number result = Oracle::NewNumber();
    OpenSSL::Check(BN_mod_exp(result.get(), ToOpenSSL(base).get(), ToOpenSSL(exponent).get(), ToOpenSSL(modulus).get(),
                              context.get()));
    return FromOpenSSL(result.get());
}

BigInteger RandomOfBits(RandomData& random, size_t bits)
{
    BigInteger value(random.Bytes((bits + 7) / 8));
    // Whole bytes are drawn and the surplus is masked away, then the top bit is set so that the
    // length is exact: 17 bits take 3 bytes, cut from 24 bits to 17, with bit 16 set. For 0 bits
    // the value stays 0, and the guard keeps bits - 1 from wrapping round.
    value.MaskBits(bits);
    if (bits != 0) value.SetBit(bits - 1);
    return value;
}

/// Odd and even moduli of one word up to 2048 bits, with ones that end just below and above a word.
std::vector<BigInteger> Moduli(RandomData& random)
{
    std::vector<BigInteger> moduli{1, 2, 3, 0xFFFFFFFF, 0xFFFFFFFE, BigInteger(0x100000001ULL)};
    for (const size_t bits : {31, 33, 160, 255, 256, 521, 1024, 2048}) {
        BigInteger odd = RandomOfBits(random, bits);
        odd.SetBit(0);
        moduli.push_back(odd);
        moduli.push_back(odd - 1);
    }
    return moduli;
}

} // namespace

TEST(ModularPowering, ComputesAsOpenSSLDoesOnOddAndEvenModuli)
{
    RandomData random(37);
    for (const BigInteger& modulus : Moduli(random)) {
        SCOPED_TRACE(Oracle::Text(modulus));
        // Exponents on both sides of every change of window, and bases at and above the modulus.
        for (const size_t bits : {0, 1, 17, 63, 64, 127, 128, 255, 256, 1023, 1024}) {
            const BigInteger exponent = RandomOfBits(random, bits);
            // The modulus itself as a base reduces to 0 and must be accepted, although a base
            // given as 0 is refused.
            for (const BigInteger& base : {BigInteger(1), BigInteger(2), modulus, modulus + 1,
                                           RandomOfBits(random, modulus.Bits()), Square(modulus) + 5}) {
                ASSERT_EQ(PowerMod(base, exponent, modulus), ExpectedPower(base, exponent, modulus))
                    << Oracle::Text(base) << " to the power of " << Oracle::Text(exponent);
            }
        }
    }
}

TEST(ModularPowering, KeepsAFixedBaseOrExponentForManyPowers)
{
    RandomData random(41);
    for (const size_t bits : {160, 1024, 2048}) {
        // Doubling a number one bit shorter gives an even modulus of exactly this size, and adding
        // 1 gives its odd neighbour, so both kinds of modulus are covered.
        const BigInteger even = RandomOfBits(random, bits - 1) * 2;
        for (const BigInteger& modulus : {even + 1, even}) {
            SCOPED_TRACE(Oracle::Text(modulus));
            const BigInteger base = RandomOfBits(random, bits - 3);
            const BigInteger exponent = RandomOfBits(random, 2047);
            ModularPowering fixedBase = ModularPowering::WithFixedBase(base, modulus);
            ModularPowering fixedExponent = ModularPowering::WithFixedExponent(exponent, modulus);
            ModularPowering fixedTwo = ModularPowering::WithFixedBase(2, modulus);
            // The lengths go down, so anything left over from a longer exponent would spoil the
            // shorter ones after it.
            for (const size_t exponentBits : {2048, 256, 1, 0}) {
                const BigInteger other = RandomOfBits(random, exponentBits);
                ASSERT_EQ(fixedBase.ComputeForExponent(other), ExpectedPower(base, other, modulus));
                ASSERT_EQ(fixedTwo.ComputeForExponent(other), ExpectedPower(2, other, modulus));
            }
            for (size_t i = 0; i < 3; ++i) {
                // Seven bits longer than the modulus, so each base has to be reduced.
                const BigInteger other = RandomOfBits(random, bits + 7);
                ASSERT_EQ(fixedExponent.ComputeForBase(other), ExpectedPower(other, exponent, modulus));
            }
            // A copy has its own engine in the same state.
            ModularPowering copy = fixedBase;
            EXPECT_EQ(copy.Execute(), fixedBase.Execute());
        }
    }
}

TEST(ModularPowering, GivesOneForTheExponentZeroAndZeroModuloOne)
{
    for (const BigInteger& modulus : {BigInteger(2), BigInteger(3), BigInteger(10), BigInteger(0xFFFFFFFB)}) {
        EXPECT_EQ(PowerMod(12345, 0, modulus), 1);
    }
    // Everything is 0 modulo 1, so even the exponent zero must not give 1.
    EXPECT_EQ(PowerMod(5, 0, 1), 0);
    EXPECT_EQ(PowerMod(5, 3, 1), 0);
}

TEST(ModularPowering, RefusesArgumentsBelowItsRange)
{
    ModularPowering powering(7);
    EXPECT_THROW_TEXT(powering.SetBase(0), std::invalid_argument, BadArgumentText);
    EXPECT_THROW_TEXT(powering.SetBase(-BigInteger(3)), std::invalid_argument, BadArgumentText);
    EXPECT_THROW_TEXT(powering.SetExponent(-BigInteger(1)), std::invalid_argument, BadArgumentText);
    powering.SetExponent(0);
    powering.SetBase(3);
    EXPECT_EQ(powering.Execute(), 1);
    EXPECT_THROW_TEXT(PowerMod(0, 5, 7), std::invalid_argument, BadArgumentText);

    // A modulus of 0 is accepted by the constructor, and the error comes with the first use.
    ModularPowering withoutEngine(0);
    EXPECT_THROW_TEXT(withoutEngine.SetBase(3), InternalError, "Internal error. No modular powering provider");
    EXPECT_THROW_TEXT(withoutEngine.SetExponent(3), InternalError, "Internal error. No modular powering provider");
    EXPECT_THROW_TEXT(withoutEngine.Execute(), InternalError, "Internal error. No modular powering provider");

    // Montgomery reduction needs an inverse of the modulus modulo a power of two, which exists for
    // odd numbers alone, so 10 is refused as well as the negative number.
    for (const BigInteger& modulus : {BigInteger(10), -BigInteger(7)}) {
        EXPECT_THROW_TEXT(MontgomeryExponentiator(modulus, 0), std::invalid_argument,
                          "Big integer exponentiator - invalid modulus");
    }
    EXPECT_THROW_TEXT(FixedWindowExponentiator(-BigInteger(8), 0), std::invalid_argument,
                      "Big integer - modulus must be positive to reduce");
}

TEST(ModularPowering, HasBothEnginesAgreeOnAnOddModulus)
{
    RandomData random(43);
    const BigInteger modulus = RandomOfBits(random, 1023) * 2 + 1;
    MontgomeryExponentiator montgomery(modulus, 0);
    FixedWindowExponentiator fixedWindow(modulus, PoweringHints::FixedBase);
    for (const size_t bits : {0, 64, 65, 300, 1024}) {
        const BigInteger exponent = RandomOfBits(random, bits);
        const BigInteger base = RandomOfBits(random, 1100);
        // The casts give the list one element type, which could not be deduced from two different
        // pointer types.
        for (ModularExponentiator* engine :
             {static_cast<ModularExponentiator*>(&montgomery), static_cast<ModularExponentiator*>(&fixedWindow)}) {
            engine->SetExponent(exponent);
            engine->SetBase(base);
        }
        EXPECT_EQ(montgomery.Execute(), fixedWindow.Execute());
        // Agreement alone could hide a shared mistake, so the result is also checked by OpenSSL,
        // through a copy that must carry the base and exponent along.
        EXPECT_EQ(montgomery.Copy()->Execute(), ExpectedPower(base, exponent, modulus));
    }
}
