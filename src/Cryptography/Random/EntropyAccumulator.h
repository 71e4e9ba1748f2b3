#pragma once

#include "Common/Algorithms/BufferedComputation.h"

namespace ZARNBase {

/// What an entropy source pours its bytes into while a generator reseeds. The generator decides when it has enough
/// by the estimate, which the source raises by what it believes each Add to be worth.
class EntropyAccumulator {
public:
    virtual ~EntropyAccumulator() = default;

    virtual void Add(ByteSpan bytes) = 0;

    /// Called by the source right after each Add. A source must credit at most 8 bits for each byte.
    void Credit(double bits) { m_estimate += bits; }
    /// The bits credited so far.
    double Estimate() const { return m_estimate; }

private:
    double m_estimate = 0.0;
};

/// Feeds what it is given to a computation, which must outlive it.
class EntropyAccumulatorBufferedComputation final : public EntropyAccumulator {
public:
    explicit EntropyAccumulatorBufferedComputation(BufferedComputation& target) : m_target(target) {}

    void Add(ByteSpan bytes) override { m_target.Update(bytes); }

private:
    BufferedComputation& m_target;
};

} // namespace ZARNBase
