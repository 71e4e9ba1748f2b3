#pragma once

#include "Common/Algorithms/BlockCipher.h"
#include "Common/Algorithms/StreamCipher.h"
#include "Common/Runtime/SecureBuffer.h"

namespace ZARNBase {

/// A block cipher run as a stream cipher. An IV shorter than a block is filled up with zeros; a new key sets the IV
/// to zeros.
class KeystreamMode : public StreamCipher {
public:
    void Clear() final;
    ZARNBase::KeyLengthSpecification KeyLengthSpecification() const final { return m_cipher->KeyLengthSpecification(); }

    void Cipher(ByteSpan in, MutableByteSpan out) final;
    void SetIV(ByteSpan iv) final;
    bool ValidIVLength(size_t length) const final { return length <= m_register.size(); }

protected:
    explicit KeystreamMode(std::unique_ptr<BlockCipher> cipher);

    const BlockCipher& Underlying() const { return *m_cipher; }

private:
    /// Fills whole blocks with keystream and advances `state`, which is one block and starts as the IV.
    virtual void Generate(MutableByteSpan state, MutableByteSpan keystream) const = 0;

    void KeySchedule(ByteSpan key) final;
    void Refill(size_t wanted);

    std::unique_ptr<BlockCipher> m_cipher;
    SecureBuffer m_register;
    SecureBuffer m_keystream;
    size_t m_position = 0;
};

} // namespace ZARNBase
