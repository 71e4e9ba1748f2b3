#pragma once

#include "Common/Algorithms/HashFunction.h"

namespace ZARNBase {

/// The Merkle-Damgard construction: whole blocks go to the compression function straight from the caller's bytes,
/// and the last block carries the padding and the message length.
class MDX : public HashFunction {
public:
    size_t HashBlockSize() const final { return m_block.size(); }
    void Update(ByteSpan bytes) final;
    /// Subclasses also load their initial chaining value.
    void Clear() override;

protected:
    /// \param countSize  Bytes of the length field: at least 8, and less than the block and the output. It is not
    ///                   checked here; with another, Final throws InvalidState (below 8) or std::invalid_argument,
    ///                   and changes nothing.
    MDX(size_t blockSize, bool bigEndianCount, bool padWith80, size_t countSize);

    /// `blocks` holds whole blocks.
    virtual void Compress(ByteSpan blocks) = 0;
    /// Writes OutputLength() bytes of the chaining value.
    virtual void CopyOut(MutableByteSpan out) = 0;

private:
    void WriteResult(MutableByteSpan out) final;
    /// Writes the message length in bits to the last bytes of the block.
    void WriteCount();

    SecureBuffer m_block;
    uint64_t m_count = 0; // Bytes since the message began.
    size_t m_position = 0;
    bool m_bigEndianCount;
    bool m_padWith80;
    size_t m_countSize;
};

} // namespace ZARNBase
