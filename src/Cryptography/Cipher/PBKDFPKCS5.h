#pragma once

#include "Common/Algorithms/HashFunction.h"
#include "Common/Algorithms/PBKDF.h"

namespace ZARNBase {

/// PBKDF1 (RFC 8018, section 5.1): the hash iterated over the passphrase and the salt. It gives at most one hash.
class PBKDFPKCS5 final : public PBKDF {
public:
    explicit PBKDFPKCS5(std::unique_ptr<HashFunction> hash) : m_hash(std::move(hash)) {}

    std::string Name() const override { return "PBKDF1(" + m_hash->Name() + ")"; }
    std::unique_ptr<PBKDF> Clone() const override { return std::make_unique<PBKDFPKCS5>(m_hash->Clone()); }

    /// \throws std::invalid_argument also for more bytes than the hash gives.
    SecureBuffer Derive(size_t outputLength, std::string_view passphrase, ByteSpan salt, uint32_t iterations) override;

private:
    std::unique_ptr<HashFunction> m_hash;
};

} // namespace ZARNBase
