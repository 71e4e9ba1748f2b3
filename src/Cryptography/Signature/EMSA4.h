#pragma once

#include "Cryptography/Signature/HashingEMSA.h"
#include "Cryptography/Signature/MGF1.h"

namespace ZARNBase {

/// EMSA-PSS (RFC 3447, section 9.1), with MGF1 over the same hash function.
class EMSA4 final : public HashingEMSA {
public:
    /// \param saltLength  For encoding, by default the digest's. Verification accepts a salt of any length.
    explicit EMSA4(std::unique_ptr<HashFunction> hash, std::optional<size_t> saltLength = {});

    SecureBuffer Encode(ByteSpan raw, size_t keyBits, RandomNumberGenerator& rng) override;
    bool Verify(ByteSpan coded, ByteSpan raw, size_t keyBits) override;

private:
    bool Fits(size_t saltLength, size_t keyBits) const;
    SecureBuffer SaltedDigest(ByteSpan raw, ByteSpan salt);
    /// Masks or unmasks the data block.
    void ToggleMask(MutableByteSpan block, ByteSpan saltedDigest, size_t keyBits);

    size_t m_saltLength;
    MGF1 m_mgf;
};

} // namespace ZARNBase
