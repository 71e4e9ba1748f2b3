#pragma once

#include "Common/Algorithms/SymmetricAlgorithm.h"

#include <memory>

namespace ZARNBase {

class BlockCipher : public SymmetricAlgorithm {
public:
    virtual size_t BlockSize() const = 0;
    /// How many blocks a caller should hand over at once.
    virtual size_t ParallelBlocks() const { return 1; }

    /// Transforms each whole block of `in` on its own. `out` is at least as long, and may be the same memory.
    virtual void EncryptBlocks(ByteSpan in, MutableByteSpan out) const = 0;
    virtual void DecryptBlocks(ByteSpan in, MutableByteSpan out) const = 0;

    /// The same cipher without a key.
    virtual std::unique_ptr<BlockCipher> Clone() const = 0;
};

} // namespace ZARNBase
