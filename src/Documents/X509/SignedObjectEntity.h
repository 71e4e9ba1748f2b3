#pragma once

#include "Certificates/X509/X509SubjectObject.h"
#include "Common/Pipes/MemoryDataSource.h"
#include "Provider/Entity.h"

// What the certificate, CRL and request entities share.

/// The most bytes of a serial number or key identifier that pass the interface.
inline constexpr size_t MaxFieldLength = 64;

/// Holds one decoded X509Object, null while the entity is empty, and encodes and decodes it. `Object` is made from a
/// DataSource that holds DER or PEM.
template <class Interface, EntityTypeCode Code, class Object>
class SignedObjectEntity : public SerializableEntity<Interface, Code>, public Holder<Object> {
public:
    SignedObjectEntity() = default;
    explicit SignedObjectEntity(Object object) : m_object(std::make_unique<Object>(std::move(object))) {}

    StatusCode ZARN_CALL Encode(HostBlob* out) final
    {
        if (!m_object) return Status::WrongState;
        if (!out) return Status::WrongParameter;
        return Guarded(Status::TransformationFailed, [&] {
            const ZARNBase::SecureBuffer encoding = m_object->BEREncode();
            return encoding.empty() ? Status::TransformationFailed : HandOut(encoding.Span(), *out);
        });
    }

    /// A failure leaves the entity empty.
    StatusCode ZARN_CALL Decode(const HostBlob* in) final
    {
        if (!HasBytes(in)) return Status::WrongParameter;
        m_object.reset();
        const ZARNBase::SecureBuffer bytes = HostBlobToSecureBuffer(in);
        if (bytes.empty()) return Status::OutOfMemory;
        return Guarded(Status::WrongFormat, [&] {
            ZARNBase::MemoryDataSource source(bytes.Span());
            m_object = std::make_unique<Object>(source);
            return Status::Ok;
        });
    }

    const Object* HeldObject() const final { return m_object.get(); }

protected:
    std::unique_ptr<Object> m_object;
};

/// Ok or WrongSignature, as the object's signature verifies under the signer's subject public key;
/// TransformationFailed for a signer's key that cannot be decoded.
StatusCode CheckSignatureUnder(const ZARNBase::X509Object& object, const ZARNBase::X509SubjectObject& signer) noexcept;

/// The public key of a certificate or request, as ICPCertificate::GetPublicKey hands it out.
StatusCode HandOutPublicKey(const ZARNBase::X509SubjectObject& object, char* algorithm, int32_t* bits,
                            HostBlob* key) noexcept;

/// The dotted text of a purpose of extended key usage, as ICPCertificate::GetExtendedKeyUsage hands it out.
StatusCode HandOutPurpose(std::span<const ZARNBase::OID> purposes, uint32_t index, char* out) noexcept;
