#pragma once

#include <ZARN/Status.h>
#include <ZARN/Types.h>

// A host may call any interface by slot number: the methods stand in slot order, from 0, those of the base first.
// An entity is used by one thread at a time, and only entities that this library made may be passed to it.

class IZARN;

/// Selects what IZARN::CreateEntity makes.
using EntityTypeCode = uint32_t;

namespace EntityType {

inline constexpr EntityTypeCode CPPrivateKey = 0x11;
inline constexpr EntityTypeCode CPCertificateAuthority = 0x21;
inline constexpr EntityTypeCode CPCertificateProperties = 0x31;
inline constexpr EntityTypeCode CPCertificateRequest = 0x32;
inline constexpr EntityTypeCode CPCertificate = 0x33;
inline constexpr EntityTypeCode CPCertificateNames = 0x34;
inline constexpr EntityTypeCode CPCRLProperties = 0x41;
inline constexpr EntityTypeCode CPCRL = 0x42;
inline constexpr EntityTypeCode CPCertificateStore = 0x51;
inline constexpr EntityTypeCode CPCertificatesList = 0x52;

inline constexpr EntityTypeCode CVCertificateAuthority = 0x101;
inline constexpr EntityTypeCode CVCertificateProperties = 0x111;
inline constexpr EntityTypeCode CVCertificateRequest = 0x112;
inline constexpr EntityTypeCode CVCertificate = 0x113;
inline constexpr EntityTypeCode CVCertificateSignedRequest = 0x114;
inline constexpr EntityTypeCode CVCertificateStore = 0x121;
inline constexpr EntityTypeCode CVCertificatesList = 0x122;

inline constexpr EntityTypeCode LDSSecurityObject = 0x201;
inline constexpr EntityTypeCode SOD = 0x202;
inline constexpr EntityTypeCode SIDataGroup = 0x203;
inline constexpr EntityTypeCode BAC = 0x211;
inline constexpr EntityTypeCode EACEphemeralKeys = 0x221;
inline constexpr EntityTypeCode EACEphemeralParameters = 0x222;
inline constexpr EntityTypeCode CAKeysGenerator = 0x231;
inline constexpr EntityTypeCode ChipAuthentication = 0x232;
inline constexpr EntityTypeCode TerminalAuthentication = 0x241;
inline constexpr EntityTypeCode BACSecureMessaging = 0x251;
inline constexpr EntityTypeCode EACSecureMessaging = 0x252;
inline constexpr EntityTypeCode PACEKeysGenerator = 0x261;
inline constexpr EntityTypeCode PACE = 0x262;

} // namespace EntityType

/// The base of every entity. The methods of one that has no encoding follow from slot 2.
class IZARNEntity {
public:
    /// Slot 0: ends the entity. An authenticator that another entity hands out lives with its owner, and ignores this.
    virtual void ZARN_CALL Release() = 0;

    /// Slot 1: the provider of the moment; null after the last ZARNFinalize, when the entity's methods that hand out
    /// memory must not be called.
    virtual IZARN* ZARN_CALL GetProvider() = 0;

protected:
    ~IZARNEntity() = default;
};

/// The base of the entities that have an encoding. Their own methods follow from slot 6.
class IZARNSerializableEntity : public IZARNEntity {
public:
    /// Slot 2: the code that IZARN::CreateEntity makes such an entity with.
    virtual EntityTypeCode ZARN_CALL GetType() = 0;

    /// Slot 3: the entity's DER encoding.
    /// \param out  Filled only on success; free it with IZARN::FreeBlob.
    virtual StatusCode ZARN_CALL Encode(HostBlob* out) = 0;

    /// Slot 4: replaces what the entity held.
    virtual StatusCode ZARN_CALL Decode(const HostBlob* in) = 0;

    /// Slot 5: a new entity of the same type, decoded from this one's encoding; the caller releases it.
    /// \param out  Untouched on failure.
    /// \return What the first failing step answers: Encode's failure for an empty entity.
    virtual StatusCode ZARN_CALL Clone(IZARNSerializableEntity** out) = 0;
};
