#pragma once

#include "Common/Algorithms/BlockCipher.h"
#include "Common/Algorithms/MessageAuthenticationCode.h"

namespace ZARNBase {

/// The retail MAC of ANSI X9.19 (ISO/IEC 9797-1 MAC algorithm 3): DES CBC-MAC under the first half of the key, then
/// the last block decrypted under the second half and encrypted again under the first. A key of 8 bytes serves as
/// both halves, which gives plain DES CBC-MAC. Padding as in CBCMAC; the MAC is 8 bytes.
class X919MAC final : public MessageAuthenticationCode {
public:
    /// \throws std::invalid_argument for a cipher other than "DES"
    explicit X919MAC(std::unique_ptr<BlockCipher> des);

    std::string Name() const override { return "X919-MAC"; }
    size_t OutputLength() const override { return m_state.size(); }
    ZARNBase::KeyLengthSpecification KeyLengthSpecification() const override { return {8, 16, 8}; }
    void Update(ByteSpan bytes) override;
    void Clear() override;
    std::unique_ptr<MessageAuthenticationCode> Clone() const override;

private:
    void KeySchedule(ByteSpan key) override;
    void WriteResult(MutableByteSpan out) override;

    std::unique_ptr<BlockCipher> m_first;
    std::unique_ptr<BlockCipher> m_second;
    SecureBuffer m_state; // The chaining value, with the bytes of the current block XORed in.
    size_t m_position = 0;
};

} // namespace ZARNBase
