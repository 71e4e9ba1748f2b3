#pragma once

#include "Common/Algorithms/BlockCipher.h"
#include "Common/Algorithms/MessageAuthenticationCode.h"

namespace ZARNBase {

/// CBC-MAC over any block cipher (FIPS 113, ISO/IEC 9797-1 MAC algorithm 1), one whole block long. A last partial
/// block is padded with zero bytes; a message that ends on a block boundary is not padded, and the MAC of the empty
/// message is the zero block. Secure only for messages of one fixed length.
class CBCMAC final : public MessageAuthenticationCode {
public:
    explicit CBCMAC(std::unique_ptr<BlockCipher> cipher);

    std::string Name() const override { return "CBC-MAC(" + m_cipher->Name() + ")"; }
    size_t OutputLength() const override { return m_cipher->BlockSize(); }
    ZARNBase::KeyLengthSpecification KeyLengthSpecification() const override
    {
        return m_cipher->KeyLengthSpecification();
    }
    void Update(ByteSpan bytes) override;
    void Clear() override;
    std::unique_ptr<MessageAuthenticationCode> Clone() const override;

private:
    void KeySchedule(ByteSpan key) override { m_cipher->SetKey(key); }
    void WriteResult(MutableByteSpan out) override;

    std::unique_ptr<BlockCipher> m_cipher;
    SecureBuffer m_state; // The chaining value, with the bytes of the current block XORed in.
    size_t m_position = 0;
};

/// Feeds `bytes` into a CBC chain whose pending block is XORed into `state` up to `position`: every block that
/// completes is encrypted in place, and the bytes after the last one are left XORed into the start of the state.
void ChainCBC(const BlockCipher& cipher, MutableByteSpan state, size_t& position, ByteSpan bytes);

} // namespace ZARNBase
