/*
 * Checks how random BigIntegers are drawn: with a given number of bits, from a range, and as
 * nonces below an order. CountingGenerator supplies a repeatable stream and counts its bytes,
 * while FixedPRNG hands out bytes chosen by the test, so that exact results can be stated. Each
 * draw uses up generator output, so the order of the calls within a test matters.
 */
#include "Common/BigInteger/BigInteger.h"
#include "Common/Runtime/FixedPRNG.h"
#include "Oracle.h"
#include "Support/Throws.h"

#include <numeric>

using namespace ZARNBase;

namespace {

/// Draws from a fixed sequence and counts what it hands out.
class CountingGenerator final : public RandomNumberGenerator {
public:
    explicit CountingGenerator(uint32_t seed = 1) : m_random(seed) {}

    void Randomize(MutableByteSpan out) override
    {
        const ByteVector bytes = m_random.Bytes(out.size());
        std::ranges::copy(bytes, out.begin());
        drawn += out.size();
    }
    std::string Name() const override { return "Counting"; }
    // The remaining overrides do nothing, so no call to them can disturb the sequence or the
    // count.
    void Clear() override {}
    void Reseed(size_t) override {}
    void SetEntropySource(std::unique_ptr<EntropySource>) override {}
    void AddEntropy(ByteSpan) override {}

    // Counts bytes, not calls. It is public so that a test can set it back to 0 before the draw it
    // measures.
    size_t drawn = 0;

private:
    RandomData m_random;
};

} // namespace

TEST(BigIntegerRandom, HasExactlyTheBitsAskedFor)
{
    CountingGenerator rng;
    for (const size_t bits : {1, 2, 7, 8, 9, 12, 31, 32, 33, 64, 100, 521}) {
        for (int round = 0; round < 20; ++round) {
            rng.drawn = 0;
            const BigInteger value(rng, bits);
            EXPECT_EQ(value.Bits(), bits);
            EXPECT_FALSE(value.IsNegative());
            // Bits are rounded up to whole bytes, 2 for 9 bits and 66 for 521, and one draw has to
            // be enough.
            EXPECT_EQ(rng.drawn, (bits + 7) / 8);
        }
    }
    // The top bit is set in a value of exact length, so a single bit can only give 1.
    EXPECT_EQ(BigInteger(rng, 1), BigInteger(1));

    rng.drawn = 0;
    // Starting from -9 shows that asking for 0 bits clears both magnitude and sign, without
    // touching the generator.
    BigInteger value = -BigInteger(9);
    value.Randomize(rng, 0);
    EXPECT_TRUE(value.IsZero());
    EXPECT_EQ(value.GetSign(), BigInteger::Sign::Positive);
    EXPECT_EQ(rng.drawn, 0u);
}

TEST(BigIntegerRandom, ReplaysARecordedValueUnchanged)
{
    FixedPRNG rng(FromHex("0005 FFFF"));
    // Bytes 00 05 give 5, which has 3 bits and not 16: for this generator the top bit is not
    // forced.
    EXPECT_EQ(BigInteger(rng, 16), BigInteger(5));
    // Only the bits asked for are kept.
    EXPECT_EQ(BigInteger(rng, 12), BigInteger(0xFFF));
}

TEST(BigIntegerRandom, LeavesTheValueWhenTheGeneratorFails)
{
    // Sixteen bits need two bytes and only one is there. The value must keep its 77, so it may
    // change only after the draw has succeeded.
    FixedPRNG rng(FromHex("01"));
    BigInteger value = 77;
    EXPECT_THROW(value.Randomize(rng, 16), std::runtime_error);
    EXPECT_EQ(value, BigInteger(77));
}

TEST(BigIntegerRandom, DrawsFromAHalfOpenRange)
{
    CountingGenerator rng;
    // The upper bound is excluded, which leaves 10 as the one possible result.
    for (int round = 0; round < 20; ++round) EXPECT_EQ(RandomInteger(rng, 10, 11), BigInteger(10));

    // This range runs across zero and is wider than two words, so results of either sign and of
    // several lengths are valid.
    const BigInteger min = -BigInteger(1000);
    const BigInteger max = BigInteger(BigInteger::NumberType::Power2, 70);
    for (int round = 0; round < 200; ++round) {
        const BigInteger value = RandomInteger(rng, min, max);
        EXPECT_TRUE(min <= value && value < max) << Oracle::Text(value);
    }
    const BigInteger small = 3;
    bool seen[3] = {};
    for (int round = 0; round < 200; ++round) seen[RandomInteger(rng, 0, small).WordAt(0)] = true;
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);

    EXPECT_THROW_TEXT(RandomInteger(rng, 10, 10), std::invalid_argument, "Invalid minimum/maximum values");
    EXPECT_THROW_TEXT(RandomInteger(rng, 11, 10), std::invalid_argument, "Invalid minimum/maximum values");
}

TEST(BigIntegerRandom, DrawsNoncesUniformlyFromOneToTheOrder)
{
    // Below 1000, a uniform nonce is under 512 (its top bit clear) with a probability of 511/999.
    CountingGenerator rng;
    constexpr int Draws = 4000;
    std::vector<int> seen(1000);
    for (int round = 0; round < Draws; ++round) {
        const BigInteger nonce = RandomNonce(rng, 1000);
        // Stops the test before a nonce outside the range could index past the 1000 counters.
        ASSERT_TRUE(nonce >= 1 && nonce < 1000) << Oracle::Text(nonce);
        ++seen[nonce.WordAt(0)];
    }
    const int belowTopBit = std::accumulate(seen.begin(), seen.begin() + 512, 0);
    // About 2046 of the 4000 draws are expected here, with a standard deviation near 32, so the
    // limits are wide. A forced top bit would give 0.
    EXPECT_GT(belowTopBit, Draws / 2 - 200);
    EXPECT_LT(belowTopBit, Draws / 2 + 250);

    // The fixed generator's nonce comes back as it is, however many zero bits it begins with.
    FixedPRNG replay(FromHex("0001 03E7"));
    EXPECT_EQ(RandomNonce(replay, 1000), BigInteger(1));
    EXPECT_EQ(RandomNonce(replay, 1000), BigInteger(999));
    // 0x03E8 is 1000, the order itself. It must lead to an error and not be reduced into the
    // range.
    FixedPRNG tooLarge(FromHex("03E8"));
    EXPECT_THROW(RandomNonce(tooLarge, 1000), std::runtime_error);

    // For these orders no number is both at least 1 and below the order.
    for (const BigInteger& order : {BigInteger(0), BigInteger(1), -BigInteger(5)}) {
        EXPECT_THROW_TEXT(RandomNonce(rng, order), std::invalid_argument, "Invalid minimum/maximum values");
    }
}
