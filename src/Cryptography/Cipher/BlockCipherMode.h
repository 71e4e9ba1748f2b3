#pragma once

#include "Common/Algorithms/BlockCipher.h"
#include "Common/Algorithms/CipherDirection.h"
#include "Common/Algorithms/KeyedProcessor.h"

namespace ZARNBase {

/// What the processors over a block cipher share: the cipher, the direction and the register that the IV starts.
class BlockCipherMode : public KeyedProcessor {
public:
    void SetKey(ByteSpan key) override { m_cipher->SetKey(key); }
    bool ValidKeyLength(size_t length) const override { return m_cipher->KeyLengthSpecification().Accepts(length); }

    /// Also drops the input that is held back. Until it is called, the IV is zeros.
    void SetIV(ByteSpan iv) final
    {
        KeyedProcessor::SetIV(iv);
        if (iv.empty()) return;
        m_register.CopyFrom(iv);
        Restart();
    }

    bool ValidIVLength(size_t length) const final { return length == m_register.size(); }

protected:
    enum class Chaining { None, Chained };

    BlockCipherMode(std::unique_ptr<BlockCipher> cipher, CipherDirection direction, Chaining chaining)
        : m_cipher(std::move(cipher)), m_direction(direction), m_blockSize(m_cipher->BlockSize()),
          m_register(chaining == Chaining::Chained ? m_blockSize : 0)
    {
    }

    const BlockCipher& Cipher() const { return *m_cipher; }
    bool Encrypts() const { return m_direction == CipherDirection::Encrypt; }
    size_t BlockSize() const { return m_blockSize; }
    /// Empty without chaining.
    MutableByteSpan Register() { return m_register; }

private:
    /// Called after a new IV.
    virtual void Restart() = 0;

    std::unique_ptr<BlockCipher> m_cipher;
    CipherDirection m_direction;
    size_t m_blockSize;
    SecureBuffer m_register;
};

} // namespace ZARNBase
