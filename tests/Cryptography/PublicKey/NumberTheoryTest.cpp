/*
 * Checks the number theory behind the public key algorithms: common divisors, inverses, Jacobi
 * symbols, prime tests, prime generation and square roots modulo a prime. Small cases with known
 * answers pin down the special results, such as 0 for no inverse and -1 for no root. Random
 * operands are then compared with OpenSSL, or a root is squared again, since more than one can be
 * right. Cases that must not need random numbers pass a generator with nothing to give.
 */
#include "Cryptography/PublicKey/NumberTheory.h"

#include "Common/BigInteger/Oracle.h"
#include "Common/Runtime/FixedPRNG.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/PublicKey/MillerRabinTest.h"
#include "Cryptography/PublicKey/Primes.h"
#include "Support/Throws.h"

#include <openssl/err.h>

using namespace ZARNBase;
using OpenSSL::Own;
using OpenSSL::Ptr;
using Oracle::FromOpenSSL;
using Oracle::ToOpenSSL;

namespace {

/// Non-negative operands from the oracle's list: the edges of words and random lengths.
std::vector<BigInteger> Magnitudes(uint32_t seed, size_t randomCount = 12)
{
    std::vector<BigInteger> magnitudes;
    for (const BigInteger& value : Oracle::Operands(seed, randomCount))
        if (!value.IsNegative()) magnitudes.push_back(value);
    return magnitudes;
}

BigInteger RandomOdd(RandomData& random, size_t bytes)
{
    ByteVector value = random.Bytes(bytes);
    // The bytes are highest first: the last one makes the number odd and the first one fixes its
    // length at eight times the byte count.
    value.back() |= 1;
    value.front() |= 0x80;
    return BigInteger(value);
}

bool OpenSSLSaysPrime(const BigInteger& n)
{
    const Ptr<BN_CTX> context = Own(BN_CTX_new());
    const int answer = BN_check_prime(ToOpenSSL(n).get(), context.get(), nullptr);
    // A negative answer is a failure inside OpenSSL and must not pass for a composite number.
    OpenSSL::Check(answer >= 0);
    return answer == 1;
}

BigInteger SquareMod(const BigInteger& x, const BigInteger& modulus)
{
    const Ptr<BN_CTX> context = Own(BN_CTX_new());
    const Oracle::Number result = Oracle::NewNumber();
    OpenSSL::Check(BN_mod_sqr(result.get(), ToOpenSSL(x).get(), ToOpenSSL(modulus).get(), context.get()));
    return FromOpenSSL(result.get());
}

/// A generator that fails the test if anything draws from it.
FixedPRNG NoRandomNumbers()
{
    return FixedPRNG(ByteSpan{});
}

} // namespace

TEST(NumberTheory, FindsCommonDivisorsAsOpenSSLDoes)
{
    // A zero operand gives 0 here, where BN_gcd would give the other operand, so the random cases
    // below skip zeros.
    EXPECT_EQ(GCD(0, 12), 0);
    EXPECT_EQ(GCD(12, 0), 0);
    EXPECT_EQ(GCD(1, 12), 1);
    EXPECT_EQ(GCD(-BigInteger(12), 18), 6);
    EXPECT_EQ(LCM(4, 6), 12);

    const Ptr<BN_CTX> context = Own(BN_CTX_new());
    const std::vector<BigInteger> operands = Magnitudes(3);
    RandomData random(5);
    for (size_t i = 0; i < 300; ++i) {
        // A common factor, so that the answer is not always 1.
        const BigInteger factor(random.Bytes(1 + random.Below(12)));
        const BigInteger a = operands[random.Below(operands.size())] * factor;
        const BigInteger b = operands[random.Below(operands.size())] * factor;
        if (a.IsZero() || b.IsZero()) continue;
        const Oracle::Number expected = Oracle::NewNumber();
        OpenSSL::Check(BN_gcd(expected.get(), ToOpenSSL(a).get(), ToOpenSSL(b).get(), context.get()));
        ASSERT_EQ(GCD(a, b), FromOpenSSL(expected.get())) << Oracle::Text(a) << ", " << Oracle::Text(b);
    }
}

TEST(NumberTheory, InvertsModuloOddAndEvenNumbers)
{
    EXPECT_EQ(InverseMod(3, 7), 5);
    // 0 stands for no inverse, as it cannot be one for a modulus above 1: here 2 and 4 share the
    // factor 2. A number above the modulus counts by its remainder: 10 becomes 3, and 3 * 5 = 15 =
    // 2 * 7 + 1.
    EXPECT_EQ(InverseMod(2, 4), 0);
    EXPECT_EQ(InverseMod(0, 7), 0);
    EXPECT_EQ(InverseMod(6, 9), 0);
    EXPECT_EQ(InverseMod(10, 7), 5);
    EXPECT_EQ(InverseMod(5, 1), 0);
    EXPECT_THROW_TEXT(InverseMod(3, 0), BigInteger::DivideByZero, "BigInteger - Divide by zero");
    EXPECT_THROW_TEXT(InverseMod(-BigInteger(3), 7), std::invalid_argument, "To iverse arguments must be non-negative");
    EXPECT_THROW_TEXT(InverseMod(3, -BigInteger(7)), std::invalid_argument, "To iverse arguments must be non-negative");

    const Ptr<BN_CTX> context = Own(BN_CTX_new());
    const std::vector<BigInteger> operands = Magnitudes(7);
    RandomData random(9);
    for (size_t i = 0; i < 400; ++i) {
        const BigInteger& n = operands[random.Below(operands.size())];
        const BigInteger& modulus = operands[random.Below(operands.size())];
        if (modulus < 2) continue;
        // OpenSSL answers null where there is no inverse.
        const Oracle::Number expected(
            BN_mod_inverse(nullptr, ToOpenSSL(n).get(), ToOpenSSL(modulus).get(), context.get()));
        // A missing inverse also leaves an entry in OpenSSL's error queue, which would otherwise
        // stay there for later calls.
        ERR_clear_error();
        ASSERT_EQ(InverseMod(n, modulus), expected ? FromOpenSSL(expected.get()) : BigInteger())
            << Oracle::Text(n) << " modulo " << Oracle::Text(modulus);
    }
}

TEST(NumberTheory, ComputesJacobiSymbolsAsOpenSSLDoes)
{
    EXPECT_EQ(Jacobi(0, 9), 0);
    EXPECT_EQ(Jacobi(2, 7), 1);
    EXPECT_EQ(Jacobi(3, 7), -1);
    EXPECT_THROW_TEXT(Jacobi(-BigInteger(1), 7), std::invalid_argument, "First argument must be non-negative");
    for (const BigInteger& n : {BigInteger(0), BigInteger(1), BigInteger(8)}) {
        EXPECT_THROW_TEXT(Jacobi(3, n), std::invalid_argument, "Second argument must be odd and more then 1");
    }

    const Ptr<BN_CTX> context = Own(BN_CTX_new());
    const std::vector<BigInteger> operands = Magnitudes(11);
    RandomData random(13);
    for (size_t i = 0; i < 400; ++i) {
        const BigInteger& a = operands[random.Below(operands.size())];
        // A copy, because setting the low bit must not change the shared operands. 0 and 1 both
        // become 1, which Jacobi refuses, so they are skipped.
        BigInteger n = operands[random.Below(operands.size())];
        n.SetBit(0);
        if (n < 3) continue;
        ASSERT_EQ(Jacobi(a, n), BN_kronecker(ToOpenSSL(a).get(), ToOpenSSL(n).get(), context.get()))
            << Oracle::Text(a) << " over " << Oracle::Text(n);
    }
}

TEST(NumberTheory, TakesMillerRabinRoundsFromItsTable)
{
    struct Row {
        size_t bits;
        uint32_t level;
        size_t rounds;
    };
    // Larger numbers need fewer rounds and higher levels may need more: 1854 bits take 1, 2 and 2
    // rounds at levels 0, 1 and 2, while 1 and 50 bits take 55 at level 2. Neighbouring sizes such
    // as 1853 and 1854 watch for a row chosen one bit off.
    for (const Row row : {Row{50, 2, 55},
                          {51, 1, 22},
                          {160, 0, 4},
                          {1, 2, 55},
                          {1853, 1, 2},
                          {1853, 0, 1},
                          {1854, 0, 1},
                          {1854, 1, 2},
                          {1854, 2, 2},
                          {1232, 1, 2},
                          {1233, 2, 3},
                          {256, 1, 12}}) {
        EXPECT_EQ(MillerRabinRounds(row.bits, row.level), row.rounds) << row.bits << " bits, level " << row.level;
    }
}

TEST(NumberTheory, DecidesSmallNumbersByTheTableAndLargeOnesAsOpenSSLDoes)
{
    // Nothing can be drawn from this generator, so numbers up to 65521, the largest prime below
    // 2^16, must be decided without random witnesses.
    FixedPRNG none = NoRandomNumbers();
    for (const int n : {2, 3, 65519, 65521}) EXPECT_TRUE(IsPrime(n, none)) << n;
    for (const BigInteger& n : {BigInteger(0), BigInteger(1), -BigInteger(7), BigInteger(65515), BigInteger(4)}) {
        EXPECT_FALSE(IsPrime(n, none)) << Oracle::Text(n);
    }
    EXPECT_FALSE(IsPrime(65535, GlobalPseudoRNG));
    EXPECT_TRUE(IsPrime(65537, GlobalPseudoRNG));

    // 2^127 - 1 is prime; 3215031751 = 151 * 751 * 28351 is a strong pseudoprime to the bases 2, 3, 5 and 7.
    EXPECT_TRUE(IsPrime(BigInteger(BigInteger::NumberType::Power2, 127) - 1, GlobalPseudoRNG));
    EXPECT_FALSE(IsPrime(3215031751ULL, GlobalPseudoRNG));

    RandomData random(17);
    size_t primes = 0;
    for (size_t i = 0; i < 400; ++i) {
        const BigInteger n = RandomOdd(random, 1 + random.Below(24));
        const bool expected = OpenSSLSaysPrime(n);
        primes += expected;
        ASSERT_EQ(IsPrime(n, GlobalPseudoRNG, static_cast<uint32_t>(i % 3)), expected) << Oracle::Text(n);
    }
    // Without enough primes in the sample, a function that always says no could pass.
    EXPECT_GT(primes, 10U);
}

TEST(NumberTheory, TestsOneWitnessAtATime)
{
    // 2047 = 23 * 89 passes for the witness 2 and fails for 3.
    MillerRabinTest test(2047);
    // 2^11 = 2048 is 1 modulo 2047 and 1023 is a multiple of 11, so 2^1023 is 1 and the number
    // passes at once.
    EXPECT_TRUE(test.PassesTest(2));
    EXPECT_FALSE(test.PassesTest(3));
    // 65536 is 2^16, and for the witness 3 the value -1 turns up at the fifteenth squaring, so the
    // test must go through the whole chain.
    EXPECT_TRUE(MillerRabinTest(65537).PassesTest(3));
    // A witness must lie from 2 to n - 2: 1 and n - 1 pass for every odd n and prove nothing.
    for (const BigInteger& nonce : {BigInteger(0), BigInteger(1), BigInteger(2046), BigInteger(2047)}) {
        EXPECT_THROW_TEXT(test.PassesTest(nonce), std::invalid_argument, "Bad size for nonce in Miller-Rabin test");
    }
    for (const int n : {-3, 0, 1, 2, 100}) {
        EXPECT_THROW_TEXT(MillerRabinTest{n < 0 ? -BigInteger(3) : BigInteger(n)}, std::invalid_argument,
                          "Invalid number for testing");
    }
}

TEST(NumberTheory, MakesPrimesOfTheSizeAndClassAskedFor)
{
    // There are two primes of 2 bits, and one random byte chooses between them: 0 gives 3 and 1
    // gives 2.
    FixedPRNG even(ByteVector{0x00});
    FixedPRNG odd(ByteVector{0x01});
    // The smallest sizes look at nothing else.
    EXPECT_EQ(RandomPrime(even, 2, 0, 0, 0), 3);
    EXPECT_EQ(RandomPrime(odd, 2, 0, 0, 0), 2);

    for (const auto& [bits, coprime, equivalent, modulus] :
         {std::tuple<size_t, uint32_t, uint32_t, uint32_t>{512, 1, 1, 2},
          {256, 65537, 3, 4},
          {64, 3, 7, 8},
          {5, 1, 1, 2},
          {20, 1, 1, 6}}) {
        SCOPED_TRACE(bits);
        const BigInteger p = RandomPrime(GlobalPseudoRNG, bits, coprime, equivalent, modulus);
        EXPECT_EQ(p.Bits(), bits);
        // The second highest bit is set too, so each prime is at least 3/4 of 2^bits and the
        // product of two of one size has the full double length, as 9/16 is above 1/2.
        EXPECT_TRUE(p.GetBit(bits - 2));
        EXPECT_EQ(p % modulus, equivalent);
        EXPECT_EQ(GCD(p - 1, coprime), 1);
        EXPECT_TRUE(OpenSSLSaysPrime(p));
    }

    EXPECT_THROW_TEXT(RandomPrime(GlobalPseudoRNG, 1), std::invalid_argument, "Can't make a prime of 1 bits");
    EXPECT_THROW_TEXT(RandomPrime(GlobalPseudoRNG, 64, 0), std::invalid_argument, "Co-prime must be more then 0");
    for (const uint32_t modulus : {0U, 3U}) {
        EXPECT_THROW_TEXT(RandomPrime(GlobalPseudoRNG, 64, 1, 1, modulus), std::invalid_argument,
                          "Invalid modulus value");
    }
    // The modulus is even, so an even remainder would make every candidate even, and 5 can never
    // be a remainder modulo 4.
    for (const uint32_t equivalent : {2U, 5U}) {
        EXPECT_THROW_TEXT(RandomPrime(GlobalPseudoRNG, 64, 1, equivalent, 4), std::invalid_argument,
                          "Equivalent must be less then modulus and odd");
    }
}

TEST(NumberTheory, FindsSquareRootsModuloPrimes)
{
    // The odd primes differ in the factors of two in p - 1: 7 has one, 13 has two and 17 has four.
    // The roots check by squaring: 7 * 7 = 49 = 3 * 13 + 10.
    EXPECT_EQ(SqrtModPrime(4, 7), 2);
    EXPECT_EQ(SqrtModPrime(3, 7), -BigInteger(1));
    EXPECT_EQ(SqrtModPrime(10, 13), 7);
    EXPECT_EQ(SqrtModPrime(2, 17), 6);
    EXPECT_EQ(SqrtModPrime(0, 13), 0);
    // For the prime 2 the argument comes back as given, without being reduced to 1.
    EXPECT_EQ(SqrtModPrime(3, 2), 3);
    EXPECT_THROW_TEXT(SqrtModPrime(-BigInteger(1), 7), std::invalid_argument, "To solve for must be positive");
    EXPECT_THROW_TEXT(SqrtModPrime(1, 1), std::invalid_argument, "To solve prime must be more then 1");

    // Primes with many factors of two in p - 1 take the long way through Shanks-Tonelli.
    RandomData random(19);
    for (const auto& [bits, twos] : {std::pair<size_t, size_t>{64, 1}, {128, 2}, {192, 5}, {256, 20}, {521, 40}}) {
        // p is a multiple of 2^twos plus 1, and stepping by 2^twos keeps it so while the search
        // goes on to the next prime.
        const BigInteger step(BigInteger::NumberType::Power2, twos);
        BigInteger p = BigInteger(random.Bytes(bits / 8)) * step + 1;
        while (!OpenSSLSaysPrime(p)) p += step;
        for (size_t i = 0; i < 10; ++i) {
            const BigInteger root(random.Bytes(bits / 8));
            const BigInteger square = SquareMod(root, p);
            const BigInteger found = SqrtModPrime(square, p);
            ASSERT_EQ(SquareMod(found, p), square) << Oracle::Text(p);
            // A square times a number that is no square is none either.
            const BigInteger nonSquare = square * 7 % p;
            // 7 may itself be a square modulo p, and the product then has a root; a symbol of -1
            // rules that out.
            if (Jacobi(nonSquare, p) == -1) {
                EXPECT_EQ(SqrtModPrime(nonSquare, p), -BigInteger(1));
            }
        }
    }
}

TEST(NumberTheory, EndsTheSquareRootForAModulusThatIsNoPrime)
{
    // Such moduli come from explicit curve domains in certificates: the answer may be -1, but any other is a root.
    RandomData random(23);
    const BigInteger semiprime =
        RandomPrime(GlobalPseudoRNG, 128, 1, 1, 16) * RandomPrime(GlobalPseudoRNG, 128, 1, 1, 16);
    // 561 and 41041 are Carmichael numbers, and 2^200 + 1 leaves 200 factors of two once 1 is
    // taken away. A loop that relies on the modulus being prime might never reach its end on such
    // numbers.
    for (const BigInteger& modulus :
         {BigInteger(9), BigInteger(15), BigInteger(21), BigInteger(561), BigInteger(65535), BigInteger(41041),
          BigInteger(3215031751ULL), semiprime, BigInteger(BigInteger::NumberType::Power2, 200) + 1}) {
        SCOPED_TRACE(Oracle::Text(modulus));
        for (size_t i = 0; i < 20; ++i) {
            const BigInteger square = SquareMod(BigInteger(random.Bytes(32)), modulus);
            const BigInteger found = SqrtModPrime(square, modulus);
            if (found != -BigInteger(1)) {
                EXPECT_EQ(SquareMod(found, modulus), square % modulus);
            }
        }
    }
    // Even moduli other than 2 are refused with the same text that Jacobi gives.
    for (const BigInteger& even : {BigInteger(4), BigInteger(1024), BigInteger(BigInteger::NumberType::Power2, 255)}) {
        EXPECT_THROW_TEXT(SqrtModPrime(3, even), std::invalid_argument, "Second argument must be odd and more then 1");
    }
}

TEST(NumberTheory, MultipliesAndAddsAPositiveTerm)
{
    // All 96 bits are set, so carries run through every word: a * a + a is a * 2^96.
    const BigInteger a(FromHex("FFFFFFFFFFFFFFFFFFFFFFFF"));
    EXPECT_EQ(MulAdd(a, a, a), Square(a) + a);
    EXPECT_EQ(MulAdd(0, a, 1), 1);
    EXPECT_THROW_TEXT(MulAdd(a, a, 0), std::invalid_argument, "Multiply add third argument must be more then 0");
    EXPECT_THROW_TEXT(MulAdd(a, a, -BigInteger(1)), std::invalid_argument,
                      "Multiply add third argument must be more then 0");
}

TEST(NumberTheory, EstimatesTheExponentSizeOfAGroup)
{
    // 64 bits is the floor, kept from 0 up to 519. Above it the exponent grows far more slowly
    // than the group: from 1024 to 4096 bits it rises from 86 to 155.
    for (size_t bits = 0; bits <= 519; ++bits) EXPECT_EQ(DHExponentSize(bits), 64U) << bits;
    for (const auto& [bits, size] : {std::pair<size_t, size_t>{1024, 86}, {2048, 116}, {3072, 138}, {4096, 155}}) {
        EXPECT_EQ(DHExponentSize(bits), size) << bits;
    }
}
