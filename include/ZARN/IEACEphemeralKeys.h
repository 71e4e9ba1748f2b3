#pragma once

#include <ZARN/Entity.h>

/// One ephemeral key pair of the terminal: for PACE on the mapped domain, for chip authentication on the chip's
/// domain. Made by IZARN::CreateEntity with EntityType::EACEphemeralKeys. Its steps, in order: SetParameters,
/// SetDomain or SetDomainByName, GenerateKeyPair or SetPrivateKey, then the public key. A new domain keeps the key
/// pair, which stays on the domain that it was made on. WrongState answers a step whose predecessor is missing.
class IEACEphemeralKeys : public IZARNEntity {
public:
    /// Slot 2. Chooses DH or ECDH keys by a PACE or chip-authentication protocol OID, or by a key algorithm OID
    /// that names DH, ECDH, ECDSA (ECDH keys) or RSA (DH keys); forgets everything else.
    /// \param oid  Dotted text of 1 to 256 characters; otherwise WrongParameter.
    /// \return TransformationFailed for another OID; GetParameters then still answers it.
    virtual StatusCode ZARN_CALL SetParameters(const char* oid) = 0;

    /// Slot 3. The text that SetParameters was given.
    /// \param out  257 bytes.
    virtual StatusCode ZARN_CALL GetParameters(char* out) = 0;

    /// Slot 4. The domain, as DER: for DH a PKCS #3 DHParameter (such as IEACEphemeralParameters::GetMappedDomain
    /// gives), for ECDH X9.62 ECParameters, named or explicit.
    /// \return TransformationFailed for an encoding that does not decode, also for a prime of more than 8192 bits and
    ///         for an explicit curve whose order is not a large prime or whose cofactor is above 4.
    virtual StatusCode ZARN_CALL SetDomain(const HostBlob* domain) = 0;

    /// Slot 5. The domain by name: a group such as "MODP/BSI/1024", or a curve such as "Brainpool256r1" or its
    /// dotted OID. \return TransformationFailed for an unknown name.
    virtual StatusCode ZARN_CALL SetDomainByName(const char* name) = 0;

    /// Slot 6. The key pair of a private value, an unsigned big-endian integer.
    /// \return TransformationFailed for a value that is no private key on the domain.
    virtual StatusCode ZARN_CALL SetPrivateKey(const HostBlob* value) = 0;

    /// Slot 7. A new random key pair on the domain.
    virtual StatusCode ZARN_CALL GenerateKeyPair() = 0;

    /// Slot 8. Drops domain and key pair; keeps the parameters.
    virtual void ZARN_CALL Clear() = 0;

    /// Slot 9. The public key as the chip takes it: DH y without leading zero bytes, ECDH 04 || X || Y with each
    /// coordinate in the length of p.
    /// \param out  Free it with IZARN::FreeBlob.
    /// \return TransformationFailed without a key pair.
    virtual StatusCode ZARN_CALL GetPublicKey(HostBlob* out) = 0;

    /// Slot 10. The compressed public key of BSI TR-03110-3, A.2.2.3, which terminal authentication signs: DH the
    /// 20-byte SHA-1 of y in the length of p, ECDH the x-coordinate in the length of p, leading zeros included.
    /// \param out  Free it with IZARN::FreeBlob.
    /// \return TransformationFailed without a key pair.
    virtual StatusCode ZARN_CALL GetCompressedPublicKey(HostBlob* out) = 0;

protected:
    ~IEACEphemeralKeys() = default;
};
