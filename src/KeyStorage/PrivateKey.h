/*
 * Declares an entity that owns at most one private key, next to a name and a pointer to a bound
 * performer. These three fields are the state its methods share, so the outcome of a call depends
 * on those made before it. The key and the name are dropped together by ClearKey, while the
 * performer is a separate binding with its own set and release calls.
 */
#pragma once

#include "Cryptography/PublicKey/PublicKey.h"
#include "Provider/Entity.h"

#include <ZARN/ICPPrivateKey.h>

#include <memory>
#include <string>

// A forward declaration is enough here, as the class is only named as a pointer.
class CPPerformer;

/// Other entities sign with the key through Held<ZARNBase::PrivateKey>(entity).
class CPPrivateKey final : public Entity<ICPPrivateKey>, public Holder<ZARNBase::PrivateKey> {
public:
    // A new object has no key, an empty name and no performer.
    CPPrivateKey() = default;
    // Destroying the members frees the key but not the reference behind the raw m_performer, which
    // has to be given back explicitly.
    ~CPPrivateKey() override;

    StatusCode ZARN_CALL Generate(uint32_t keyParameterId, const char* password, HostBlob* out) override;
    StatusCode ZARN_CALL Load(const HostBlob* pkcs8, const char* password) override;
    StatusCode ZARN_CALL SetPerformer(ICPPerformer* performer) override;
    StatusCode ZARN_CALL GetPerformer(ICPPerformer** out) override;
    void ZARN_CALL ReleasePerformer() override;
    StatusCode ZARN_CALL GenerateAndStore(uint32_t keyParameterId, const char* name) override;
    StatusCode ZARN_CALL IsStored(const char* name, int32_t* exists) override;
    StatusCode ZARN_CALL DeleteStored(const char* name) override;
    StatusCode ZARN_CALL LoadStored(const char* name) override;
    // No buffer size is passed, so room for the whole name and its terminator is the caller's to
    // provide.
    StatusCode ZARN_CALL GetName(char* out) override;
    StatusCode ZARN_CALL StoreTo(const char* name, ICPPerformer* target) override;
    StatusCode ZARN_CALL Rename(const char* newName) override;
    StatusCode ZARN_CALL Export(const char* password, HostBlob* out) override;
    StatusCode ZARN_CALL Import(const char* name, const char* password, const HostBlob* pkcs8) override;
    // Answers the same for any argument and leaves the key, name and performer as they are.
    StatusCode ZARN_CALL ReservedOperation1(uint32_t) override { return Status::NotSupported; }
    StatusCode ZARN_CALL ReservedOperation2(uint32_t, uint32_t) override { return Status::NotSupported; }
    StatusCode ZARN_CALL MatchCertificate(ICPCertificate* certificate) override;
    StatusCode ZARN_CALL MatchCertificateRequest(ICPCertificateRequest* request) override;
    StatusCode ZARN_CALL MatchCVCertificate(ICVCertificate* certificate) override;
    StatusCode ZARN_CALL MatchCVCertificateRequest(ICVCertificateRequest* request) override;
    StatusCode ZARN_CALL ExportPKCS12(ICPCertificatesList* certificates, const char* password, HostBlob* out) override;
    StatusCode ZARN_CALL Clear() override;
    StatusCode ZARN_CALL GetKeyInfo(char* algorithmName, int32_t* bits, HostBlob* publicKey) override;
    StatusCode ZARN_CALL ExportUnchecked(const char* password, HostBlob* out) override;

    // Null while no key is held. The pointer is borrowed: it dangles once m_key is replaced or
    // reset, so it must not be kept across such calls.
    const ZARNBase::PrivateKey* HeldObject() const override { return m_key.get(); }

private:
    /// The bound performer, if it is logged in; else null.
    CPPerformer* LoggedInPerformer() const;
    /// Drops the key and the name.
    void ClearKey() noexcept;
    /// Ok, KeyMismatch, or TransformationFailed for a key that cannot be compared.
    StatusCode MatchPublicKey(const ZARNBase::PublicKey& other) const;
    /// The same for the contents of a CV public key data object.
    StatusCode MatchCVCPublicKey(ZARNBase::ByteSpan contents) const;

    ICPPerformer* m_performer = nullptr; // With a reference of ours.
    // Sole owner of the key, which also makes the class non-copyable, so m_performer's one
    // reference is never shared by two objects.
    std::unique_ptr<ZARNBase::PrivateKey> m_key;
    std::string m_name;
};
