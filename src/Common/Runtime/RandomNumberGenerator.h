#pragma once

#include "Common/Runtime/SecureBuffer.h"

#include <memory>
#include <string>

namespace ZARNBase {

class EntropyAccumulator;

class EntropySource {
public:
    virtual ~EntropySource() = default;

    virtual std::string Name() const = 0;
    /// Adds bytes to the accumulator and credits their entropy.
    virtual void Poll(EntropyAccumulator& accumulator) = 0;
};

class RandomNumberGenerator {
public:
    virtual ~RandomNumberGenerator() = default;

    virtual void Randomize(MutableByteSpan out) = 0;
    virtual bool IsSeeded() const { return true; }
    /// Forgets the internal state.
    virtual void Clear() = 0;
    virtual std::string Name() const = 0;
    /// Gathers at least `bits` of entropy from the entropy source, and takes a new key from it.
    virtual void Reseed(size_t bits) = 0;
    virtual void SetEntropySource(std::unique_ptr<EntropySource> source) = 0;
    /// Offers the caller's entropy; the generators of this library ignore it.
    virtual void AddEntropy(ByteSpan bytes) = 0;

    uint8_t NextByte();
    SecureBuffer Generate(size_t size);
};

} // namespace ZARNBase
