/*
 * Gathers a message and passes it on unhashed and unpadded as its own representative.
 */
#pragma once

#include "Cryptography/Signature/EMSA.h"

#include <utility>

namespace ZARNBase {

/// The message is its own representative.
class EMSARaw : public EMSA {
public:
    void Update(ByteSpan bytes) final { m_message.Append(bytes); }
    SecureBuffer RawData() final { return std::exchange(m_message, {}); }
    SecureBuffer Encode(ByteSpan raw, size_t, RandomNumberGenerator&) override { return SecureBuffer(raw); }
    // The recovered value may lack leading zeros, so raw takes the padded side: raw 00 05 matches
    // coded 05.
    bool Verify(ByteSpan coded, ByteSpan raw, size_t) override { return EqualsZeroPadded(raw, coded); }

private:
    SecureBuffer m_message;
};

} // namespace ZARNBase
