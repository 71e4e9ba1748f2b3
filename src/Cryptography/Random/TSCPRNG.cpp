#include "Cryptography/Random/TSCPRNG.h"

#include "Cryptography/Random/EntropyAccumulator.h"
#include "Platform/Clock.h"
#include "Platform/TimeStampCounter.h"

namespace ZARNBase {

uint8_t TimeStampSample(uint32_t first, uint32_t second)
{
    // The lowest bits follow the counter's own granularity more than the scheduler's jitter.
    return static_cast<uint8_t>((second - first) >> 3);
}

void TSCPRNG::Poll(EntropyAccumulator& accumulator)
{
    const auto first = static_cast<uint32_t>(Platform::ReadTimeStampCounter());
    Platform::SleepMilliseconds(10);
    const auto second = static_cast<uint32_t>(Platform::ReadTimeStampCounter());
    const uint8_t sample = TimeStampSample(first, second);
    accumulator.Add({&sample, 1});
    accumulator.Credit(8.0);
}

} // namespace ZARNBase
