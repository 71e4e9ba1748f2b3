/*
 * Checks BigInteger arithmetic and the word array routines beneath it, mostly against OpenSSL's
 * BIGNUM. Operands are converted to BIGNUM, both sides calculate, and the results are compared as
 * text. Division is checked through one helper, which turns OpenSSL's truncating division into the
 * one used here, with a remainder that is never negative. Tables of small numbers pin down what
 * that comparison leaves open: the signs of zero, in-place division by powers of two, and what is
 * left unchanged when an operation throws.
 */
#include "Common/BigInteger/BigInteger.h"
#include "Common/BigInteger/Words.h"
#include "Common/Runtime/Exceptions.h"
#include "Oracle.h"
#include "Support/Throws.h"

using namespace ZARNBase;
using namespace Oracle;

namespace {

using Sign = BigInteger::Sign;

// Builds the magnitude first and then negates it. INT64_MIN is outside its range, because -value
// would overflow.
BigInteger Signed(int64_t value)
{
    const BigInteger magnitude(static_cast<uint64_t>(value < 0 ? -value : value));
    return value < 0 ? -magnitude : magnitude;
}

/// OpenSSL's comparisons tell only the sign.
int Order(int comparison)
{
    return (comparison > 0) - (comparison < 0);
}

/// The division whose remainder is not negative: x = q y + r with 0 <= r < |y|.
std::pair<std::string, std::string> ExpectedDivision(const BIGNUM* x, const BIGNUM* y)
{
    const OpenSSL::Ptr<BN_CTX> context = OpenSSL::Own(BN_CTX_new());
    const Number remainder = NewNumber();
    OpenSSL::Check(BN_nnmod(remainder.get(), x, y, context.get()));
    const Number quotient = NewNumber();
    const Number exact = NewNumber();
    // BN_div rounds towards zero, so the remainder is taken off first and the division comes out
    // exact. For -7 / 2 the remainder is 1, and -7 - 1 = -8 gives -4, where dividing -7 directly
    // would give -3.
    OpenSSL::Check(BN_sub(exact.get(), x, remainder.get()));
    OpenSSL::Check(BN_div(quotient.get(), nullptr, exact.get(), y, context.get()));
    return {Text(quotient.get()), Text(remainder.get())};
}

// Checks DivideWithRemainder and the operators against the same expected pair. y must not be zero.
void ExpectDivision(const BigInteger& x, const BigInteger& y)
{
    const auto [quotient, remainder] = ExpectedDivision(ToOpenSSL(x).get(), ToOpenSSL(y).get());
    BigInteger q;
    BigInteger r;
    BigInteger::DivideWithRemainder(x, y, q, r);
    EXPECT_EQ(Text(q), quotient) << Text(x) << " / " << Text(y);
    EXPECT_EQ(Text(r), remainder) << Text(x) << " % " << Text(y);
    EXPECT_FALSE(r.IsNegative());
    EXPECT_EQ(Text(x / y), quotient);
    // operator% throws for a negative modulus, so it can be compared only for the others;
    // DivideWithRemainder and operator/ take both signs.
    if (!y.IsNegative()) {
        EXPECT_EQ(Text(x % y), remainder);
    }
}

} // namespace

TEST(BigIntegerArithmetic, AddsSubtractsAndMultipliesAsOpenSSLDoes)
{
    const OpenSSL::Ptr<BN_CTX> context = OpenSSL::Own(BN_CTX_new());
    const std::vector<BigInteger> operands = Operands();
    const Number expected = NewNumber();
    for (const BigInteger& a : operands) {
        const Number x = ToOpenSSL(a);
        for (const BigInteger& b : operands) {
            const Number y = ToOpenSSL(b);
            SCOPED_TRACE(Text(a) + " and " + Text(b));

            OpenSSL::Check(BN_add(expected.get(), x.get(), y.get()));
            EXPECT_EQ(Text(a + b), Text(expected.get()));
            // The compound operators work on a copy, so that a keeps its value for the following
            // checks and for the next b.
            BigInteger sum = a;
            EXPECT_EQ(Text(sum += b), Text(expected.get()));

            OpenSSL::Check(BN_sub(expected.get(), x.get(), y.get()));
            EXPECT_EQ(Text(a - b), Text(expected.get()));
            BigInteger difference = a;
            EXPECT_EQ(Text(difference -= b), Text(expected.get()));

            OpenSSL::Check(BN_mul(expected.get(), x.get(), y.get(), context.get()));
            EXPECT_EQ(Text(a * b), Text(expected.get()));
            BigInteger product = a;
            EXPECT_EQ(Text(product *= b), Text(expected.get()));

            EXPECT_EQ(a.Compare(b), Order(BN_cmp(x.get(), y.get())));
            // With false the signs are ignored: -5 against 3 is less with signs, but greater by
            // magnitude, as in BN_ucmp.
            EXPECT_EQ(a.Compare(b, false), Order(BN_ucmp(x.get(), y.get())));
            EXPECT_EQ(a < b, BN_cmp(x.get(), y.get()) < 0);
            EXPECT_EQ(a <= b, BN_cmp(x.get(), y.get()) <= 0);
        }
    }
}

TEST(BigIntegerArithmetic, AnOperandMayBeTheResult)
{
    const OpenSSL::Ptr<BN_CTX> context = OpenSSL::Own(BN_CTX_new());
    const Number expected = NewNumber();
    for (const BigInteger& a : Operands(2)) {
        const Number x = ToOpenSSL(a);
        SCOPED_TRACE(Text(a));
        // The operand is also the target here, so an implementation that overwrites words before
        // it has read them fails. The value is set again before each step because the step before
        // has changed it.
        BigInteger value = a;
        OpenSSL::Check(BN_add(expected.get(), x.get(), x.get()));
        EXPECT_EQ(Text(value += value), Text(expected.get()));
        value = a;
        EXPECT_EQ(Text(value -= value), "0");
        // Cancelling a negative number against itself must not leave a minus sign on the zero.
        EXPECT_FALSE(value.IsNegative());
        value = a;
        OpenSSL::Check(BN_sqr(expected.get(), x.get(), context.get()));
        EXPECT_EQ(Text(value *= value), Text(expected.get()));
        EXPECT_EQ(Text(Square(a)), Text(expected.get()));
        if (a.IsNonZero()) {
            value = a;
            EXPECT_EQ(Text(value /= value), "01");
        }
    }
}

TEST(BigIntegerArithmetic, DividesAsOpenSSLDoesWithANonNegativeRemainder)
{
    const std::vector<BigInteger> operands = Operands(3);
    for (const BigInteger& x : operands)
        for (const BigInteger& y : operands)
            if (y.IsNonZero()) ExpectDivision(x, y);
}

// A quotient word estimated from the top two words can be 2 too large (Knuth, volume 2, 4.3.1, theorem B), and 1 too
// large after its correction by the next word. The first rows need the correction, the next two the adding back.
TEST(BigIntegerArithmetic, DividesWhereTheQuotientEstimateNeedsCorrecting)
{
    // Words are listed from the least significant. In the first row the top two words give
    // 0x7FFFFFFE00000000 / 0x80000000 = 0xFFFFFFFC as the estimate. The true quotient is
    // 0xFFFFFFFA, with remainder 7 * 2^32 - 6, so the estimate is 2 too large and the next word of
    // the divisor has to bring it down.
    const std::vector<std::vector<uint32_t>> known[][2] = {
        {{{0, 0, 0x7FFFFFFE}}, {{0xFFFFFFFF, 0x80000000}}},
        {{{0x12345678, 0, 0, 0x7FFFFFFE}}, {{7, 0xFFFFFFFF, 0x80000000}}},
        {{{0, 0xFFFFFFFE, 0x80000000}}, {{0xFFFFFFFF, 0x80000000}}},
        {{{3, 0, 0x80000000}}, {{1, 0, 0x20000000}}},
        {{{0, 0, 0x8000, 0x7FFF}}, {{1, 0, 0x8000}}},
        {{{0, 0xFFFE, 0, 0x8000}}, {{0xFFFF, 0, 0x8000}}},
        {{{0x89ABCDEF, 0x01234567, 0xFFFFFFFF, 0x7FFFFFFF}}, {{0xFFFFFFFF, 0xFFFFFFFF, 0x80000000}}},
        {{{0, 2}}, {{0, 1}}},
        {{{6, 6, 6}}, {{3, 3, 3}}},
        {{{0xFFFFFFFE, 0xFFFFFFFF}}, {{0xFFFFFFFF, 0x7FFFFFFF}}},
    };
    for (const auto& [x, y] : known) ExpectDivision(BigInteger::FromWords(x[0]), BigInteger::FromWords(y[0]));

    // x = q y + r, with a divisor's top words that make the estimate from two words too large or exactly right.
    const uint32_t tops[] = {0x80000000, 0x80000001, 0xFFFFFFFF, 0xFFFFFFFE, 0x7FFFFFFF, 1, 0x00010000};
    const uint32_t nextWords[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    RandomData random(4);
    const OpenSSL::Ptr<BN_CTX> context = OpenSSL::Own(BN_CTX_new());
    for (const uint32_t top : tops) {
        for (const uint32_t next : nextWords) {
            for (const size_t length : {1, 2, 3, 5, 9}) {
                std::vector<uint32_t> words(length, 0xFFFFFFFF);
                // With 0, 1 and 2 from Below, the lower words become 0, 0x7FFFFFFF or 0xFFFFFFFE,
                // values that provoke carries and borrows.
                for (uint32_t& word : words) word = static_cast<uint32_t>(random.Below(3)) * 0x7FFFFFFF;
                // Set after the loop, which would overwrite them. The top word is never zero, so
                // the divisor keeps its full length and is not zero; a divisor of one word has no
                // next word to set.
                words.back() = top;
                if (length > 1) words[length - 2] = next;
                const Number y = ToOpenSSL(BigInteger::FromWords(words));
                for (const size_t quotientWords : {1, 2, 4}) {
                    // All words of the quotient are at their maximum, the hardest digit for the
                    // estimate to reach without overshooting.
                    const Number q = ToOpenSSL(BigInteger::FromWords(std::vector<uint32_t>(quotientWords, 0xFFFFFFFF)));
                    for (const bool largestRemainder : {false, true}) {
                        const Number x = NewNumber();
                        OpenSSL::Check(BN_mul(x.get(), q.get(), y.get(), context.get()));
                        if (largestRemainder) {
                            // Adds y and takes 1 away again, so x = q y + (y - 1), the largest
                            // remainder possible. One more would raise the quotient.
                            OpenSSL::Check(BN_add(x.get(), x.get(), y.get()));
                            OpenSSL::Check(BN_sub_word(x.get(), 1));
                        }
                        ExpectDivision(FromOpenSSL(x.get()), FromOpenSSL(y.get()));
                        // The same magnitude with a minus sign. A remainder of 0 only negates the
                        // quotient, while any other r gives -(q + 1) and y - r, so the largest
                        // remainder y - 1 turns into 1.
                        BN_set_negative(x.get(), 1);
                        ExpectDivision(FromOpenSSL(x.get()), FromOpenSSL(y.get()));
                    }
                }
            }
        }
    }
}

TEST(BigIntegerArithmetic, DividesWithTheSignRules)
{
    struct Case {
        int64_t x, y, quotient, remainder;
    };
    // The remainder stays at 0 or above whatever the signs: -7 = 2 * -4 + 1 and 7 = -2 * -3 + 1.
    // So the quotient is rounded down for a positive divisor and up for a negative one.
    const Case cases[] = {
        {7, 2, 3, 1},   {-7, 2, -4, 1}, {7, -2, -3, 1}, {-7, -2, 4, 1}, {-8, 2, -4, 0},
        {14, 7, 2, 0},  {21, 7, 3, 0},  {13, 7, 1, 6},  {7, 7, 1, 0},   {3, 5, 0, 3},
        {-3, 5, -1, 2}, {0, 5, 0, 0},   {0, -5, 0, 0},  {-5, 5, -1, 0}, {5, -5, -1, 0},
    };
    for (const auto& [x, y, quotient, remainder] : cases) {
        SCOPED_TRACE(std::to_string(x) + " / " + std::to_string(y));
        BigInteger q;
        BigInteger r;
        BigInteger::DivideWithRemainder(Signed(x), Signed(y), q, r);
        EXPECT_EQ(q, Signed(quotient));
        EXPECT_EQ(r, Signed(remainder));
        EXPECT_FALSE(r.IsNegative());
    }

    // In place, as the decimal encoder divides.
    BigInteger value(1234567);
    BigInteger digit;
    // value is both dividend and quotient, so the quotient may be written only where the dividend
    // is no longer needed. 1234567 leaves 123456 and the digit 7.
    BigInteger::DivideWithRemainder(value, 10, value, digit);
    EXPECT_EQ(value, BigInteger(123456));
    EXPECT_EQ(digit, BigInteger(7));
}

TEST(BigIntegerArithmetic, DividesInPlaceByAPowerOfTwoAsAShift)
{
    // Towards zero by a positive power of two, rounded down by any other divisor, as `/` is.
    const std::tuple<int64_t, int64_t, int64_t> cases[] = {
        {-7, 2, -3}, {7, 2, 3}, {-8, 2, -4}, {-1, 2, 0}, {8, -2, -4}, {-7, -2, 4}, {-7, 3, -3}, {-7, 1, -7},
    };
    for (const auto& [x, y, quotient] : cases) {
        BigInteger value = Signed(x);
        value /= Signed(y);
        EXPECT_EQ(value, Signed(quotient)) << x << " /= " << y;
        // -1 /= 2 shifts the only bit out, and the zero that is left must lose its sign.
        EXPECT_FALSE(value.IsZero() && value.IsNegative());
    }
    // The same operands give -3 with /= above. For a negative dividend x /= y and x = x / y are
    // therefore not interchangeable.
    EXPECT_EQ(Signed(-7) / 2, Signed(-4));

    // 2^200 + 5 divided by 2^31 is 2^169; the 5 lies entirely in the bits shifted out.
    BigInteger large = BigInteger(BigInteger::NumberType::Power2, 200) + 5;
    large /= BigInteger(0x80000000);
    EXPECT_EQ(large, BigInteger(BigInteger::NumberType::Power2, 169));
}

TEST(BigIntegerArithmetic, DividesByZeroNever)
{
    const BigInteger seven(7);
    // Values other than zero, so that the checks after the throw show that neither output was
    // touched.
    BigInteger q = 3;
    BigInteger r = 4;
    EXPECT_THROW_TEXT(BigInteger::DivideWithRemainder(seven, 0, q, r), BigInteger::DivideByZero,
                      "BigInteger - Divide by zero");
    EXPECT_EQ(q, BigInteger(3));
    EXPECT_EQ(r, BigInteger(4));
    EXPECT_THROW_TEXT(seven / 0, BigInteger::DivideByZero, "BigInteger - Divide by zero");
    EXPECT_THROW_TEXT(seven % BigInteger(), BigInteger::DivideByZero, "BigInteger - Divide by zero");
    // A uint32_t divisor selects the overload that returns a word, which needs its own check for
    // zero.
    EXPECT_THROW_TEXT(seven % uint32_t{0}, BigInteger::DivideByZero, "BigInteger - Divide by zero");
    BigInteger x = seven;
    EXPECT_THROW_TEXT(x /= 0, BigInteger::DivideByZero, "BigInteger - Divide by zero");
    EXPECT_THROW_TEXT(x %= 0, BigInteger::DivideByZero, "BigInteger - Divide by zero");
    EXPECT_EQ(x, seven);

    // A negative modulus is refused with another exception than zero, and x keeps its value in
    // both cases.
    EXPECT_THROW_TEXT(seven % Signed(-3), std::invalid_argument, "Modulus must be more then 0");
    EXPECT_THROW_TEXT(x %= Signed(-3), std::invalid_argument, "Modulus must be more then 0");
    EXPECT_EQ(x, seven);
}

TEST(BigIntegerArithmetic, TakesTheRemainderOfAWordAsOpenSSLDoes)
{
    const OpenSSL::Ptr<BN_CTX> context = OpenSSL::Own(BN_CTX_new());
    const uint32_t moduli[] = {1, 2, 3, 4, 7, 10, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
    const Number expected = NewNumber();
    const Number modulus = NewNumber();
    for (const BigInteger& x : Operands(5)) {
        for (const uint32_t w : moduli) {
            OpenSSL::Check(BN_set_word(modulus.get(), w));
            OpenSSL::Check(BN_nnmod(expected.get(), ToOpenSSL(x).get(), modulus.get(), context.get()));
            EXPECT_EQ(x % w, BN_get_word(expected.get())) << Text(x) << " % " << w;
        }
    }
    // For a negative x the word remainder is taken from w: 7 % 4 = 3, so -7 % 4 = 4 - 3 = 1. A
    // remainder of 0 must stay 0, as for -8 % 4, and not become 4.
    const std::tuple<int64_t, uint32_t, uint32_t> signs[] = {{-7, 4, 1}, {-7, 3, 2}, {-8, 4, 0}, {7, 1, 0}, {-7, 1, 0}};
    for (const auto& [x, w, remainder] : signs) EXPECT_EQ(Signed(x) % w, remainder) << x << " % " << w;
}

TEST(BigIntegerArithmetic, ShiftsTheMagnitudeAsOpenSSLDoes)
{
    const Number expected = NewNumber();
    for (const BigInteger& a : Operands(6, 8)) {
        const Number x = ToOpenSSL(a);
        // Shifts on both sides of one and two whole words, where the shift within a word is 0 or
        // 31 bits, and shifts far longer than a word.
        for (const size_t bits : {0, 1, 7, 31, 32, 33, 63, 64, 65, 100, 1000, 2300}) {
            SCOPED_TRACE(Text(a) + " by " + std::to_string(bits));
            OpenSSL::Check(BN_lshift(expected.get(), x.get(), static_cast<int>(bits)));
            EXPECT_EQ(Text(a << bits), Text(expected.get()));
            BigInteger shifted = a;
            EXPECT_EQ(Text(shifted <<= bits), Text(expected.get()));

            OpenSSL::Check(BN_rshift(expected.get(), x.get(), static_cast<int>(bits)));
            EXPECT_EQ(Text(a >> bits), Text(expected.get()));
            shifted = a;
            EXPECT_EQ(Text(shifted >>= bits), Text(expected.get()));
            // The sign is kept apart from the magnitude, so a negative number shifted right ends
            // at zero and not at -1, and that zero has to be positive.
            EXPECT_FALSE(shifted.IsZero() && shifted.IsNegative());
        }
    }
    EXPECT_EQ(BigInteger(1) << 32, BigInteger(uint64_t{1} << 32));
    // The result grows by a word although the operand has only one.
    EXPECT_EQ((BigInteger(1) << 32).SigWords(), 2u);
}

TEST(BigIntegerArithmetic, KeepsZeroPositive)
{
    const BigInteger zero;
    // Each expression reaches zero from a negative operand or by negation. In -3 / 5 + 1 the
    // quotient is -1, because the remainder must be 2, and adding 1 cancels it.
    const BigInteger results[] = {
        Signed(5) + Signed(-5), Signed(-5) - Signed(-5),
        Signed(-3) * zero,      zero * Signed(-3),
        Signed(-1) >> 1,        -zero,
        Signed(-3) / 5 + 1,     Signed(-4) % BigInteger(4),
    };
    for (const BigInteger& result : results) {
        EXPECT_TRUE(result.IsZero());
        EXPECT_EQ(result.GetSign(), Sign::Positive);
        EXPECT_EQ(result.Compare(zero), 0);
    }
    BigInteger value = Signed(-1);
    value >>= 1;
    EXPECT_EQ(value.GetSign(), Sign::Positive);
    value = Signed(-5);
    value -= 5;
    // Taking 5 from -5 adds the magnitudes and keeps the sign, while adding 5 cancels them and has
    // to reset it.
    EXPECT_EQ(value, Signed(-10));
    value = Signed(-5);
    value += 5;
    EXPECT_EQ(value.GetSign(), Sign::Positive);
    EXPECT_EQ(Signed(-3) * Signed(-3), BigInteger(9));
    EXPECT_EQ(Signed(5) - Signed(-5), BigInteger(10));
}

TEST(BigIntegerArithmetic, StepsByOneAcrossWords)
{
    // The carry out of the only word makes a second one, and the decrement borrows it back.
    BigInteger value(0xFFFFFFFF);
    EXPECT_EQ(++value, BigInteger(uint64_t{1} << 32));
    EXPECT_EQ(--value, BigInteger(0xFFFFFFFF));
    value = 0;
    // Stepping down from zero sets the sign, and stepping up from -1 has to clear it again.
    EXPECT_EQ(--value, Signed(-1));
    EXPECT_EQ(++value, BigInteger());
    EXPECT_EQ(value.GetSign(), Sign::Positive);
    // For a negative number ++ reduces the magnitude: -2^32 becomes -(2^32 - 1), which borrows
    // from the upper word and leaves one word.
    value = Signed(-static_cast<int64_t>(uint64_t{1} << 32));
    EXPECT_EQ(++value, Signed(-int64_t{0xFFFFFFFF}));
}

TEST(BigIntegerWords, SubtractsInReverseOnlyFromTheLarger)
{
    // WordsSubReverse stores y - x in x, so x must not be the larger. Here 3 - 5 would be
    // negative, which unsigned words cannot hold.
    uint32_t x[] = {5, 0};
    const uint32_t y[] = {3, 0};
    EXPECT_THROW_TEXT(WordsSubReverse(x, y), InternalError, "Internal error. Sub reverse - x more then y");
    // 2^32 - 0xFFFFFFFF = 1: the low word borrows from the upper one, which then becomes 0.
    uint32_t smaller[] = {0xFFFFFFFF, 0};
    const uint32_t larger[] = {0, 1};
    WordsSubReverse(smaller, larger);
    EXPECT_EQ(smaller[0], 1u);
    EXPECT_EQ(smaller[1], 0u);
}

TEST(BigIntegerWords, CompareArraysOfDifferentLengths)
{
    // Zero words at the top do not count, so {1, 0, 0} equals {1}. A longer array wins only
    // through a word that is not zero, as 2^64 does against 5, and two empty arrays are equal.
    const uint32_t a[] = {1, 0, 0};
    const uint32_t b[] = {1};
    const uint32_t c[] = {0, 0, 1};
    const uint32_t d[] = {5};
    EXPECT_EQ(WordsCompare(a, b), 0);
    EXPECT_EQ(WordsCompare(c, d), 1);
    EXPECT_EQ(WordsCompare(d, c), -1);
    EXPECT_EQ(WordsCompare(WordSpan(), WordSpan()), 0);
}

TEST(BigIntegerWords, MultiplyLongArraysWithOrWithoutAWorkspace)
{
    const OpenSSL::Ptr<BN_CTX> context = OpenSSL::Own(BN_CTX_new());
    RandomData random(9);
    // All ones gives the largest number of that length and the longest carries. Otherwise the low
    // half of each word is 0x8001 and the high half is random, so no word is zero.
    const auto words = [&](size_t count, bool allOnes) {
        std::vector<uint32_t> result(count, 0xFFFFFFFF);
        if (!allOnes) {
            for (uint32_t& word : result) word = static_cast<uint32_t>(random.Below(0x10000)) << 16 | 0x8001;
        }
        return result;
    };
    const Number expected = NewNumber();
    // Lengths around 32, 64 and 128 words, equal and unequal, with the longer operand on either
    // side.
    for (const auto& [xSize, ySize] : {std::pair{31, 31}, {32, 32}, {33, 64}, {64, 33}, {70, 40}, {129, 128}}) {
        for (const bool allOnes : {false, true}) {
            SCOPED_TRACE(std::to_string(xSize) + " by " + std::to_string(ySize) + (allOnes ? ", all ones" : ""));
            const std::vector<uint32_t> x = words(xSize, allOnes);
            const std::vector<uint32_t> y = words(ySize, allOnes);
            OpenSSL::Check(BN_mul(expected.get(), ToOpenSSL(BigInteger::FromWords(x)).get(),
                                  ToOpenSSL(BigInteger::FromWords(y)).get(), context.get()));
            std::vector<uint32_t> workspace(WordsMultiplyWorkspace(xSize, ySize));
            // The workspace may also be empty; the product must then be the same as with the full
            // one.
            for (const size_t workspaceSize : {workspace.size(), size_t{0}}) {
                // A product of numbers with m and n words can fill m + n words, so z needs exactly
                // that many.
                std::vector<uint32_t> z(xSize + ySize);
                WordsMultiply(z, x, y, MutableWordSpan(workspace).first(workspaceSize));
                EXPECT_EQ(Text(BigInteger::FromWords(z)), Text(expected.get())) << "workspace " << workspaceSize;
            }

            // expected is used again for the square, so the checks of the product have to come
            // before this line.
            OpenSSL::Check(BN_sqr(expected.get(), ToOpenSSL(BigInteger::FromWords(x)).get(), context.get()));
            // Squaring asks for a workspace size of its own, which depends on one length only.
            workspace.resize(WordsSquareWorkspace(xSize));
            for (const size_t workspaceSize : {workspace.size(), size_t{0}}) {
                std::vector<uint32_t> z(2 * xSize);
                WordsSquare(z, x, MutableWordSpan(workspace).first(workspaceSize));
                EXPECT_EQ(Text(BigInteger::FromWords(z)), Text(expected.get())) << "workspace " << workspaceSize;
            }
        }
    }
}
