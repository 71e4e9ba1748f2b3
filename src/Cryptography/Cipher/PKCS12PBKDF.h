#pragma once

#include "Common/Algorithms/HashFunction.h"
#include "Common/Algorithms/PBKDF.h"

namespace ZARNBase {

/// The key derivation of PKCS #12 (RFC 7292, appendix B) over a hash with an input block, such as SHA-1.
class PKCS12PBKDF final : public PBKDF {
public:
    /// What a derivation is for, the diversifier ID of RFC 7292, B.3.
    enum Purpose : uint8_t { KeyMaterial = 1, IV = 2, MACKey = 3 };

    /// Derives key material until told otherwise.
    explicit PKCS12PBKDF(std::unique_ptr<HashFunction> hash) : m_hash(std::move(hash)) {}

    std::string Name() const override { return "PBKDF-PKCS12(" + m_hash->Name() + ")"; }
    /// For key material, whatever this one was set to.
    std::unique_ptr<PBKDF> Clone() const override { return std::make_unique<PKCS12PBKDF>(m_hash->Clone()); }

    uint8_t Diversifier() const { return m_diversifier; }
    /// Holds for the following derivations.
    void SetDiversifier(uint8_t diversifier) { m_diversifier = diversifier; }

    /// \param passphrase  Latin-1; it enters as big-endian UCS-2 with two zero bytes at the end, and an empty one as
    ///                    nothing at all.
    SecureBuffer Derive(size_t outputLength, std::string_view passphrase, ByteSpan salt, uint32_t iterations) override;

private:
    std::unique_ptr<HashFunction> m_hash;
    uint8_t m_diversifier = KeyMaterial;
};

} // namespace ZARNBase
