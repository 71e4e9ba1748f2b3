#pragma once

#include "Certificates/CVC/CVCSignedObject.h"
#include "Provider/Entity.h"

#include <memory>

/// What the entities share that hold one signed card-verifiable object: its DER as their encoding, and decoding
/// that leaves them empty when it fails.
template <class Interface, EntityTypeCode Code, class Object>
class CVCObjectEntity : public SerializableEntity<Interface, Code>, public Holder<Object> {
public:
    CVCObjectEntity() = default;
    explicit CVCObjectEntity(Object object) : m_object(std::make_unique<Object>(std::move(object))) {}

    StatusCode ZARN_CALL Encode(HostBlob* out) override
    {
        if (!m_object) return Status::WrongState;
        if (!out) return Status::WrongParameter;
        return Guarded(Status::TransformationFailed, [&] {
            const ZARNBase::SecureBuffer encoding = m_object->BEREncode();
            return encoding.empty() ? Status::TransformationFailed : HandOut(encoding, *out);
        });
    }

    StatusCode ZARN_CALL Decode(const HostBlob* in) override
    {
        if (!HasBytes(in)) return Status::WrongParameter;
        m_object.reset();
        return Guarded(Status::WrongFormat, [&] {
            m_object = std::make_unique<Object>(BytesOf(in));
            return Status::Ok;
        });
    }

    const Object* HeldObject() const override { return m_object.get(); }

protected:
    std::unique_ptr<Object> m_object;
};

/// The longest reference that the interface passes.
inline constexpr size_t MaxCVCReferenceLength = 16;

/// Whether the object's own signature verifies under the key of a public key data object in the scheme: Ok or
/// WrongSignature; TransformationFailed when no key can be made of it.
StatusCode VerifyWithKeyOf(const ZARNBase::CVCSignedObject& object, ZARNBase::ByteSpan keyContents,
                           const ZARNBase::OID& scheme) noexcept;

/// The slot that hands out a public key data object's key (ICVCertificate::GetPublicKey).
StatusCode HandOutCVCPublicKey(ZARNBase::ByteSpan contents, char* algorithmName, char* algorithmOID, int32_t* bits,
                               HostBlob* key) noexcept;
