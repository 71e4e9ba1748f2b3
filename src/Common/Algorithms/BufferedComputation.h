#pragma once

#include "Common/Runtime/SecureBuffer.h"

namespace ZARNBase {

/// Anything that is fed bytes and yields a result of fixed length.
/// Taking the result returns the object to its initial state; a keyed object keeps its key.
class BufferedComputation {
public:
    virtual ~BufferedComputation() = default;

    virtual size_t OutputLength() const = 0;
    virtual void Update(ByteSpan bytes) = 0;

    void UpdateBigEndian(uint32_t value);

    /// Writes OutputLength() bytes to the start of `out`.
    void Final(MutableByteSpan out);
    SecureBuffer Final();

    /// Update, then Final.
    SecureBuffer Process(ByteSpan bytes);

private:
    /// `out` has exactly OutputLength() bytes.
    virtual void WriteResult(MutableByteSpan out) = 0;
};

} // namespace ZARNBase
