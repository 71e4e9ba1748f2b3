#pragma once

#include <ZARN/Entity.h>

namespace PasswordType {
inline constexpr uint32_t MRZ = 1; ///< The MRZ information of ICAO Doc 9303-11, 9.7.3, which the generator hashes.
inline constexpr uint32_t CAN = 2;
inline constexpr uint32_t PIN = 3;
inline constexpr uint32_t PUK = 4;
} // namespace PasswordType

/// The terminal's first half of PACE (ICAO Doc 9303-11, 4.4), made by IZARN::CreateEntity with
/// EntityType::PACEKeysGenerator. Its steps, in order: SetPassword; DecryptNonce or SetNonce; GenerateMappingKeys
/// or SetMappingKey; MapNonce or SetMappedDomain; GenerateEphemeralKeys; GetEphemeralKeys. A step answers
/// WrongState until the steps before it have succeeded, and undoes the steps after it, so that it may be repeated.
class IPACEKeysGenerator : public IZARNEntity {
public:
    /// Slot 2. Forgets everything.
    virtual void ZARN_CALL Reset() = 0;

    /// Slot 3. Starts a run, after a Reset.
    /// \param oid       A PACE protocol OID, such as "0.4.0.127.0.7.2.2.4.2.2".
    /// \param domain    The standardised domain: "MODP/BSI/1024", or a curve such as "Brainpool256r1".
    /// \param password  For PasswordType::MRZ the MRZ information (document number, date of birth and date of expiry
    ///                  with their check digits), otherwise the password itself.
    /// \param type      A PasswordType, or 131 or 132; another is WrongParameter.
    /// \return WrongParameter for a null text, which changes nothing; TransformationFailed for an OID outside the
    ///         PACE table or an unknown domain.
    virtual StatusCode ZARN_CALL SetPassword(const char* oid, const char* domain, const char* password,
                                             uint32_t type) = 0;

    /// Slot 4. Decrypts the chip's nonce z with the password key.
    /// \return TransformationFailed for a length that is no whole number of cipher blocks.
    virtual StatusCode ZARN_CALL DecryptNonce(const HostBlob* encryptedNonce) = 0;

    /// Slot 5. Gives the nonce s in the clear instead.
    virtual StatusCode ZARN_CALL SetNonce(const HostBlob* nonce) = 0;

    /// Slot 6. Makes the terminal's mapping data, for the chip: for the generic mapping a new mapping key pair, whose
    /// public value comes out (DH y or ECDH 04 || X || Y, in the length of p); for the integrated mapping a random
    /// nonce t of the cipher's key length.
    /// \param out  Free it with IZARN::FreeBlob.
    virtual StatusCode ZARN_CALL GenerateMappingKeys(HostBlob* out) = 0;

    /// Slot 7. Gives the mapping data instead: the mapping private value, or t.
    /// \return WrongParameter for a t that is not of the cipher's key length.
    virtual StatusCode ZARN_CALL SetMappingKey(const HostBlob* value) = 0;

    /// Slot 8. Maps the nonce.
    /// \param chipMappingData  The chip's mapping public value; ignored, and may be null, for the integrated mapping.
    /// \return TransformationFailed for a chip value that is no element of the domain or makes the shared element or
    ///         the generator the identity; see IEACEphemeralParameters::MapNonce for the others.
    virtual StatusCode ZARN_CALL MapNonce(const HostBlob* chipMappingData) = 0;

    /// Slot 9. Gives the mapped domain instead, as IEACEphemeralParameters::GetMappedDomain hands it out. The mapping
    /// data of the step before stays, so that MapNonce may still replace this domain by the one it maps.
    virtual StatusCode ZARN_CALL SetMappedDomain(const HostBlob* domain) = 0;

    /// Slot 10. The mapped domain, for IEACEphemeralKeys::SetDomain.
    /// \param out  Free it with IZARN::FreeBlob.
    virtual StatusCode ZARN_CALL GetMappedDomain(HostBlob* out) = 0;

    /// Slot 11. A new random ephemeral key pair on the mapped domain.
    virtual StatusCode ZARN_CALL GenerateEphemeralKeys() = 0;

    /// Slot 12. The ephemeral key pair: the private value without leading zero bytes, for
    /// IEACEphemeralKeys::SetPrivateKey, and the public key for the chip (DH y without leading zero bytes, ECDH
    /// 04 || X || Y). Either output may be null, not both; free them with IZARN::FreeBlob.
    virtual StatusCode ZARN_CALL GetEphemeralKeys(HostBlob* privateValue, HostBlob* publicKey) = 0;

protected:
    ~IPACEKeysGenerator() = default;
};
