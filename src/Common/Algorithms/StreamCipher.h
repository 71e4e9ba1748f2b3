#pragma once

#include "Common/Algorithms/SymmetricAlgorithm.h"

#include <memory>

namespace ZARNBase {

class StreamCipher : public SymmetricAlgorithm {
public:
    /// Adds the next keystream bytes to `in`. `out` is at least as long, and may be the same memory.
    virtual void Cipher(ByteSpan in, MutableByteSpan out) = 0;

    /// Restarts the keystream. \throws InvalidIVLength, with the object unchanged.
    virtual void SetIV(ByteSpan iv) = 0;
    virtual bool ValidIVLength(size_t length) const = 0;

    /// The same cipher without a key.
    virtual std::unique_ptr<StreamCipher> Clone() const = 0;
};

} // namespace ZARNBase
