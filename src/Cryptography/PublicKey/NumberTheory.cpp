/*
 * Computes divisors, inverses, powers, Jacobi symbols and square roots of big integers, with no
 * state kept between calls. GCD and InverseMod both rest on ExtendedGCD and arrange their
 * arguments so that its second one is odd and above the first. SqrtModPrime lets Jacobi decide
 * whether a root exists before ShanksTonelli looks for it with PowerMod.
 */
#include "Cryptography/PublicKey/NumberTheory.h"

#include "Cryptography/PublicKey/ExtendedGCD.h"
#include "Cryptography/PublicKey/ModularPowering.h"
#include "Cryptography/PublicKey/ModularReducer.h"

#include <bit>
#include <cmath>
#include <optional>

namespace ZARNBase {
namespace {

BigInteger OddPart(const BigInteger& x)
{
    return x >> LowZeroBits(x);
}

BigInteger InverseModOdd(const BigInteger& n, const BigInteger& modulus)
{
    ExtendedGCDResult result = ExtendedGCD(n % modulus, modulus);
    // Zero can stand for "no inverse", as it is never an inverse for a modulus above 1.
    return result.gcd == 1 ? std::move(result.factor) : BigInteger();
}

/// With the roles exchanged: if modulus * t = 1 (mod n), then n divides 1 + modulus * (n - t).
BigInteger InverseModEven(const BigInteger& n, const BigInteger& modulus)
{
    // An even n shares the factor 2 with the modulus. Past this line n is odd, as InverseModOdd
    // needs for its modulus.
    if (n.IsEven()) return 0;
    // Modulo 1 every residue is 0, which would read below as "no inverse".
    if (n == 1) return 1;
    const BigInteger t = InverseModOdd(modulus, n);
    // For n = 3 and modulus 8, t = 2 because 16 = 1 (mod 3), and (8 * 1 + 1) / 3 = 3; indeed 3 * 3
    // = 9 = 1 (mod 8).
    return t.IsZero() ? t : (modulus * (n - t) + 1) / n;
}

std::optional<BigInteger> FindNonResidue(const BigInteger& p)
{
    // A square has none. The least one of a prime is tiny: the worst cases grow as log p log log p, far below this.
    const uint64_t limit = 16 * uint64_t{p.Bits()};
    for (uint64_t z = 2; z < limit; ++z)
        if (Jacobi(z, p) == -1) return z;
    return std::nullopt;
}

/// The least i with x^(2^i) = 1, or `limit` if that is less.
size_t OrderExponent(BigInteger x, size_t limit, const ModularReducer& field)
{
    size_t exponent = 0;
    for (; exponent < limit && x != 1; ++exponent) x = field.Square(x);
    return exponent;
}

std::optional<BigInteger> ShanksTonelli(const BigInteger& a, const BigInteger& p)
{
    const ModularReducer field(p);
    size_t twos = LowZeroBits(p - 1);
    const BigInteger oddPart = p >> twos;

    // Throughout, root^2 = a * excess.
    const BigInteger power = PowerMod(a, oddPart >> 1, p);
    // With oddPart = 2k + 1, root is a^(k+1) and excess is a^(2k+1). For p = 7 and a = 2, k = 1
    // gives root 4 and excess 8 = 1, so 4 is returned at once.
    BigInteger root = field.Multiply(power, a);
    BigInteger excess = field.Multiply(power, root);
    if (excess == 1) return root;

    const std::optional<BigInteger> nonResidue = FindNonResidue(p);
    if (!nonResidue) return std::nullopt;
    BigInteger correction = PowerMod(*nonResidue, oddPart, p);
    while (excess != 1) {
        // The correction has order 2^twos and the excess must have a smaller one. If it has not, p
        // is not prime, and giving up here keeps the loop finite.
        const size_t order = OrderExponent(excess, twos, field);
        if (order == twos) return std::nullopt;
        // Squares the correction down to order 2^(order + 1), so that its square cancels the top
        // of the excess's order. For p = 17 and a = 2, root 2 and excess 2 meet correction 3: root
        // becomes 6, excess 2 * 9 = 1, and 36 = 2 (mod 17).
        for (; twos > order + 1; --twos) correction = field.Square(correction);
        root = field.Multiply(root, correction);
        correction = field.Square(correction);
        excess = field.Multiply(excess, correction);
        twos = order;
    }
    return root;
}

} // namespace

BigInteger GCD(const BigInteger& a, const BigInteger& b)
{
    if (a.IsZero() || b.IsZero()) return 0;
    // Shared twos are set aside and restored at the end: 12 and 18 share one, their odd parts 3
    // and 9 have the divisor 3, and 3 << 1 = 6.
    const size_t commonTwos = std::min(LowZeroBits(a.Abs()), LowZeroBits(b.Abs()));
    BigInteger larger = OddPart(a.Abs());
    BigInteger smaller = OddPart(b.Abs());
    if (larger < smaller) larger.Swap(smaller);
    return ExtendedGCD(larger % smaller, smaller).gcd << commonTwos;
}

BigInteger LCM(const BigInteger& a, const BigInteger& b)
{
    return a * b / GCD(a, b);
}

size_t LowZeroBits(const BigInteger& x)
{
    // Also keeps the search below finite, as zero has no word that is not zero. For 2^33 that
    // search stops at word 1, giving 32 + 1.
    if (x.IsZero() || x.IsNegative()) return 0;
    size_t index = 0;
    while (x.WordAt(index) == 0) ++index;
    return 32 * index + std::countr_zero(x.WordAt(index));
}

BigInteger InverseMod(const BigInteger& n, const BigInteger& modulus)
{
    if (modulus.IsZero()) throw BigInteger::DivideByZero();
    if (n.IsNegative() || modulus.IsNegative()) throw std::invalid_argument("To iverse arguments must be non-negative");
    // The even case needs n below the modulus, or the exchange of roles would not give a reduced
    // result.
    return modulus.IsOdd() ? InverseModOdd(n, modulus) : InverseModEven(n % modulus, modulus);
}

BigInteger PowerMod(const BigInteger& base, const BigInteger& exponent, const BigInteger& modulus)
{
    // The exponent goes first, so that the window is chosen for its size.
    return ModularPowering::WithFixedExponent(exponent, modulus).ComputeForBase(base);
}

BigInteger MulAdd(const BigInteger& a, const BigInteger& b, const BigInteger& c)
{
    if (c <= 0) throw std::invalid_argument("Multiply add third argument must be more then 0");
    return a * b + c;
}

int Jacobi(const BigInteger& a, const BigInteger& n)
{
    if (a.IsNegative()) throw std::invalid_argument("First argument must be non-negative");
    if (n.IsEven() || n < 2) throw std::invalid_argument("Second argument must be odd and more then 1");

    BigInteger x = a;
    BigInteger y = n;
    int symbol = 1;
    // y stays odd, since x has lost its twos before each swap. For a = 6 and n = 7, x becomes 3,
    // both are 3 modulo 4 and the sign flips; then 7 % 3 = 1 ends it with -1.
    while (y.Bits() > 1) {
        x %= y;
        // Here y is above 1 and divides x, so the arguments have a common factor.
        if (x.IsZero()) return 0;
        const size_t twos = LowZeroBits(x);
        x >>= twos;
        if (twos % 2 == 1 && (y % 8 == 3 || y % 8 == 5)) symbol = -symbol;
        if (x % 4 == 3 && y % 4 == 3) symbol = -symbol;
        x.Swap(y);
    }
    return symbol;
}

BigInteger SqrtModPrime(const BigInteger& a, const BigInteger& p)
{
    if (a.IsNegative()) throw std::invalid_argument("To solve for must be positive");
    if (p <= 1) throw std::invalid_argument("To solve prime must be more then 1");
    // Modulo 2 every number is its own square. The case must leave here because Jacobi refuses an
    // even modulus.
    if (a.IsZero() || p == 2) return a;

    const BigInteger noRoot = -BigInteger(1);
    return Jacobi(a, p) == 1 ? ShanksTonelli(a, p).value_or(noRoot) : noRoot;
}

// The running time of the general number field sieve.
size_t DHExponentSize(size_t bits)
{
    // The floor of 1 keeps the logarithm from going negative, where a fractional power has no real
    // value. A size of 1024 bits gives 86.
    const double x = std::max(static_cast<double>(bits) / 1.44, 1.0);
    const double strength = 2.76 * std::pow(x, 1.0 / 3) * std::pow(std::log(x), 2.0 / 3);
    return static_cast<size_t>(std::max(strength, 64.0));
}

} // namespace ZARNBase
