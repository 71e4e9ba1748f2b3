#pragma once

#include "Common/Runtime/RandomNumberGenerator.h"

namespace ZARNBase {

/// Replays given bytes, for signatures with a given nonce.
class FixedPRNG final : public RandomNumberGenerator {
public:
    explicit FixedPRNG(ByteSpan bytes) : m_bytes(bytes) {}

    /// \throws std::runtime_error after handing out the last bytes, if they are too few.
    void Randomize(MutableByteSpan out) override;
    bool IsSeeded() const override { return m_used < m_bytes.size(); }
    std::string Name() const override { return "FixedPRNG"; }

    void Clear() override {}
    void Reseed(size_t) override {}
    void SetEntropySource(std::unique_ptr<EntropySource>) override {}
    void AddEntropy(ByteSpan) override {}

private:
    SecureBuffer m_bytes;
    size_t m_used = 0;
};

} // namespace ZARNBase
