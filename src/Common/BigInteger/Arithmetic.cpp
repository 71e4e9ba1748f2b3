/*
 * Does signed arithmetic on top of the unsigned word routines. Addition and subtraction go through
 * AddSigned, which works in place and picks a word operation from the two signs and magnitudes.
 * Division by a BigInteger, unless it can be a shift, divides the magnitudes first and then puts
 * the signs right. Products and full divisions are built in fresh buffers, so the target may also
 * be an operand.
 */
#include "Common/BigInteger/BigInteger.h"
#include "Common/BigInteger/Words.h"

#include <bit>

namespace ZARNBase {
namespace {

using Sign = BigInteger::Sign;

struct Division {
    BigInteger quotient;
    BigInteger remainder;
};

WordBuffer ShiftedLeft(WordSpan words, size_t length, size_t bits)
{
    WordBuffer shifted(length);
    shifted.CopyFrom(words);
    WordsShiftLeft(shifted, bits);
    return shifted;
}

Division DivideMagnitudes(WordSpan x, WordSpan y)
{
    if (y.empty()) throw BigInteger::DivideByZero();
    if (x.size() < y.size()) return {0, BigInteger::FromWords(x)};

    // Sets the top bit of y, which keeps the quotient estimates in WordsDivide close. Both numbers
    // are scaled alike, so the quotient is unchanged: for y = 5 the shift is 29 and y becomes
    // 0xA0000000.
    const size_t normalisation = std::countl_zero(y.back());
    // The extra word takes the bits shifted out of x and lets each step of WordsDivide see one
    // word more than y has.
    WordBuffer remainder = ShiftedLeft(x, x.size() + 1, normalisation);
    WordBuffer quotient(remainder.size() - y.size());
    WordsDivide(quotient, remainder, ShiftedLeft(y, y.size(), normalisation));
    // What is left is below the scaled y, so the words dropped here are zero; the shift then
    // undoes the scaling.
    remainder.Resize(y.size());
    WordsShiftRight(remainder, normalisation);
    return {BigInteger::FromWords(std::move(quotient)), BigInteger::FromWords(std::move(remainder))};
}

/// Turns the division of the magnitudes into that of the signed values, whose remainder is not negative.
void DivisionSignFixup(const BigInteger& x, const BigInteger& y, Division& division)
{
    // The magnitudes of -7 and 2 give 3 and 1. Here they become 4 and 1, and the flip below makes
    // the quotient -4: -4 * 2 + 1 = -7.
    if (x.IsNegative() && division.remainder.IsNonZero()) {
        ++division.quotient;
        division.remainder = y.Abs() - division.remainder;
    }
    if (x.IsNegative() != y.IsNegative()) division.quotient.FlipSign();
}

Division Divide(const BigInteger& x, const BigInteger& y)
{
    Division division = DivideMagnitudes(x.Words(), y.Words());
    DivisionSignFixup(x, y, division);
    return division;
}

} // namespace

void BigInteger::AddSigned(const BigInteger& other, Sign otherSign)
{
    // Leaves room for a carry. This must come before Words() is taken, since other may be this
    // object and growing can move its storage.
    GrowTo(std::max(SigWords(), other.SigWords()) + 1);
    const WordSpan words = other.Words();
    if (m_sign == otherSign) {
        WordsAdd(m_words, words);
    } else if (WordsCompare(m_words, words) >= 0) {
        WordsSub(m_words, words);
    } else {
        // The other magnitude is the larger, so the result takes its sign: 3 + -5 gives 5 - 3 = 2,
        // negative.
        WordsSubReverse(m_words, words);
        m_sign = otherSign;
    }
    SetSign(m_sign);
}

BigInteger& BigInteger::operator+=(const BigInteger& other)
{
    AddSigned(other, other.GetSign());
    return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& other)
{
    AddSigned(other, other.IsNegative() ? Sign::Positive : Sign::Negative);
    return *this;
}

BigInteger& BigInteger::operator*=(const BigInteger& other)
{
    return *this = *this * other;
}

BigInteger& BigInteger::operator/=(const BigInteger& divisor)
{
    // For 8, Bits() is 4 and the shift is 3. A zero divisor has no significant words, so it falls
    // through to the division, which throws.
    if (!divisor.IsNegative() && divisor.SigWords() == 1 && std::has_single_bit(divisor.WordAt(0)))
        return *this >>= divisor.Bits() - 1;
    return *this = *this / divisor;
}

BigInteger& BigInteger::operator%=(const BigInteger& modulus)
{
    return *this = *this % modulus;
}

BigInteger& BigInteger::operator<<=(size_t bits)
{
    // The last word takes the bits that spill over: one full word shifted by 33 needs three.
    GrowTo(SigWords() + bits / WordBits + 1);
    WordsShiftLeft(m_words, bits);
    return *this;
}

BigInteger& BigInteger::operator>>=(size_t bits)
{
    WordsShiftRight(m_words, bits);
    SetSign(m_sign);
    return *this;
}

void BigInteger::DivideWithRemainder(const BigInteger& x, const BigInteger& y, BigInteger& quotient,
                                     BigInteger& remainder)
{
    // Both results are complete before either is stored, so quotient may be the object x or y.
    Division division = Divide(x, y);
    quotient = std::move(division.quotient);
    remainder = std::move(division.remainder);
}

BigInteger operator+(BigInteger a, const BigInteger& b)
{
    a += b;
    return a;
}

BigInteger operator-(BigInteger a, const BigInteger& b)
{
    a -= b;
    return a;
}

BigInteger operator*(const BigInteger& a, const BigInteger& b)
{
    WordBuffer product(a.SigWords() + b.SigWords());
    WordBuffer workspace(WordsMultiplyWorkspace(a.SigWords(), b.SigWords()));
    WordsMultiply(product, a.Words(), b.Words(), workspace);
    return BigInteger::FromWords(std::move(product), a.GetSign() == b.GetSign() ? Sign::Positive : Sign::Negative);
}

BigInteger Square(const BigInteger& x)
{
    WordBuffer square(2 * x.SigWords());
    WordBuffer workspace(WordsSquareWorkspace(x.SigWords()));
    WordsSquare(square, x.Words(), workspace);
    return BigInteger::FromWords(std::move(square));
}

BigInteger operator/(const BigInteger& x, const BigInteger& y)
{
    return Divide(x, y).quotient;
}

BigInteger operator%(const BigInteger& x, const BigInteger& modulus)
{
    if (modulus.IsNegative()) throw std::invalid_argument("Modulus must be more then 0");
    return Divide(x, modulus).remainder;
}

uint32_t operator%(const BigInteger& x, uint32_t modulus)
{
    if (modulus == 0) throw BigInteger::DivideByZero();
    const uint32_t remainder =
        std::has_single_bit(modulus) ? x.WordAt(0) & (modulus - 1) : WordsModulo(x.Words(), modulus);
    // For -13 and 8 the magnitude leaves 5, and 8 - 5 = 3 is the remainder in range.
    return x.IsNegative() && remainder != 0 ? modulus - remainder : remainder;
}

BigInteger operator<<(BigInteger x, size_t bits)
{
    x <<= bits;
    return x;
}

BigInteger operator>>(BigInteger x, size_t bits)
{
    x >>= bits;
    return x;
}

} // namespace ZARNBase
