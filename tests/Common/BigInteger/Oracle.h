#pragma once

#include "Common/BigInteger/BigInteger.h"
#include "Support/OpenSSL.h"
#include "Support/RandomData.h"

#include <ostream>
#include <vector>

// BigIntegers beside OpenSSL's numbers. The two meet through the words of the magnitude, so that no encoding under
// test carries the values across.
namespace Oracle {

using ZARNBase::BigInteger;
using Number = OpenSSL::Ptr<BIGNUM>;

inline Number ToOpenSSL(const BigInteger& value)
{
    ByteVector bytes;
    for (const uint32_t word : value.Words())
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(word >> shift));
    Number number = OpenSSL::Own(BN_lebin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
    BN_set_negative(number.get(), value.IsNegative());
    return number;
}

inline BigInteger FromOpenSSL(const BIGNUM* number)
{
    std::vector<uint32_t> words((static_cast<size_t>(BN_num_bytes(number)) + 3) / 4);
    ByteVector bytes(4 * words.size());
    BN_bn2lebinpad(number, bytes.data(), static_cast<int>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i) words[i / 4] |= uint32_t{bytes[i]} << 8 * (i % 4);
    return BigInteger::FromWords(words,
                                 BN_is_negative(number) ? BigInteger::Sign::Negative : BigInteger::Sign::Positive);
}

/// Sign and two hexadecimal digits for each byte, from OpenSSL; "0" for zero.
inline std::string Text(const BIGNUM* number)
{
    char* digits = BN_bn2hex(number);
    OpenSSL::Check(digits != nullptr);
    std::string text(digits);
    OPENSSL_free(digits);
    return text;
}

inline std::string Text(const BigInteger& value)
{
    return Text(ToOpenSSL(value).get());
}

inline Number NewNumber()
{
    return OpenSSL::Own(BN_new());
}

/// Magnitudes that meet the edges of words, beside random ones of up to 70 words; each with both signs but zero.
inline std::vector<BigInteger> Operands(uint32_t seed = 1, size_t randomCount = 24)
{
    std::vector<std::vector<uint32_t>> magnitudes = {
        {},
        {1},
        {2},
        {3},
        {7},
        {0x7FFFFFFF},
        {0x80000000},
        {0xFFFFFFFF},
        {0, 1},
        {1, 1},
        {0xFFFFFFFF, 0xFFFFFFFF},
        {0, 0x80000000},
        {0xFFFFFFFF, 0x7FFFFFFF},
        {1, 0, 0, 1},
    };
    for (const size_t words : {3, 4, 5, 8, 9, 16, 17, 32, 33, 40, 64}) {
        std::vector<uint32_t> power(words + 1, 0);
        power.back() = 1;
        magnitudes.emplace_back(words, 0xFFFFFFFF); // 2^32k - 1
        magnitudes.push_back(power);                // 2^32k
        power.front() = 1;
        magnitudes.push_back(power); // 2^32k + 1
    }
    RandomData random(seed);
    for (size_t i = 0; i < randomCount; ++i) {
        std::vector<uint32_t> words(1 + random.Below(70));
        for (uint32_t& word : words) {
            // Some words at the edges, so that carries run on.
            const size_t kind = random.Below(8);
            word = kind == 0   ? 0
                   : kind == 1 ? 0xFFFFFFFF
                               : static_cast<uint32_t>(random.Below(0x10000)) << 16 |
                                     static_cast<uint32_t>(random.Below(0x10000));
        }
        if (words.back() == 0) words.back() = 1;
        magnitudes.push_back(words);
    }

    std::vector<BigInteger> operands;
    for (const std::vector<uint32_t>& magnitude : magnitudes) {
        operands.push_back(BigInteger::FromWords(magnitude));
        if (!magnitude.empty()) operands.push_back(BigInteger::FromWords(magnitude, BigInteger::Sign::Negative));
    }
    return operands;
}

} // namespace Oracle

namespace ZARNBase {

/// For the messages of failed expectations.
inline void PrintTo(const BigInteger& value, std::ostream* out)
{
    *out << Oracle::Text(value);
}

} // namespace ZARNBase
