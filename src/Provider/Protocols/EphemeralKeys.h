#pragma once

#include "Common/BigInteger/BigInteger.h"
#include "Cryptography/PublicKey/PublicKey.h"
#include "Provider/Boundary.h"
#include "Provider/Protocols/PublicKeyDataObject.h"

#include <ZARN/IEACEphemeralKeys.h>
#include <ZARN/Status.h>

#include <array>
#include <memory>
#include <string_view>

/// One ephemeral key pair of the chip access protocols: the terminal's PACE key on the mapped domain, or its
/// chip-authentication key on the chip's domain. Replacing the domain keeps the key pair, which stays on the domain
/// that it was made on. No method throws.
class CPEphemeralKeys {
public:
    static constexpr size_t MaxNameLength = 256;

    virtual ~CPEphemeralKeys() = default;

    /// DH: PKCS #3 DHParameter. ECDH: X9.62 ECParameters, named or explicit. 3 if empty, 0xFFFE if it does not decode.
    StatusCode SetDomain(ZARNBase::ByteSpan encoding);
    /// DH: a group name such as "MODP/BSI/1024". ECDH: a curve name or dotted OID. 0xFFFE for an unknown name.
    StatusCode SetDomainByName(std::string_view name);
    /// The key pair of an unsigned big-endian private value. 2 without a domain, 3 if empty.
    StatusCode SetPrivateValue(ZARNBase::ByteSpan value);
    /// 2 without a domain.
    StatusCode GenerateKeyPair();

    /// DH: y, without leading zero bytes. ECDH: 04 || X || Y in the field's length. Empty without a key pair.
    ZARNBase::SecureBuffer EncodedPublicKey() const;
    /// The private value, unsigned big-endian without leading zero bytes. Empty without a key pair.
    ZARNBase::SecureBuffer PrivateValue() const;
    /// The compressed form of BSI TR-03110-3, A.2.2.3: DH the SHA-1 of y in the length of p, ECDH the x-coordinate
    /// in the field's length. Empty without a key pair.
    ZARNBase::SecureBuffer CompressedPublicKey() const;
    /// The token input over a peer's key as it sent it; empty for no key.
    ZARNBase::SecureBuffer PublicKeyDataObject(const ZARNBase::OID& protocol, ZARNBase::ByteSpan key) const;
    /// The token input over this key pair's EncodedPublicKey.
    ZARNBase::SecureBuffer OwnPublicKeyDataObject(const ZARNBase::OID& protocol) const;

    /// A new copy for the caller; null without a key pair.
    std::unique_ptr<ZARNBase::PrivateKey> PrivateKeyObject() const;

    virtual void ReleaseDomain() noexcept = 0;
    virtual void ReleaseKeyPair() noexcept = 0;
    virtual bool HasDomain() const = 0;
    virtual bool HasKeyPair() const = 0;

private:
    // These may throw; the public methods turn that into a status or an empty result.
    virtual PublicKeyTag Tag() const = 0;
    virtual void DecodeDomain(ZARNBase::ByteSpan encoding) = 0;
    virtual void LoadNamedDomain(std::string_view name) = 0;
    virtual void LoadPrivateValue(ZARNBase::ByteSpan value) = 0;
    virtual void Generate() = 0;
    virtual ZARNBase::SecureBuffer EncodePublicKey() const = 0;
    virtual ZARNBase::BigInteger PrivateNumber() const = 0;
    virtual ZARNBase::SecureBuffer CompressPublicKey() const = 0;
    virtual std::unique_ptr<ZARNBase::PrivateKey> CopyPrivateKey() const = 0;
};

/// The implementation for a protocol or key algorithm OID: a PACE OID, or an OID whose name in the OID table names
/// DH, ECDH, ECDSA (ECDH keys) or RSA (DH keys). Null for any other text.
std::unique_ptr<CPEphemeralKeys> MakeEphemeralKeys(std::string_view oid) noexcept;

/// What a PACE or chip-authentication run starts from: the key pair inside a host's keys entity and the OID that
/// the entity was set to. An entity of another kind is not called, since its slots are other ones.
/// \param pair  Set only for Status::Ok; owned by the entity, and perhaps without a key pair yet.
/// \param oid   The dotted text and its terminator.
/// \return Status::WrongParameter for null keys; Status::WrongState for an entity of another kind, an empty one or
///         one without an OID.
StatusCode ReadEphemeralKeys(IEACEphemeralKeys* keys, const CPEphemeralKeys*& pair,
                             std::array<char, MaxOIDTextLength + 1>& oid);
