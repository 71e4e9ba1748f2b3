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

/// Below this many words, the row-by-row product is the quicker. A row-by-row square forms half the products.
size_t KaratsubaThreshold(bool square)
{
    return square ? 64 : 32;
}

/// What Karatsuba needs for operands of `size` words: at each level the differences, their product and the middle
/// term, for the longer half.
size_t KaratsubaWorkspace(size_t size, bool square)
{
    size_t words = 0;
    for (; size >= KaratsubaThreshold(square); size -= size / 2) words += 4 * (size - size / 2) + 1;
    return words;
}

void SchoolbookMultiply(MutableWordSpan z, WordSpan x, WordSpan y)
{
    if (x.size() < y.size()) std::swap(x, y); // Few long rows are quicker than many short ones.
    for (size_t i = 0; i < y.size(); ++i) z[x.size() + i] = MultiplyAdd(z.subspan(i), x, y[i]);
}

// Each product of two different words occurs twice in a square, so it is formed once and the sum is doubled.
void SchoolbookSquare(MutableWordSpan z, WordSpan x)
{
    for (size_t i = 0; i < x.size(); ++i) z[x.size() + i] = MultiplyAdd(z.subspan(2 * i + 1), x.subspan(i + 1), x[i]);
    WordsAdd(z, z);

    uint32_t carry = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        z[2 * i] = AddWithCarry(uint64_t{x[i]} * x[i], z[2 * i], carry);
        z[2 * i + 1] = AddWithCarry(0, z[2 * i + 1], carry);
    }
}

/// out = |a - b|, where neither is longer than out. Returns whether a < b.
bool AbsoluteDifference(MutableWordSpan out, WordSpan a, WordSpan b)
{
    const bool negative = WordsCompare(a, b) < 0;
    if (negative) std::swap(a, b);
    std::ranges::fill(std::ranges::copy(a, out.begin()).out, out.end(), 0);
    WordsSub(out, b);
    return negative;
}

// With x = x1 B + x0 and y = y1 B + y0: x y = x1 y1 B^2 + (x0 y0 + x1 y1 + (x0 - x1)(y1 - y0)) B + x0 y0, three
// products of half the length. z is zero and twice as long as x and y, which are equally long.
void Karatsuba(MutableWordSpan z, WordSpan x, WordSpan y, MutableWordSpan workspace, bool square)
{
    const size_t size = x.size();
    if (size < KaratsubaThreshold(square)) return square ? SchoolbookSquare(z, x) : SchoolbookMultiply(z, x, y);

    const size_t low = size / 2;
    const size_t high = size - low;
    const MutableWordSpan xDifference = workspace.first(high);
    const MutableWordSpan yDifference = workspace.subspan(high, high);
    const MutableWordSpan middle = workspace.first(2 * high + 1); // Once the differences are multiplied.
    const MutableWordSpan differences = workspace.subspan(2 * high + 1, 2 * high);
    const MutableWordSpan rest = workspace.subspan(4 * high + 1);

    // A square subtracts (x0 - x1)^2 always.
    bool subtract = AbsoluteDifference(xDifference, x.first(low), x.subspan(low));
    subtract = square || subtract != AbsoluteDifference(yDifference, y.subspan(low), y.first(low));
    std::ranges::fill(differences, 0);
    Karatsuba(differences, xDifference, square ? xDifference : yDifference, rest, square);

    Karatsuba(z.first(2 * low), x.first(low), y.first(low), rest, square);
    Karatsuba(z.subspan(2 * low), x.subspan(low), y.subspan(low), rest, square);

    std::ranges::fill(middle, 0);
    std::ranges::copy(z.subspan(2 * low), middle.begin());
    WordsAdd(middle, z.first(2 * low));
    if (subtract) {
        WordsSub(middle, differences);
    } else {
        WordsAdd(middle, differences);
    }
    WordsAdd(z.subspan(low), middle);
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

size_t WordsMultiplyWorkspace(size_t xSize, size_t ySize) noexcept
{
    const size_t shorter = std::min(xSize, ySize);
    return shorter < KaratsubaThreshold(false) ? 0 : 2 * shorter + KaratsubaWorkspace(shorter, false);
}

void WordsMultiply(MutableWordSpan z, WordSpan x, WordSpan y, MutableWordSpan workspace) noexcept
{
    if (x.size() < y.size()) std::swap(x, y);
    if (y.size() < KaratsubaThreshold(false) || workspace.size() < WordsMultiplyWorkspace(x.size(), y.size()))
        return SchoolbookMultiply(z, x, y);

    // Karatsuba's method wants equal lengths, so x is taken in pieces as long as y.
    const MutableWordSpan product = workspace.first(2 * y.size());
    const MutableWordSpan rest = workspace.subspan(2 * y.size());
    for (size_t offset = 0; offset < x.size(); offset += y.size()) {
        const WordSpan piece = x.subspan(offset, std::min(y.size(), x.size() - offset));
        const MutableWordSpan pieceProduct = product.first(piece.size() + y.size());
        std::ranges::fill(pieceProduct, 0);
        if (piece.size() == y.size()) {
            Karatsuba(pieceProduct, piece, y, rest, false);
        } else {
            SchoolbookMultiply(pieceProduct, y, piece);
        }
        WordsAdd(z.subspan(offset), pieceProduct);
    }
}

size_t WordsSquareWorkspace(size_t size) noexcept
{
    return KaratsubaWorkspace(size, true);
}

void WordsSquare(MutableWordSpan z, WordSpan x, MutableWordSpan workspace) noexcept
{
    if (x.size() < KaratsubaThreshold(true) || workspace.size() < WordsSquareWorkspace(x.size()))
        return SchoolbookSquare(z, x);
    Karatsuba(z, x, x, workspace, true);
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
