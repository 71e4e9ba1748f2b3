/*
 * Stands in where Encode needs a generator argument but the result must be repeatable: a request
 * for random bytes throws, and seeding changes nothing, so the object stays unseeded for life.
 */
#pragma once

#include "Common/Runtime/RandomNumberGenerator.h"

namespace ZARNBase {

/// For an encoding that must not draw random bytes.
class NoRandomNumberGenerator final : public RandomNumberGenerator {
public:
    void Randomize(MutableByteSpan) override { throw PRNGUnseeded(Name()); }
    bool IsSeeded() const override { return false; }
    std::string Name() const override { return "NoRandomNumberGenerator"; }

    void Clear() override {}
    void Reseed(size_t) override {}
    void SetEntropySource(std::unique_ptr<EntropySource>) override {}
    void AddEntropy(ByteSpan) override {}
};

} // namespace ZARNBase
