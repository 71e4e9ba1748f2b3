#pragma once

#include "Common/Runtime/RandomNumberGenerator.h"

namespace ZARNBase {

/// The library's own entropy: how many cycles of the processor's time-stamp counter a 10 ms sleep takes.
/// Each poll blocks the calling thread for that sleep and yields one byte, credited with 8 bits.
class TSCPRNG final : public EntropySource {
public:
    std::string Name() const override { return "TSCPRNG"; }
    void Poll(EntropyAccumulator& accumulator) override;
};

/// The byte that two readings of the low 32 bits of the counter give; the counter may wrap between them.
uint8_t TimeStampSample(uint32_t first, uint32_t second);

} // namespace ZARNBase
