#pragma once

#include "Common/Algorithms/BlockCipher.h"
#include "Common/Algorithms/MessageAuthenticationCode.h"

namespace ZARNBase {

/// CMAC (NIST SP 800-38B, RFC 4493) over a cipher of 8- or 16-byte blocks. The MAC is one whole block.
class CMAC final : public MessageAuthenticationCode {
public:
    /// \throws std::invalid_argument for another block size
    explicit CMAC(std::unique_ptr<BlockCipher> cipher);

    std::string Name() const override { return "CMAC(" + m_cipher->Name() + ")"; }
    size_t OutputLength() const override { return m_cipher->BlockSize(); }
    ZARNBase::KeyLengthSpecification KeyLengthSpecification() const override
    {
        return m_cipher->KeyLengthSpecification();
    }
    void Update(ByteSpan bytes) override;
    void Clear() override;
    std::unique_ptr<MessageAuthenticationCode> Clone() const override;

private:
    void KeySchedule(ByteSpan key) override;
    void WriteResult(MutableByteSpan out) override;

    std::unique_ptr<BlockCipher> m_cipher;
    SecureBuffer m_buffer; // The last block, not yet processed: it may be the one that takes a subkey.
    SecureBuffer m_state;
    SecureBuffer m_k1; // For a whole last block.
    SecureBuffer m_k2; // For a padded last block.
    size_t m_position = 0;
    uint8_t m_polynomial;
};

} // namespace ZARNBase
