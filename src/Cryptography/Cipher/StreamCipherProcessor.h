#pragma once

#include "Common/Algorithms/KeyedProcessor.h"
#include "Common/Algorithms/StreamCipher.h"

namespace ZARNBase {

/// The keystream runs on from one message to the next unless a new IV is set.
class StreamCipherProcessor final : public KeyedProcessor {
public:
    explicit StreamCipherProcessor(std::unique_ptr<StreamCipher> cipher) : m_cipher(std::move(cipher)) {}

    std::string Name() const override { return m_cipher->Name(); }
    void Write(ByteSpan bytes) override;

    void SetKey(ByteSpan key) override { m_cipher->SetKey(key); }
    void SetIV(ByteSpan iv) override { m_cipher->SetIV(iv); }
    bool ValidKeyLength(size_t length) const override { return m_cipher->KeyLengthSpecification().Accepts(length); }
    bool ValidIVLength(size_t length) const override { return m_cipher->ValidIVLength(length); }

private:
    std::unique_ptr<StreamCipher> m_cipher;
    SecureBuffer m_work;
};

} // namespace ZARNBase
