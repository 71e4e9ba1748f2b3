#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The arithmetic under BigInteger, on unsigned numbers in 32-bit words, least significant word first.
// Nothing here allocates or checks a length. An output may be an input only where that is said.

namespace ZARNBase {

using WordSpan = std::span<const uint32_t>;
using MutableWordSpan = std::span<uint32_t>;

inline constexpr size_t WordBits = 32;

/// -1, 0 or 1. The lengths may differ.
int WordsCompare(WordSpan x, WordSpan y) noexcept;

/// x += y, where x is at least as long as y and may be y. Returns the carry.
uint32_t WordsAdd(MutableWordSpan x, WordSpan y) noexcept;

/// x -= y, where x is at least as long as y and may be y. Returns the borrow.
uint32_t WordsSub(MutableWordSpan x, WordSpan y) noexcept;

/// x = y - x over the length of y. \throws InternalError if x is the larger
void WordsSubReverse(MutableWordSpan x, WordSpan y);

/// Shifts within x: what leaves it is lost.
void WordsShiftLeft(MutableWordSpan x, size_t bits) noexcept;
void WordsShiftRight(MutableWordSpan x, size_t bits) noexcept;

/// z = x * y, where z is zero and as long as x and y together. With a workspace of WordsMultiplyWorkspace words, long
/// operands are multiplied by Karatsuba's method; with a smaller one, row by row.
void WordsMultiply(MutableWordSpan z, WordSpan x, WordSpan y, MutableWordSpan workspace = {}) noexcept;
size_t WordsMultiplyWorkspace(size_t xSize, size_t ySize) noexcept;

/// z = x * x, where z is zero and twice as long as x. With a workspace of WordsSquareWorkspace words, long operands
/// are squared by Karatsuba's method; with a smaller one, row by row.
void WordsSquare(MutableWordSpan z, WordSpan x, MutableWordSpan workspace = {}) noexcept;
size_t WordsSquareWorkspace(size_t size) noexcept;

/// Divides x by y and leaves the remainder in x. The top bit of y is set, the top word of x is below that of y, and
/// the quotient has as many words as x has more than y.
void WordsDivide(MutableWordSpan quotient, MutableWordSpan x, WordSpan y) noexcept;

/// x mod divisor, which is not zero.
uint32_t WordsModulo(WordSpan x, uint32_t divisor) noexcept;

/// x /= divisor, which is not zero. Returns the remainder.
uint32_t WordsDivideByWord(MutableWordSpan x, uint32_t divisor) noexcept;

} // namespace ZARNBase
