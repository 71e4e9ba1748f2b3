#pragma once

#include "Cryptography/PublicKey/ECDHKey.h"
#include "Cryptography/PublicKey/ECParameters.h"
#include "Provider/Protocols/EphemeralParameters.h"

#include <optional>

/// PACE over an elliptic curve over GF(p).
class EACEphemeralParametersECDH final : public CPEphemeralParameters {
public:
    using CPEphemeralParameters::CPEphemeralParameters;

    bool HasDomain() const override { return m_domain.has_value(); }
    bool HasPrivateKey() const override { return m_privateKey != nullptr; }
    bool HasMappedDomain() const override { return m_mappedDomain.has_value(); }
    /// Null when there is none; owned by this object.
    const ZARNBase::ECParameters* MappedDomain() const { return m_mappedDomain ? &*m_mappedDomain : nullptr; }

    void ReleaseDomain() noexcept override { m_domain.reset(); }
    void ReleasePrivateKey() noexcept override { m_privateKey.reset(); }
    void ReleaseMappedDomain() noexcept override { m_mappedDomain.reset(); }

    /// Maps u to a point for the integrated mapping where p = 3 (mod 4): the simplified SWU map of Brier, Coron, Icart,
    /// Madore, Randriam and Tibouchi in the form of ICAO Doc 9303-11, 4.4.3.3.2, multiplied by the cofactor. Any
    /// failure gives the point at infinity.
    static ZARNBase::ECPoint EncodePointSWU(const ZARNBase::ECParameters& domain,
                                            const ZARNBase::BigInteger& u) noexcept;
    /// Icart's encoding (CRYPTO 2009) for p = 2 (mod 3), times the cofactor. The point at infinity on any failure.
    static ZARNBase::ECPoint EncodePointIcart(const ZARNBase::ECParameters& domain,
                                              const ZARNBase::BigInteger& u) noexcept;

private:
    void DecodeDomain(ZARNBase::ByteSpan encoding) override;
    void LoadNamedDomain(std::string_view name) override;
    void LoadPrivateValue(ZARNBase::ByteSpan value) override;
    void GenerateKey() override;
    ZARNBase::SecureBuffer PublicValueOfKey() const override { return m_privateKey->PublicValue(); }
    StatusCode MapGeneric(ZARNBase::ByteSpan s, ZARNBase::ByteSpan chipValue) override;
    StatusCode MapIntegrated(ZARNBase::ByteSpan s, ZARNBase::ByteSpan t) override;
    ZARNBase::SecureBuffer EncodeMappedDomain() const override;

    std::optional<ZARNBase::ECParameters> m_domain;
    std::unique_ptr<ZARNBase::ECDHPrivateKey> m_privateKey;
    std::optional<ZARNBase::ECParameters> m_mappedDomain;
};
