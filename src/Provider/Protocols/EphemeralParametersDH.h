/*
 * Holds the state of a PACE mapping over a finite-field group: the domain, the mapping key and the
 * mapped result. The base class checks that a part is present before it calls the private steps,
 * which dereference it unchecked.
 */
#pragma once

#include "Cryptography/PublicKey/DHKey.h"
#include "Cryptography/PublicKey/FFGroup.h"
#include "Provider/Protocols/EphemeralParameters.h"

#include <optional>

/// PACE over a finite-field group. The mapping needs the group's order q, which the named groups carry.
class EACEphemeralParametersDH final : public CPEphemeralParameters {
public:
    using CPEphemeralParameters::CPEphemeralParameters;

    bool HasDomain() const override { return m_domain.has_value(); }
    bool HasPrivateKey() const override { return m_privateKey != nullptr; }
    bool HasMappedDomain() const override { return m_mappedDomain.has_value(); }
    /// Null when there is none; owned by this object.
    const ZARNBase::FFGroup* MappedDomain() const { return m_mappedDomain ? &*m_mappedDomain : nullptr; }

    void ReleaseDomain() noexcept override { m_domain.reset(); }
    void ReleasePrivateKey() noexcept override { m_privateKey.reset(); }
    void ReleaseMappedDomain() noexcept override { m_mappedDomain.reset(); }

private:
    void DecodeDomain(ZARNBase::ByteSpan encoding) override;
    void LoadNamedDomain(std::string_view name) override;
    void LoadPrivateValue(ZARNBase::ByteSpan value) override;
    void GenerateKey() override;
    // Reached through MappingPublicValue, which has already tested HasPrivateKey.
    ZARNBase::SecureBuffer PublicValueOfKey() const override { return m_privateKey->PublicValue(); }
    StatusCode MapGeneric(ZARNBase::ByteSpan s, ZARNBase::ByteSpan chipValue) override;
    StatusCode MapIntegrated(ZARNBase::ByteSpan s, ZARNBase::ByteSpan t) override;
    ZARNBase::SecureBuffer EncodeMappedDomain() const override;

    // The starting group. Both mappings read p and q from it, and the generic one its generator
    // too.
    std::optional<ZARNBase::FFGroup> m_domain;
    std::unique_ptr<ZARNBase::DHPrivateKey> m_privateKey;
    // The same p and q with a new generator. MappedDomain points into this storage, so its pointer
    // is good only until the mapping is released or made anew.
    std::optional<ZARNBase::FFGroup> m_mappedDomain;
};
