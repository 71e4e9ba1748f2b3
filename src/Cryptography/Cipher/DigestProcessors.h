/*
 * Adapts hash functions and MACs to the processor interface. Incoming bytes go straight into the
 * running computation, and nothing is sent before EndMessage, which finishes it and sends the
 * result.
 */
#pragma once

#include "Common/Algorithms/HashFunction.h"
#include "Common/Algorithms/KeyedProcessor.h"
#include "Common/Algorithms/MessageAuthenticationCode.h"

// Each sends one result at the end of every message, cut to `outputLength` unless that is 0.

namespace ZARNBase {

class HashProcessor final : public Processor {
public:
    explicit HashProcessor(std::unique_ptr<HashFunction> hash, size_t outputLength = 0);

    std::string Name() const override { return m_hash->Name(); }
    void Write(ByteSpan bytes) override { m_hash->Update(bytes); }
    void EndMessage() override;

private:
    // Owned here and dereferenced without a check, so the constructor must not be given null.
    std::unique_ptr<HashFunction> m_hash;
    size_t m_outputLength;
};

class MACProcessor final : public KeyedProcessor {
public:
    // Sets no key: `mac` must arrive keyed, or SetKey must be called before the first Write.
    explicit MACProcessor(std::unique_ptr<MessageAuthenticationCode> mac, size_t outputLength = 0);
    /// \throws AlgorithmNotFound, InvalidKeyLength
    MACProcessor(std::string_view macName, ByteSpan key, size_t outputLength = 0);

    std::string Name() const override { return m_mac->Name(); }
    void Write(ByteSpan bytes) override { m_mac->Update(bytes); }
    void EndMessage() override;

    void SetKey(ByteSpan key) override { m_mac->SetKey(key); }
    // Asks the MAC itself, so the accepted lengths follow the algorithm in use.
    bool ValidKeyLength(size_t length) const override { return m_mac->KeyLengthSpecification().Accepts(length); }

private:
    std::unique_ptr<MessageAuthenticationCode> m_mac;
    size_t m_outputLength;
};

} // namespace ZARNBase
