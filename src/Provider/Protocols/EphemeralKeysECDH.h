/*
 * Declares the elliptic-curve form of the ephemeral key pair, with the domain for the next key
 * stored apart from the current key.
 */
#pragma once

#include "Cryptography/PublicKey/ECDHKey.h"
#include "Provider/Protocols/EphemeralKeys.h"

#include <optional>

class EACEphemeralKeysECDH final : public CPEphemeralKeys {
public:
    void ReleaseDomain() noexcept override { m_domain.reset(); }
    void ReleaseKeyPair() noexcept override { m_keyPair.reset(); }
    bool HasDomain() const override { return m_domain.has_value(); }
    bool HasKeyPair() const override { return m_keyPair != nullptr; }

private:
    PublicKeyTag Tag() const override { return PublicKeyTag::ECDH; }
    void DecodeDomain(ZARNBase::ByteSpan encoding) override;
    void LoadNamedDomain(std::string_view name) override;
    void LoadPrivateValue(ZARNBase::ByteSpan value) override;
    void Generate() override;
    /* Needs a key pair. The key's own encoding is passed on unchanged. */
    ZARNBase::SecureBuffer EncodePublicKey() const override { return m_keyPair->PublicValue(); }
    ZARNBase::BigInteger PrivateNumber() const override { return m_keyPair->PrivateValue(); }
    ZARNBase::SecureBuffer CompressPublicKey() const override;
    std::unique_ptr<ZARNBase::PrivateKey> CopyPrivateKey() const override;

    /* Read only when a key is made; CompressPublicKey takes the field length from the key's own
       domain, so it still works after this one is released or replaced. */
    std::optional<ZARNBase::ECParameters> m_domain;
    std::unique_ptr<ZARNBase::ECDHPrivateKey> m_keyPair;
};
