/*
 * Sets up and runs Montgomery arithmetic for one odd modulus. The constructor picks a kernel and
 * derives the constants that every later product needs. Import brings an integer into the form x *
 * R, where Power and Invert work, and Export takes it out again. Loops run over full lengths and
 * choose by mask, so that timing does not follow secret values.
 */
#include "Cryptography/PublicKey/MontgomeryModulus.h"

namespace ZARNBase {
namespace {

constexpr size_t WordBits = 32;
constexpr size_t WordsPerLimb = LimbBits / WordBits;

/// Fills `out` with the magnitude's limbs from the index `first` up.
void LoadLimbs(LimbBuffer& out, const BigInteger& value, size_t first = 0)
{
    size_t word = first * WordsPerLimb;
    for (Limb& limb : out) {
        limb = 0;
        for (size_t i = 0; i < WordsPerLimb; ++i) limb |= Limb{value.WordAt(word++)} << WordBits * i;
    }
}

Limb NegativeInverse(Limb odd)
{
    // An odd number is its own inverse modulo 8, and each of Newton's steps doubles the bits that are right.
    Limb inverse = odd;
    // Right bits grow 3, 6, 12, 24, 48, 96, so five steps fill a limb of 64 bits.
    for (size_t bits = 3; bits < LimbBits; bits *= 2) inverse *= 2 - odd * inverse;
    return 0 - inverse;
}

size_t WindowBits(size_t exponentBits)
{
    // A wider window means fewer products but a larger table: 512 bits take 128 windows and 16
    // entries, 544 bits take 109 and 32.
    return exponentBits > 512 ? 5 : exponentBits > 64 ? 4 : 2;
}

} // namespace

MontgomeryModulus::MontgomeryModulus(const BigInteger& modulus) : m_value(modulus)
{
    if (modulus.IsNegative() || modulus.IsEven()) {
        throw std::invalid_argument("Big integer exponentiator - invalid modulus");
    }

    const size_t size = LimbsForBits(modulus.Bits());
    m_kernel = &MontgomeryKernel::ForSize(size);
    m_limbs.Resize(size);
    LoadLimbs(m_limbs, modulus);
    // Multiply reads the kernel, the limbs and this inverse, so all three must be set before m_one
    // is computed below.
    m_negativeInverse = NegativeInverse(m_limbs[0]);

    m_rSquared.Resize(size);
    LoadLimbs(m_rSquared, BigInteger(BigInteger::NumberType::Power2, 2 * LimbBits * size) % modulus);
    m_one.Resize(size);
    m_one[0] = 1;
    // 1 * R^2 / R = R, which is the number 1 in Montgomery form.
    Multiply(m_one.data(), m_one.data(), m_rSquared.data());
}

void MontgomeryModulus::Import(Limb* out, const BigInteger& value) const
{
    // Horner's rule over digits of the base R needs no division, whose time would depend on the value.
    LimbBuffer digit(Size());
    std::fill_n(out, Size(), 0);
    for (size_t i = (value.SigWords() + WordsPerLimb * Size() - 1) / (WordsPerLimb * Size()); i-- > 0;) {
        LoadLimbs(digit, value, i * Size());
        // digit * R^2 / R is the digit in Montgomery form. It may exceed the modulus beforehand,
        // as the kernel takes any first operand below R.
        Multiply(digit.data(), digit.data(), m_rSquared.data());
        if (value.IsNegative()) {
            Subtract(out, out, digit.data());
        } else {
            Add(out, out, digit.data());
        }
        // Moves the sum up by one digit: for d1 * R + d0, d1 is multiplied by R here before d0 is
        // added.
        if (i != 0) Multiply(out, out, m_rSquared.data());
    }
}

BigInteger MontgomeryModulus::Export(const Limb* a) const
{
    LimbBuffer plain(Size());
    plain[0] = 1;
    // x * R * 1 / R = x, so a product with a plain 1 leaves the form.
    Multiply(plain.data(), plain.data(), a);

    WordBuffer words(Size() * WordsPerLimb);
    for (size_t i = 0; i < words.size(); ++i) {
        words[i] = static_cast<uint32_t>(plain[i / WordsPerLimb] >> WordBits * (i % WordsPerLimb));
    }
    return BigInteger::FromWords(std::move(words));
}

void MontgomeryModulus::Power(Limb* out, const Limb* base, const BigInteger& exponent) const
{
    const size_t size = Size();
    // In whole words, so that the time does not tell how many zeros a nonce begins with.
    const size_t bits = WordBits * exponent.SigWords();
    const size_t windowBits = WindowBits(bits);
    const size_t entries = size_t{1} << windowBits;

    LimbBuffer powers(entries * size);
    powers.CopyFrom(m_one);
    for (size_t i = 1; i < entries; ++i) Multiply(&powers[i * size], &powers[(i - 1) * size], base);

    LimbBuffer factor(size);
    // Only now may `out` be written, since it can be the same buffer as `base`. An exponent of
    // zero leaves this 1 as the result.
    std::copy_n(One(), size, out);
    for (size_t window = (bits + windowBits - 1) / windowBits; window-- > 0;) {
        const uint32_t digit = exponent.GetSubstring(window * windowBits, windowBits);
        // Reads every entry and keeps the one whose index equals the digit, so memory access does
        // not reveal it. Digit 0 selects 1 and still costs a product.
        for (Limb i = 0; i < entries; ++i) CopyIf(MaskIfZero(i ^ digit), factor.data(), &powers[i * size], size);
        Multiply(out, out, factor.data());
        for (size_t i = 0; window != 0 && i < windowBits; ++i) Square(out, out);
    }
}

bool MontgomeryModulus::Invert(Limb* out, const Limb* a) const
{
    // Copied first, because Power may overwrite `a` through `out`. The product then proves the
    // inverse.
    LimbBuffer product(std::span(a, Size()));
    Power(out, a, m_value - 2);
    Multiply(product.data(), product.data(), out);
    return AreEqual(product.data(), One());
}

Limb MontgomeryModulus::ZeroMask(const Limb* a) const
{
    Limb bits = 0;
    for (size_t i = 0; i < Size(); ++i) bits |= a[i];
    return MaskIfZero(bits);
}

bool MontgomeryModulus::AreEqual(const Limb* a, const Limb* b) const
{
    Limb difference = 0;
    for (size_t i = 0; i < Size(); ++i) difference |= a[i] ^ b[i];
    return difference == 0;
}

} // namespace ZARNBase
