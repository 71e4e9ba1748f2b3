#pragma once

#include <ZARN/Entity.h>

/// A DH or ECDH key pair on a standardised domain, such as a chip's chip-authentication key, made by
/// IZARN::CreateEntity with EntityType::CAKeysGenerator. Generate, then GetKeys as often as needed.
class ICAKeysGenerator : public IZARNEntity {
public:
    /// Slot 2. Replaces the key pair by a random one on the domain of a key-parameters row (IZARN::GetKeyParameters).
    /// \param keyParametersId  An ECDSA/ECDH row (a named curve) or a DSA/DH row (a named MODP group).
    /// \return WrongParameter for an id without a row; NotSupported for an RSA row; TransformationFailed, with no key
    ///         pair left, for a domain that the library cannot name (such as a curve without an OID).
    virtual StatusCode ZARN_CALL Generate(int32_t keyParametersId) = 0;

    /// Slot 3. The key pair, as unsigned big-endian numbers of minimal length: ECDH d and the point
    /// 04 || X || Y with coordinates as long as p; DH x and y.
    /// \param privateValue, publicKey  Either may be null, not both (WrongParameter). Free them with IZARN::FreeBlob.
    /// \return WrongState before Generate; OutOfMemory, with neither blob filled, when one cannot be handed out.
    virtual StatusCode ZARN_CALL GetKeys(HostBlob* privateValue, HostBlob* publicKey) = 0;

protected:
    ~ICAKeysGenerator() = default;
};
