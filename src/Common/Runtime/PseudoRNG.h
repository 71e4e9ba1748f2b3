#pragma once

#include "Common/Runtime/RandomNumberGenerator.h"

namespace ZARNBase {

/// A front to the global state's generator. It looks the generator up at each call, so it never outlives it.
class PseudoRNG final : public RandomNumberGenerator {
public:
    void Randomize(MutableByteSpan out) override { Target().Randomize(out); }
    bool IsSeeded() const override { return Target().IsSeeded(); }
    void Clear() override { Target().Clear(); }
    std::string Name() const override { return Target().Name(); }
    void Reseed(size_t bits) override { Target().Reseed(bits); }
    void SetEntropySource(std::unique_ptr<EntropySource> source) override
    {
        Target().SetEntropySource(std::move(source));
    }
    void AddEntropy(ByteSpan bytes) override { Target().AddEntropy(bytes); }

private:
    static RandomNumberGenerator& Target();
};

/// For every caller and every thread.
extern constinit PseudoRNG GlobalPseudoRNG;

} // namespace ZARNBase
