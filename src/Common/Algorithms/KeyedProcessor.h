#pragma once

#include "Common/Pipes/Processor.h"

namespace ZARNBase {

/// A processor that is given a key, then an IV if it takes one, and then messages.
class KeyedProcessor : public Processor {
public:
    /// \throws InvalidKeyLength
    virtual void SetKey(ByteSpan key) = 0;
    /// \throws InvalidIVLength
    virtual void SetIV(ByteSpan iv)
    {
        if (!ValidIVLength(iv.size())) throw InvalidIVLength(Name(), iv.size());
    }

    virtual bool ValidKeyLength(size_t length) const = 0;
    virtual bool ValidIVLength(size_t length) const { return length == 0; }
};

} // namespace ZARNBase
