#pragma once

#include "Provider/Protocols/PACEParameters.h"

#include <memory>

/// The domain of one PACE run, on which the nonce is mapped (ICAO Doc 9303-11, 4.4.3.3): the standardised domain,
/// the terminal's mapping private key and the mapped domain. Setting a domain or a key drops the mapped domain, and
/// a failed step leaves nothing of what it was to set. No method throws; each answers a status code.
class CPEphemeralParameters {
public:
    static constexpr size_t MaxNameLength = 256;

    CPEphemeralParameters(std::string cipherName, PACEMapping mapping)
        : m_cipherName(std::move(cipherName)), m_mapping(mapping)
    {
    }
    virtual ~CPEphemeralParameters() = default;
    CPEphemeralParameters(const CPEphemeralParameters&) = delete;
    CPEphemeralParameters& operator=(const CPEphemeralParameters&) = delete;

    /// DH: PKCS #3 DHParameter, which has no subgroup order, so no mapping works on it. ECDH: X9.62 ECParameters, a
    /// named curve or explicit. 3 for an empty encoding, 0xFFFE for one that does not decode.
    StatusCode SetDomain(ZARNBase::ByteSpan encoding);
    /// DH: a group name such as "MODP/BSI/1024". ECDH: a curve name such as "Brainpool256r1", or its dotted OID.
    /// 3 for an empty name or one longer than MaxNameLength, 0xFFFE for an unknown one.
    StatusCode SetDomainByName(std::string_view name);
    /// The mapping private key: an unsigned big-endian integer on the domain. 2 without a domain, 3 if empty.
    StatusCode SetPrivateValue(ZARNBase::ByteSpan value);
    /// A random mapping private key on the domain. 2 without a domain.
    StatusCode GeneratePrivateKey();
    /// The terminal's mapping public value, for the chip: DH y, or ECDH 04 || X || Y, in the field's length.
    /// Empty without a mapping private key.
    ZARNBase::SecureBuffer MappingPublicValue() const;

    /// Maps the nonce s onto the domain. `mappingData` is the chip's mapping public value for the generic mapping,
    /// the terminal's nonce t for the integrated one. 2 without a domain (or, for the generic mapping, without a
    /// mapping private key); 3 for an empty argument; 34 for a mapped generator that the integrated mapping cannot
    /// use; 0xFFFE for a chip value that is no element of the group, or that makes the shared element or the mapped
    /// generator the identity, and for every other failure.
    StatusCode MapNonce(ZARNBase::ByteSpan nonce, ZARNBase::ByteSpan mappingData);

    /// The mapped domain: DH SEQUENCE { p, g~ }, ECDH explicit ECParameters. Empty when there is none.
    ZARNBase::SecureBuffer EncodedMappedDomain() const;

    const std::string& CipherName() const { return m_cipherName; }
    PACEMapping Mapping() const { return m_mapping; }
    virtual bool HasDomain() const = 0;
    virtual bool HasPrivateKey() const = 0;
    virtual bool HasMappedDomain() const = 0;

    virtual void ReleaseDomain() noexcept = 0;
    virtual void ReleasePrivateKey() noexcept = 0;
    virtual void ReleaseMappedDomain() noexcept = 0;

protected:
    /// R(s, t) of the integrated mapping for a field of `fieldBytes` bytes. \throws std::invalid_argument if empty
    ZARNBase::SecureBuffer PseudoRandom(ZARNBase::ByteSpan s, ZARNBase::ByteSpan t, size_t fieldBytes) const;

private:
    // These may throw; the public methods turn that into 0xFFFE and leave nothing half set.
    virtual void DecodeDomain(ZARNBase::ByteSpan encoding) = 0;
    virtual void LoadNamedDomain(std::string_view name) = 0;
    virtual void LoadPrivateValue(ZARNBase::ByteSpan value) = 0;
    virtual void GenerateKey() = 0;
    virtual ZARNBase::SecureBuffer PublicValueOfKey() const = 0;
    virtual StatusCode MapGeneric(ZARNBase::ByteSpan s, ZARNBase::ByteSpan chipValue) = 0;
    virtual StatusCode MapIntegrated(ZARNBase::ByteSpan s, ZARNBase::ByteSpan t) = 0;
    virtual ZARNBase::SecureBuffer EncodeMappedDomain() const = 0;

    std::string m_cipherName;
    PACEMapping m_mapping;
};

/// The implementation for a PACE protocol OID: DH or ECDH by its row, with neither domain nor keys. Null for an OID
/// that is not in the PACE table, and for an empty or overlong text.
std::unique_ptr<CPEphemeralParameters> MakeEphemeralParameters(std::string_view oid) noexcept;
