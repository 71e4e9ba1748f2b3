#pragma once

#include "Common/Runtime/SecureBuffer.h"

#include <compare>

namespace ZARNBase {

class RandomNumberGenerator;

/// A signed integer of any size: a magnitude in 32-bit words, wiped when it goes, and a sign. Zero is positive.
/// The time that an operation takes depends on its operands.
class BigInteger {
public:
    enum class Sign : uint32_t { Negative = 0, Positive = 1 };
    enum class NumberType : uint32_t { Power2 = 0 };
    /// Binary is unsigned big-endian bytes, the others are ASCII digits. No encoding carries a sign.
    enum class Base : uint32_t { Octal = 8, Decimal = 10, Hexadecimal = 16, Binary = 256 };

    struct DivideByZero : std::runtime_error {
        DivideByZero() : std::runtime_error("BigInteger - Divide by zero") {}
    };

    BigInteger() = default;
    /// Implicit, so that `x - 1` and `x < 2` can be written. A negative value is `-BigInteger(n)`.
    BigInteger(uint64_t value); // NOLINT(google-explicit-constructor)
    /// 2 to the power of `exponent`.
    BigInteger(NumberType type, size_t exponent);
    /// See Decode.
    explicit BigInteger(ByteSpan encoding, Base base = Base::Binary);
    /// See Randomize.
    BigInteger(RandomNumberGenerator& rng, size_t bits);

    /// From a magnitude, least significant word first.
    static BigInteger FromWords(std::span<const uint32_t> words, Sign sign = Sign::Positive);
    /// The same, taking over the storage.
    static BigInteger FromWords(WordBuffer&& words, Sign sign = Sign::Positive);

    void Swap(BigInteger& other) noexcept;

    // The magnitude. Positions count from its least significant end; beyond the other end they read as zero.

    /// The significant words, least significant first; valid until the value changes.
    std::span<const uint32_t> Words() const noexcept { return {m_words.data(), SigWords()}; }
    size_t SigWords() const noexcept;
    size_t Bits() const noexcept;
    size_t Bytes() const noexcept { return (Bits() + 7) / 8; }
    uint32_t WordAt(size_t index) const noexcept { return index < m_words.size() ? m_words[index] : 0; }
    uint8_t ByteAt(size_t index) const noexcept { return static_cast<uint8_t>(WordAt(index / 4) >> 8 * (index % 4)); }
    bool GetBit(size_t index) const noexcept { return (WordAt(index / 32) >> index % 32 & 1) != 0; }
    /// The bits [offset, offset + length). \throws std::invalid_argument for more than 32 bits
    uint32_t GetSubstring(size_t offset, size_t length) const;
    void SetBit(size_t index);
    /// Keeps the lowest `count` bits.
    void MaskBits(size_t count) noexcept;
    /// Reserves storage; the value stays.
    void GrowTo(size_t words);

    bool IsZero() const noexcept { return SigWords() == 0; }
    bool IsNonZero() const noexcept { return !IsZero(); }
    bool IsOdd() const noexcept { return GetBit(0); }
    bool IsEven() const noexcept { return !GetBit(0); }
    bool IsNegative() const noexcept { return GetSign() == Sign::Negative; }

    Sign GetSign() const noexcept { return m_sign == Sign::Positive || IsZero() ? Sign::Positive : Sign::Negative; }
    /// Zero stays positive.
    void SetSign(Sign sign) noexcept { m_sign = sign == Sign::Positive || IsZero() ? Sign::Positive : Sign::Negative; }
    void FlipSign() noexcept { SetSign(IsNegative() ? Sign::Positive : Sign::Negative); }
    BigInteger Abs() const;
    BigInteger operator-() const;

    /// -1, 0 or 1; of the magnitudes alone unless `checkSigns`.
    int Compare(const BigInteger& other, bool checkSigns = true) const noexcept;
    friend bool operator==(const BigInteger& a, const BigInteger& b) noexcept { return a.Compare(b) == 0; }
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) noexcept
    {
        return a.Compare(b) <=> 0;
    }

    // Arithmetic. An operand may be the object itself.

    BigInteger& operator+=(const BigInteger& other);
    BigInteger& operator-=(const BigInteger& other);
    BigInteger& operator*=(const BigInteger& other);
    /// As `/`, but by a power of two below 2^32 it is a shift, which rounds a negative value towards zero.
    BigInteger& operator/=(const BigInteger& divisor);
    BigInteger& operator%=(const BigInteger& modulus);
    BigInteger& operator<<=(size_t bits);
    /// Shifts the magnitude.
    BigInteger& operator>>=(size_t bits);
    BigInteger& operator++() { return *this += 1; }
    BigInteger& operator--() { return *this -= 1; }

    /// x = quotient * y + remainder, with the remainder in [0, |y|). A result may be the object of an operand.
    /// \throws DivideByZero
    static void DivideWithRemainder(const BigInteger& x, const BigInteger& y, BigInteger& quotient,
                                    BigInteger& remainder);

    // Encodings of the magnitude.

    /// Replaces the magnitude; the sign stays.
    void BinaryDecode(ByteSpan bytes);
    /// Fills all of `out`, with zeros in front. \throws EncodingError if it is shorter than Bytes()
    void BinaryEncode(MutableByteSpan out) const;
    /// For Decimal it may be one more than the digits; the text then starts with a 0.
    size_t EncodedSize(Base base = Base::Binary) const;
    /// Writes the first EncodedSize bytes of `out`.
    static void EncodeTo(MutableByteSpan out, const BigInteger& value, Base base = Base::Binary);
    /// Zero is empty in every base but Decimal. Hexadecimal has two upper-case digits for each byte.
    static SecureBuffer Encode(const BigInteger& value, Base base = Base::Binary);
    /// Big-endian in exactly `length` bytes. \throws EncodingError if the value needs more
    static SecureBuffer EncodeFixed(const BigInteger& value, size_t length);
    /// Decimal and octal text may hold white space. \throws std::invalid_argument for any other stray character
    static BigInteger Decode(ByteSpan encoding, Base base = Base::Binary);
    static BigInteger DecodeBuffer(const SecureBuffer& encoding, Base base = Base::Binary)
    {
        return Decode(encoding, base);
    }

    /// A random value of exactly `bits` bits: the top one is set, except that a FixedPRNG is replayed as it is.
    /// Not for a signature's nonce, which must be uniform: see RandomNonce.
    void Randomize(RandomNumberGenerator& rng, size_t bits);

private:
    void AddSigned(const BigInteger& other, Sign otherSign);

    WordBuffer m_words; // Least significant first; may end in zeros.
    Sign m_sign = Sign::Positive;
};

BigInteger operator+(BigInteger a, const BigInteger& b);
BigInteger operator-(BigInteger a, const BigInteger& b);
BigInteger operator*(const BigInteger& a, const BigInteger& b);
/// The quotient of BigInteger::DivideWithRemainder: -7 / 2 is -4.
BigInteger operator/(const BigInteger& x, const BigInteger& y);
/// In [0, modulus). \throws BigInteger::DivideByZero, and std::invalid_argument for a negative modulus
BigInteger operator%(const BigInteger& x, const BigInteger& modulus);
/// In [0, modulus). \throws BigInteger::DivideByZero
uint32_t operator%(const BigInteger& x, uint32_t modulus);
BigInteger operator<<(BigInteger x, size_t bits);
BigInteger operator>>(BigInteger x, size_t bits);
BigInteger Square(const BigInteger& x);

/// A value in [min, max), close to uniform but not enough so for a nonce.
/// \throws std::invalid_argument if the range is empty
BigInteger RandomInteger(RandomNumberGenerator& rng, const BigInteger& min, const BigInteger& max);

/// Uniform in [1, order), as the nonce of a DSA or ECDSA signature must be. A FixedPRNG that holds such a value in
/// as many bytes as the order has is replayed. \throws std::invalid_argument for an order below 2
BigInteger RandomNonce(RandomNumberGenerator& rng, const BigInteger& order);

} // namespace ZARNBase
