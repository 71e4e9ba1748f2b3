#pragma once

#include "Common/Algorithms/Algorithm.h"
#include "Common/Algorithms/BufferedComputation.h"

#include <memory>

namespace ZARNBase {

class HashFunction : public BufferedComputation, public Algorithm {
public:
    /// The length of the block that the compression function takes; 0 for a checksum.
    virtual size_t HashBlockSize() const = 0;

    /// The same hash in its initial state.
    virtual std::unique_ptr<HashFunction> Clone() const = 0;
};

} // namespace ZARNBase
