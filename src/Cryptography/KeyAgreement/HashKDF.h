#pragma once

#include "Common/Algorithms/HashFunction.h"
#include "Cryptography/KeyAgreement/KDF.h"

// The key derivations of IEEE 1363a.

namespace ZARNBase {

/// The digest of secret and parameter.
class KDF1 final : public KDF {
public:
    explicit KDF1(std::unique_ptr<HashFunction> hash) : m_hash(std::move(hash)) {}

    std::string Name() const override { return "KDF1(" + m_hash->Name() + ")"; }
    std::unique_ptr<KDF> Clone() const override { return std::make_unique<KDF1>(m_hash->Clone()); }

private:
    SecureBuffer Derive(size_t keyLength, ByteSpan secret, ByteSpan parameter) override;

    std::unique_ptr<HashFunction> m_hash;
};

/// The digests of secret, counter and parameter.
class KDF2 final : public KDF {
public:
    explicit KDF2(std::unique_ptr<HashFunction> hash) : m_hash(std::move(hash)) {}

    std::string Name() const override { return "KDF2(" + m_hash->Name() + ")"; }
    std::unique_ptr<KDF> Clone() const override { return std::make_unique<KDF2>(m_hash->Clone()); }

private:
    SecureBuffer Derive(size_t keyLength, ByteSpan secret, ByteSpan parameter) override;

    std::unique_ptr<HashFunction> m_hash;
};

} // namespace ZARNBase
