/*
 * Checks a source that turns the cycles between two counter readings into one byte a poll, first
 * through an accumulator that keeps what it is given, then on fixed pairs of readings.
 */
#include "Cryptography/Random/TSCPRNG.h"

#include "Cryptography/Random/EntropyAccumulator.h"
#include "Support/Hex.h"

#include <gmock/gmock.h>

using namespace ZARNBase;

namespace {

class Recorder final : public EntropyAccumulator {
public:
    void Add(ByteSpan bytes) override { added.emplace_back(bytes.begin(), bytes.end()); }

    std::vector<ByteVector> added;
};

} // namespace

TEST(TSCPRNG, AddsOneByteAPollCreditedWithEightBits)
{
    TSCPRNG source;
    Recorder recorder;
    source.Poll(recorder);
    EXPECT_EQ(source.Name(), "TSCPRNG");
    ASSERT_EQ(recorder.added.size(), 1u);
    EXPECT_EQ(recorder.added[0].size(), 1u);
    EXPECT_EQ(recorder.Estimate(), 8.0);
    // The second poll adds to the estimate rather than replacing it.
    source.Poll(recorder);
    EXPECT_EQ(recorder.added.size(), 2u);
    EXPECT_EQ(recorder.Estimate(), 16.0);
}

TEST(TSCPRNG, KeepsBitsThreeToTenOfTheCyclesBetweenReadings)
{
    struct Sample {
        uint32_t first;
        uint32_t second;
        uint8_t byte;
    };
    // The difference is taken modulo 2^32 and shifted right by three, and its low byte is kept.
    // From 0xFFFFFFF0 to 0x10 is 0x20, which gives 4; 0x800 gives 0x100, whose low byte is 0.
    const Sample samples[] = {
        {0, 7, 0x00},
        {0, 8, 0x01},
        {100, 100 + 0x7F8, 0xFF},
        {0, 0x800, 0x00},
        {5, 5 + 0x12345678, 0xCF}, // 0x12345678 >> 3 = 0x02468ACF
        {0xFFFFFFF0, 0x10, 4},     // The counter wrapped.
        {0xFFFFFFFF, 0xFFFFFFF7, 0xFF},
    };
    for (const Sample& sample : samples) {
        EXPECT_EQ(TimeStampSample(sample.first, sample.second), sample.byte) << sample.first << " " << sample.second;
    }
}
