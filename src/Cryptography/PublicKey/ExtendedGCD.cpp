#include "Cryptography/PublicKey/ExtendedGCD.h"

#include "Cryptography/PublicKey/Limb.h"

// D. J. Bernstein and B.-Y. Yang, "Fast constant-time gcd computation and modular inversion", CHES 2019.
// A run of division steps is decided by the lowest digits of f and g, and then applied to the whole numbers at once.

namespace ZARNBase {
namespace {

using SignedLimb = std::make_signed_t<Limb>;

/// Both the size of a digit and the length of a run. Two spare bits let three products be summed without overflow.
constexpr size_t DigitBits = LimbBits - 2;
constexpr Limb DigitMask = (Limb{1} << DigitBits) - 1;

/// A number in two's complement: the last digit carries the sign, the others lie in [0, 2^DigitBits).
using Digits = LimbBuffer;

/// The linear form (ofFirst * x + ofSecond * y) / 2^DigitBits, with coefficients in two's complement.
struct Form {
    Limb ofFirst;
    Limb ofSecond;
};

/// What a run of steps makes of the pair (f, g).
struct Transition {
    Form f{1, 0};
    Form g{0, 1};
};

Digits ToDigits(const BigInteger& value, size_t count)
{
    constexpr size_t Half = DigitBits / 2;
    Digits digits(count);
    for (size_t i = 0; i < count; ++i)
        digits[i] = value.GetSubstring(i * DigitBits, Half) | Limb{value.GetSubstring(i * DigitBits + Half, Half)}
                                                                  << Half;
    return digits;
}

/// For a number that is not negative.
BigInteger FromDigits(const Digits& digits)
{
    WordBuffer words(digits.size() * DigitBits / 32 + 1);
    DoubleLimb pending = 0;
    size_t pendingBits = 0;
    size_t next = 0;
    for (uint32_t& word : words) {
        for (; pendingBits < 32; pendingBits += DigitBits)
            if (next < digits.size()) pending |= DoubleLimb{digits[next++]} << pendingBits;
        word = static_cast<uint32_t>(pending);
        pending >>= 32;
        pendingBits -= 32;
    }
    return BigInteger::FromWords(std::move(words));
}

Limb MaskIfNegative(Limb value)
{
    return MaskOfBit(value >> (LimbBits - 1));
}

Limb NegatedIf(Limb mask, Limb value)
{
    return (value ^ mask) - mask;
}

SignedDoubleLimb Product(Limb a, Limb b)
{
    return SignedDoubleLimb{static_cast<SignedLimb>(a)} * static_cast<SignedLimb>(b);
}

/// By Newton's iteration: an odd number is its own inverse in three bits, and each round doubles them.
Limb InverseOfDigit(Limb odd)
{
    Limb inverse = odd;
    for (size_t bits = 3; bits < DigitBits; bits *= 2) inverse *= 2 - odd * inverse;
    return inverse;
}

/// Each step takes (delta, f, g) to (1 - delta, g, (g - f) / 2) if delta > 0 and g is odd, and else to
/// (1 + delta, f, (g + (g mod 2) f) / 2).
Transition RunSteps(Limb& delta, Limb f, Limb g)
{
    Transition transition;
    for (size_t step = 0; step < DigitBits; ++step) {
        const Limb odd = MaskOfBit(g & 1);
        const Limb positive = MaskIfNegative(0 - delta);
        const Limb exchange = odd & positive;
        const auto advance = [=](Limb& inF, Limb& inG) {
            inG += NegatedIf(positive, inF) & odd;
            inF += inG & exchange;
        };
        advance(f, g);
        advance(transition.f.ofFirst, transition.g.ofFirst);
        advance(transition.f.ofSecond, transition.g.ofSecond);
        delta = NegatedIf(exchange, delta) + 1;
        g >>= 1;
        transition.f.ofFirst <<= 1;
        transition.f.ofSecond <<= 1;
    }
    return transition;
}

/// Evaluates forms, exactly or modulo an odd number.
class Evaluator {
public:
    explicit Evaluator(Digits modulus) : m_modulus(std::move(modulus)), m_inverse(InverseOfDigit(m_modulus[0])) {}

    /// The division must leave no remainder.
    void Exact(Digits& out, Form form, const Digits& x, const Digits& y) const { Evaluate(out, form, x, y, 0); }

    /// Operands and result lie in (-modulus, modulus).
    void Modular(Digits& out, Form form, const Digits& x, const Digits& y) const
    {
        const Limb lowest = form.ofFirst * x[0] + form.ofSecond * y[0];
        Evaluate(out, form, x, y, lowest * m_inverse & DigitMask);
        AddModulusIfNegative(out);
    }

    void AddModulusIfNegative(Digits& x) const
    {
        const size_t last = x.size() - 1;
        const Limb negative = MaskIfNegative(x[last]);
        Limb carry = 0;
        for (size_t i = 0; i < last; ++i) {
            const Limb sum = x[i] + (m_modulus[i] & negative) + carry;
            x[i] = sum & DigitMask;
            carry = sum >> DigitBits;
        }
        x[last] += (m_modulus[last] & negative) + carry;
    }

private:
    /// Takes `multiple` times the modulus off the sum before it is divided.
    void Evaluate(Digits& out, Form form, const Digits& x, const Digits& y, Limb multiple) const
    {
        const size_t count = out.size();
        SignedDoubleLimb sum = 0;
        for (size_t i = 0; i < count; ++i) {
            sum += Product(form.ofFirst, x[i]) + Product(form.ofSecond, y[i]) - Product(multiple, m_modulus[i]);
            if (i > 0) out[i - 1] = static_cast<Limb>(sum) & DigitMask;
            sum >>= DigitBits;
        }
        out[count - 1] = static_cast<Limb>(sum);
    }

    Digits m_modulus;
    Limb m_inverse;
};

} // namespace

ExtendedGCDResult ExtendedGCD(const BigInteger& x, const BigInteger& modulus)
{
    const size_t count = modulus.Bits() / DigitBits + 1;
    Digits f = ToDigits(modulus, count);
    Digits g = ToDigits(x, count);
    // Throughout, d * x = f and e * x = g (mod modulus).
    Digits d(count);
    Digits e(count);
    e[0] = 1;
    Digits next(count);
    const Evaluator evaluator(f);

    // After this many steps g is zero and f is the gcd or its negative (theorem 11.2).
    const uint64_t steps = (49 * uint64_t{modulus.Bits()} + 80) / 17;
    Limb delta = 1;
    for (uint64_t step = 0; step < steps; step += DigitBits) {
        const Transition transition = RunSteps(delta, f[0], g[0]);
        evaluator.Exact(next, transition.f, f, g);
        evaluator.Exact(g, transition.g, f, g);
        f.Swap(next);
        evaluator.Modular(next, transition.f, d, e);
        evaluator.Modular(e, transition.g, d, e);
        d.Swap(next);
    }

    const Form signOfF{NegatedIf(MaskIfNegative(f[count - 1]), Limb{1} << DigitBits), 0};
    evaluator.Exact(f, signOfF, f, f);
    evaluator.Exact(d, signOfF, d, d);
    evaluator.AddModulusIfNegative(d);
    return {FromDigits(f), FromDigits(d)};
}

} // namespace ZARNBase
