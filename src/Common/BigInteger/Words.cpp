#include "Common/BigInteger/Words.h"

#include "Common/Runtime/Exceptions.h"

#include <algorithm>

namespace ZARNBase {
namespace {

constexpr uint32_t Low(uint64_t pair)
{
    return static_cast<uint32_t>(pair);
}

constexpr uint32_t High(uint64_t pair)
{
    return static_cast<uint32_t>(pair >> WordBits);
}

constexpr uint64_t Pair(uint32_t high, uint32_t low)
{
    return uint64_t{high} << WordBits | low;
}

/// Zero outside x, also for an index that has wrapped below zero.
uint32_t At(WordSpan x, size_t index)
{
    return index < x.size() ? x[index] : 0;
}

/// Returns the low word of a + b and leaves the high word in `carry`.
uint32_t AddWithCarry(uint64_t a, uint32_t b, uint32_t& carry)
{
    const uint64_t sum = a + b + carry;
    carry = High(sum);
    return Low(sum);
}

uint32_t SubtractWithBorrow(uint32_t a, uint32_t b, uint32_t& borrow)
{
    const uint64_t difference = uint64_t{a} - b - borrow;
    borrow = High(difference) & 1;
    return Low(difference);
}

/// z += x * factor over the length of x. Returns the word that is carried out.
uint32_t MultiplyAdd(MutableWordSpan z, WordSpan x, uint32_t factor)
{
    uint32_t carry = 0;
    for (size_t i = 0; i < x.size(); ++i) z[i] = AddWithCarry(uint64_t{x[i]} * factor, z[i], carry);
    return carry;
}

/// z -= x * factor, where z has one word more than x. Returns whether that went below zero.
bool MultiplySubtract(MutableWordSpan z, WordSpan x, uint32_t factor)
{
    uint32_t carry = 0;
    uint32_t borrow = 0;
    for (size_t i = 0; i < x.size(); ++i)
        z[i] = SubtractWithBorrow(z[i], AddWithCarry(uint64_t{x[i]} * factor, 0, carry), borrow);
    z.back() = SubtractWithBorrow(z.back(), carry, borrow);
    return borrow != 0;
}

/// x / y or one more, from the top three words of x and the top two of y. x has one word more than y.
uint32_t EstimateQuotient(WordSpan x, WordSpan y)
{
    const size_t length = y.size();
    const uint64_t top = Pair(x[length], x[length - 1]);
    uint64_t estimate = std::min<uint64_t>(top / y.back(), UINT32_MAX);
    uint64_t rest = top - estimate * y.back();
    while (High(rest) == 0 && estimate * At(y, length - 2) > Pair(Low(rest), At(x, length - 2))) {
        --estimate;
        rest += y.back();
    }
    return Low(estimate);
}

} // namespace

int WordsCompare(WordSpan x, WordSpan y) noexcept
{
    for (size_t i = std::max(x.size(), y.size()); i-- > 0;)
        if (At(x, i) != At(y, i)) return At(x, i) < At(y, i) ? -1 : 1;
    return 0;
}

uint32_t WordsAdd(MutableWordSpan x, WordSpan y) noexcept
{
    uint32_t carry = 0;
    for (size_t i = 0; i < x.size(); ++i) x[i] = AddWithCarry(x[i], At(y, i), carry);
    return carry;
}

uint32_t WordsSub(MutableWordSpan x, WordSpan y) noexcept
{
    uint32_t borrow = 0;
    for (size_t i = 0; i < x.size(); ++i) x[i] = SubtractWithBorrow(x[i], At(y, i), borrow);
    return borrow;
}

void WordsSubReverse(MutableWordSpan x, WordSpan y)
{
    uint32_t borrow = 0;
    for (size_t i = 0; i < y.size(); ++i) x[i] = SubtractWithBorrow(y[i], x[i], borrow);
    if (borrow != 0) throw InternalError("Sub reverse - x more then y");
}

void WordsShiftLeft(MutableWordSpan x, size_t bits) noexcept
{
    const size_t words = bits / WordBits;
    for (size_t i = x.size(); i-- > 0;) x[i] = High(Pair(At(x, i - words), At(x, i - words - 1)) << bits % WordBits);
}

void WordsShiftRight(MutableWordSpan x, size_t bits) noexcept
{
    const size_t words = bits / WordBits;
    for (size_t i = 0; i < x.size(); ++i) x[i] = Low(Pair(At(x, i + words + 1), At(x, i + words)) >> bits % WordBits);
}

void WordsMultiply(MutableWordSpan z, WordSpan x, WordSpan y) noexcept
{
    if (x.size() < y.size()) std::swap(x, y); // Few long rows are quicker than many short ones.
    for (size_t i = 0; i < y.size(); ++i) z[x.size() + i] = MultiplyAdd(z.subspan(i), x, y[i]);
}

// Each product of two different words occurs twice in a square, so it is formed once and the sum is doubled.
void WordsSquare(MutableWordSpan z, WordSpan x) noexcept
{
    for (size_t i = 0; i < x.size(); ++i) z[x.size() + i] = MultiplyAdd(z.subspan(2 * i + 1), x.subspan(i + 1), x[i]);
    WordsAdd(z, z);

    uint32_t carry = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        z[2 * i] = AddWithCarry(uint64_t{x[i]} * x[i], z[2 * i], carry);
        z[2 * i + 1] = AddWithCarry(0, z[2 * i + 1], carry);
    }
}

// Knuth, The Art of Computer Programming, volume 2, section 4.3.1, algorithm D.
void WordsDivide(MutableWordSpan quotient, MutableWordSpan x, WordSpan y) noexcept
{
    for (size_t i = quotient.size(); i-- > 0;) {
        const MutableWordSpan window = x.subspan(i, y.size() + 1);
        quotient[i] = EstimateQuotient(window, y);
        if (MultiplySubtract(window, y, quotient[i])) {
            WordsAdd(window, y);
            --quotient[i];
        }
    }
}

uint32_t WordsModulo(WordSpan x, uint32_t divisor) noexcept
{
    uint32_t remainder = 0;
    for (size_t i = x.size(); i-- > 0;) remainder = Low(Pair(remainder, x[i]) % divisor);
    return remainder;
}

uint32_t WordsDivideByWord(MutableWordSpan x, uint32_t divisor) noexcept
{
    uint32_t remainder = 0;
    for (size_t i = x.size(); i-- > 0;) {
        const uint64_t dividend = Pair(remainder, x[i]);
        x[i] = Low(dividend / divisor);
        remainder = Low(dividend % divisor);
    }
    return remainder;
}

} // namespace ZARNBase
