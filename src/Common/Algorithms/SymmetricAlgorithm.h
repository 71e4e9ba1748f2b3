#pragma once

#include "Common/Algorithms/Algorithm.h"
#include "Common/Runtime/Bytes.h"
#include "Common/Runtime/Exceptions.h"

namespace ZARNBase {

/// The key lengths, in bytes, that an algorithm accepts.
struct KeyLengthSpecification {
    size_t minimum;
    size_t maximum;
    size_t multiple;

    constexpr bool Accepts(size_t length) const
    {
        return length >= minimum && length <= maximum && length % multiple == 0;
    }
};

class SymmetricAlgorithm : public Algorithm {
public:
    virtual ZARNBase::KeyLengthSpecification KeyLengthSpecification() const = 0;

    /// \throws InvalidKeyLength, with the object unchanged.
    void SetKey(ByteSpan key)
    {
        if (!KeyLengthSpecification().Accepts(key.size())) throw InvalidKeyLength(Name(), key.size());
        KeySchedule(key);
    }

private:
    /// Receives only keys of an accepted length.
    virtual void KeySchedule(ByteSpan key) = 0;
};

} // namespace ZARNBase
