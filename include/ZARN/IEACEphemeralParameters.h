#pragma once

#include <ZARN/Entity.h>

/// The domain of one PACE run (ICAO Doc 9303-11, 4.4), made by IZARN::CreateEntity with
/// EntityType::EACEphemeralParameters. Its steps, in order: SetParameters with the protocol's OID, SetDomain or
/// SetDomainByName with the standardised domain, SetPrivateKey with the terminal's mapping private value (generic
/// mapping only), MapNonce, then GetMappedDomain. Each step drops what the steps after it had made; a failed step
/// leaves nothing of what it was to set. WrongState answers a step whose predecessor is missing.
class IEACEphemeralParameters : public IZARNEntity {
public:
    /// Slot 2. Chooses DH or ECDH, the mapping and the cipher by a PACE protocol OID of ICAO Doc 9303-11, 9.2.3,
    /// such as "0.4.0.127.0.7.2.2.4.2.2", and forgets everything else.
    /// \param oid  Dotted text of 1 to 256 characters; otherwise WrongParameter.
    /// \return TransformationFailed for a text that is no PACE protocol; GetParameters then still answers it.
    virtual StatusCode ZARN_CALL SetParameters(const char* oid) = 0;

    /// Slot 3. The text that SetParameters was given.
    /// \param out  257 bytes.
    virtual StatusCode ZARN_CALL GetParameters(char* out) = 0;

    /// Slot 4. The standardised domain, as DER: for DH a PKCS #3 DHParameter, which lacks the subgroup order that
    /// the mapping needs (use SetDomainByName); for ECDH X9.62 ECParameters, named or explicit.
    /// \return TransformationFailed for an encoding that does not decode, also for a prime of more than 8192 bits and
    ///         for an explicit curve whose order is not a large prime or whose cofactor is above 4.
    virtual StatusCode ZARN_CALL SetDomain(const HostBlob* domain) = 0;

    /// Slot 5. The standardised domain by the name that SecurityInfos give: "MODP/BSI/1024" for DH; for ECDH a
    /// curve such as "Brainpool256r1" or "secp256r1", or its dotted OID.
    /// \return TransformationFailed for an unknown name.
    virtual StatusCode ZARN_CALL SetDomainByName(const char* name) = 0;

    /// Slot 6. The terminal's mapping private value, an unsigned big-endian integer on the domain.
    virtual StatusCode ZARN_CALL SetPrivateKey(const HostBlob* value) = 0;

    /// Slot 7. Maps the chip's decrypted nonce s.
    /// \param mappingData  Generic mapping: the chip's mapping public value (DH y, or an encoded point).
    ///                     Integrated mapping: the terminal's nonce t, a key of the suite's cipher (16, 24 or 32
    ///                     bytes); s then has 16 bytes, or 32 in the AES-192 and AES-256 suites.
    /// \return TransformationFailed for a chip value that is no element of the domain or that would make the shared
    ///         element or the mapped generator the identity, and for nonces of the wrong length; CreationFailed
    ///         when the integrated mapping meets an unusable generator; WrongParameter for an integrated ECDH
    ///         mapping on a curve that it has no point encoding for (p = 1 mod 12, as secp224r1).
    virtual StatusCode ZARN_CALL MapNonce(const HostBlob* nonce, const HostBlob* mappingData) = 0;

    /// Slot 8. Drops domain, mapping private key and mapped domain; keeps the protocol.
    virtual void ZARN_CALL Clear() = 0;

    /// Slot 9. The mapped domain: for DH SEQUENCE { p, g~ }, for ECDH explicit ECParameters.
    /// \param out  Free it with IZARN::FreeBlob.
    /// \return TransformationFailed before a successful MapNonce.
    virtual StatusCode ZARN_CALL GetMappedDomain(HostBlob* out) = 0;

protected:
    ~IEACEphemeralParameters() = default;
};
