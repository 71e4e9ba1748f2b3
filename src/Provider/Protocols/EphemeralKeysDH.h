/*
 * Declares the DH form of the ephemeral key pair, whose domain and key are held apart so that each
 * can be released without the other.
 */
#pragma once

#include "Cryptography/PublicKey/DHKey.h"
#include "Provider/Protocols/EphemeralKeys.h"

#include <optional>

class EACEphemeralKeysDH final : public CPEphemeralKeys {
public:
    void ReleaseDomain() noexcept override { m_domain.reset(); }
    void ReleaseKeyPair() noexcept override { m_keyPair.reset(); }
    bool HasDomain() const override { return m_domain.has_value(); }
    bool HasKeyPair() const override { return m_keyPair != nullptr; }

private:
    PublicKeyTag Tag() const override { return PublicKeyTag::DH; }
    void DecodeDomain(ZARNBase::ByteSpan encoding) override;
    void LoadNamedDomain(std::string_view name) override;
    void LoadPrivateValue(ZARNBase::ByteSpan value) override;
    void Generate() override;
    ZARNBase::SecureBuffer EncodePublicKey() const override;
    /* Dereferences the key pair, so it needs HasKeyPair to be true. */
    ZARNBase::BigInteger PrivateNumber() const override { return m_keyPair->X(); }
    ZARNBase::SecureBuffer CompressPublicKey() const override;
    std::unique_ptr<ZARNBase::PrivateKey> CopyPrivateKey() const override;

    /* Empty until a domain is decoded or named. Loading and generating a key dereference it. */
    std::optional<ZARNBase::FFGroup> m_domain;
    /* Null means no key pair. A replaced domain leaves it untouched. */
    std::unique_ptr<ZARNBase::DHPrivateKey> m_keyPair;
};
