#pragma once

#include "Common/Algorithms/MessageAuthenticationCode.h"
#include "Common/Algorithms/PBKDF.h"

namespace ZARNBase {

/// PBKDF2 (RFC 8018, section 5.2), whose pseudo-random function is a MAC (HMAC in every use here). Each derivation
/// keys the MAC with the passphrase once and leaves it so; a passphrase may thus be as long as the MAC's longest key,
/// 128 bytes for HMAC(SHA-1).
class PKCS52PBKDF final : public PBKDF {
public:
    explicit PKCS52PBKDF(std::unique_ptr<MessageAuthenticationCode> mac) : m_mac(std::move(mac)) {}

    std::string Name() const override { return "PBKDF2(" + m_mac->Name() + ")"; }
    std::unique_ptr<PBKDF> Clone() const override { return std::make_unique<PKCS52PBKDF>(m_mac->Clone()); }

    /// \throws std::runtime_error for a passphrase that the MAC does not take as a key.
    SecureBuffer Derive(size_t outputLength, std::string_view passphrase, ByteSpan salt, uint32_t iterations) override;

private:
    std::unique_ptr<MessageAuthenticationCode> m_mac;
};

} // namespace ZARNBase
