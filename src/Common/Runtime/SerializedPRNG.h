#pragma once

#include "Common/Runtime/Mutex.h"
#include "Common/Runtime/RandomNumberGenerator.h"

namespace ZARNBase {

class AlgorithmFactory;

/// Lets threads share a generator: every call holds the mutex, which must outlive this object.
class SerializedPRNG final : public RandomNumberGenerator {
public:
    SerializedPRNG(Mutex& mutex, std::unique_ptr<RandomNumberGenerator> generator)
        : m_mutex(mutex), m_generator(std::move(generator))
    {
    }

    void Randomize(MutableByteSpan out) override { Locked()->Randomize(out); }
    bool IsSeeded() const override { return Locked()->IsSeeded(); }
    void Clear() override { Locked()->Clear(); }
    std::string Name() const override { return Locked()->Name(); }
    void Reseed(size_t bits) override { Locked()->Reseed(bits); }
    void SetEntropySource(std::unique_ptr<EntropySource> source) override
    {
        Locked()->SetEntropySource(std::move(source));
    }
    void AddEntropy(ByteSpan bytes) override { Locked()->AddEntropy(bytes); }

private:
    /// Holds the mutex to the end of the expression that it is made in.
    struct Access {
        MutexHolder lock;
        RandomNumberGenerator* generator;

        RandomNumberGenerator* operator->() const { return generator; }
    };

    Access Locked() const { return {MutexHolder(m_mutex), m_generator.get()}; }

    Mutex& m_mutex;
    std::unique_ptr<RandomNumberGenerator> m_generator;
};

/// The generator of a library state, seeded; this takes about half a second.
std::unique_ptr<SerializedPRNG> MakeSerializedPRNG(AlgorithmFactory& factory, Mutex& mutex);

} // namespace ZARNBase
