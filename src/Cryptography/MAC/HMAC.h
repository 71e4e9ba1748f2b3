#pragma once

#include "Common/Algorithms/HashFunction.h"
#include "Common/Algorithms/MessageAuthenticationCode.h"

namespace ZARNBase {

/// HMAC (RFC 2104, FIPS 198-1) over a hash with a compression block.
/// Keys longer than the block are hashed first; keys longer than twice the block are refused.
class HMAC final : public MessageAuthenticationCode {
public:
    /// \throws std::invalid_argument for a checksum, which has no block
    explicit HMAC(std::unique_ptr<HashFunction> hash);

    std::string Name() const override { return "HMAC(" + m_hash->Name() + ")"; }
    size_t OutputLength() const override { return m_hash->OutputLength(); }
    ZARNBase::KeyLengthSpecification KeyLengthSpecification() const override;
    void Update(ByteSpan bytes) override { m_hash->Update(bytes); }
    /// Forgets the key: until the next SetKey the pads are all zero.
    void Clear() override;
    std::unique_ptr<MessageAuthenticationCode> Clone() const override;

private:
    void KeySchedule(ByteSpan key) override;
    void WriteResult(MutableByteSpan out) override;

    std::unique_ptr<HashFunction> m_hash;
    SecureBuffer m_innerPad;
    SecureBuffer m_outerPad;
};

} // namespace ZARNBase
