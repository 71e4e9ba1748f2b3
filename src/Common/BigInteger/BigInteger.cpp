/*
 * Builds values and gives access to their words and bits, on a buffer that may be longer than the
 * number. SigWords skips the zero words at the top, and Bits relies on that to find a nonzero last
 * word. Code that sets words calls GrowTo first, and FromWords sets the sign last, once the
 * magnitude can be tested for zero.
 */
#include "Common/BigInteger/BigInteger.h"

#include "Common/BigInteger/Words.h"

#include <bit>

namespace ZARNBase {

BigInteger::BigInteger(uint64_t value)
{
    if (value == 0) return;
    GrowTo(2);
    m_words[0] = static_cast<uint32_t>(value);
    m_words[1] = static_cast<uint32_t>(value >> WordBits);
}

BigInteger::BigInteger(NumberType type, size_t exponent)
{
    if (type != NumberType::Power2) throw std::invalid_argument("Unknown big integer type");
    SetBit(exponent);
}

BigInteger BigInteger::FromWords(std::span<const uint32_t> words, Sign sign)
{
    return FromWords(WordBuffer(words), sign);
}

BigInteger BigInteger::FromWords(WordBuffer&& words, Sign sign)
{
    BigInteger value;
    value.m_words = std::move(words);
    value.SetSign(sign);
    return value;
}

void BigInteger::Swap(BigInteger& other) noexcept
{
    m_words.Swap(other.m_words);
    std::swap(m_sign, other.m_sign);
}

size_t BigInteger::SigWords() const noexcept
{
    size_t count = m_words.size();
    while (count > 0 && m_words[count - 1] == 0) --count;
    return count;
}

size_t BigInteger::Bits() const noexcept
{
    const WordSpan words = Words();
    return words.empty() ? 0 : WordBits * words.size() - std::countl_zero(words.back());
}

uint32_t BigInteger::GetSubstring(size_t offset, size_t length) const
{
    if (length > WordBits) throw std::invalid_argument("Big integer substring size too big");
    const size_t index = offset / WordBits;
    // Two neighbouring words are joined because the bits may straddle them: offset 28 with length
    // 8 takes four bits from each. The 64-bit mask also allows a length of 32.
    const uint64_t pair = uint64_t{WordAt(index + 1)} << WordBits | WordAt(index);
    return static_cast<uint32_t>(pair >> offset % WordBits & ((uint64_t{1} << length) - 1));
}

void BigInteger::SetBit(size_t index)
{
    GrowTo(index / WordBits + 1);
    m_words[index / WordBits] |= uint32_t{1} << index % WordBits;
}

void BigInteger::MaskBits(size_t count) noexcept
{
    const size_t index = count / WordBits;
    if (index >= m_words.size()) return;
    // For a count of 40, word 1 keeps its low 8 bits; for 32 the mask is 0 and word 1 is cleared
    // whole.
    m_words[index] &= (uint32_t{1} << count % WordBits) - 1;
    std::ranges::fill(m_words.Span().subspan(index + 1), 0);
}

void BigInteger::GrowTo(size_t words)
{
    // In steps, so that a value that grows little by little seldom moves.
    constexpr size_t Step = 8;
    // Nine words become 16. If the rounding wraps around, max falls back to the plain count.
    if (words > m_words.size()) m_words.Resize(std::max(words, (words + Step - 1) / Step * Step));
}

BigInteger BigInteger::Abs() const
{
    return FromWords(Words());
}

BigInteger BigInteger::operator-() const
{
    return FromWords(Words(), IsNegative() ? Sign::Positive : Sign::Negative);
}

int BigInteger::Compare(const BigInteger& other, bool checkSigns) const noexcept
{
    const int magnitudes = WordsCompare(m_words, other.m_words);
    if (!checkSigns) return magnitudes;
    // Of two negative values the larger magnitude is the smaller number: -7 against -3 gives -1.
    if (IsNegative()) return other.IsNegative() ? -magnitudes : -1;
    return other.IsNegative() ? 1 : magnitudes;
}

} // namespace ZARNBase
