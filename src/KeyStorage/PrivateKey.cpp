#include "KeyStorage/PrivateKey.h"

#include "Certificates/CVC/CVCCertificate.h"
#include "Certificates/CVC/CVCPublicKey.h"
#include "Certificates/CVC/CVCRequest.h"
#include "Certificates/PKCS12.h"
#include "Certificates/X509/PKCS10Request.h"
#include "Certificates/X509/X509Certificate.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/PublicKey/ECDSAKey.h"
#include "Cryptography/PublicKey/ECParameters.h"
#include "Cryptography/PublicKey/IFKey.h"
#include "Cryptography/PublicKey/RSAKey.h"
#include "KeyStorage/KeyContainers.h"
#include "KeyStorage/Performer.h"
#include "KeyStorage/RemovableDisk.h"
#include "Provider/CodeTables.h"

#include <ZARN/ICPCertificate.h>
#include <ZARN/ICPCertificateRequest.h>
#include <ZARN/ICPCertificatesList.h>
#include <ZARN/ICVCertificate.h>
#include <ZARN/ICVCertificateRequest.h>

#include <algorithm>
#include <list>
#include <vector>

using namespace ZARNBase;

namespace {

constexpr uint32_t FamilyMask = 0xF0;
constexpr uint32_t RSAFamily = 0x10;
constexpr uint32_t ECFamily = 0x20;
constexpr uint32_t PublicExponent = 65537;
constexpr size_t MaxAlgorithmNameLength = 256;
constexpr size_t MaxPublicKeyLength = 1024;

/// A new key pair of a row of the key parameters, as a container under the password.
StatusCode GenerateContainer(uint32_t keyParameterId, const char* password, SecureBuffer& container)
{
    const KeyParametersRow* row = std::in_range<int32_t>(keyParameterId)
                                      ? FindRow(CodeTables::KeyParameters, static_cast<int32_t>(keyParameterId))
                                      : nullptr;
    if (!row) return Status::WrongParameter;
    const uint32_t family = keyParameterId & FamilyMask;
    if (family != RSAFamily && family != ECFamily) return Status::NotSupported;

    std::unique_ptr<PrivateKey> key;
    const StatusCode generated = Guarded(Status::TransformationFailed, [&] {
        if (family == RSAFamily) {
            key = std::make_unique<RSAPrivateKey>(GlobalPseudoRNG, static_cast<size_t>(row->bits), PublicExponent);
        } else {
            key = std::make_unique<ECDSAPrivateKey>(GlobalPseudoRNG, ECParameters(StringToOID(row->domain)));
        }
        return Status::Ok;
    });
    if (generated != Status::Ok) return generated;
    return KeyToPKCS8(*key, password, container);
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char character) {
        return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
    };
    return std::ranges::equal(a, b, {}, lower, lower);
}

/// Whether the key file of the name still has those bytes.
bool StillHolds(const char* drive, const char* name, ByteSpan bytes)
{
    OwnedBlob now;
    return CPRemovableDisk::ReadKey(drive, name, nullptr, &now) == Status::Ok &&
           std::ranges::equal(BytesOf(&now), bytes);
}

} // namespace

CPPrivateKey::~CPPrivateKey()
{
    ClearKey();
    ReleasePerformer();
}

void CPPrivateKey::ClearKey() noexcept
{
    m_key.reset();
    m_name.clear();
}

CPPerformer* CPPrivateKey::LoggedInPerformer() const
{
    CPPerformer* performer = CPPerformer::Of(m_performer);
    return performer && *performer->Password() != '\0' ? performer : nullptr;
}

StatusCode CPPrivateKey::Generate(uint32_t keyParameterId, const char* password, HostBlob* out)
{
    if (m_key) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        SecureBuffer container;
        const StatusCode status = GenerateContainer(keyParameterId, password, container);
        return status != Status::Ok ? status : HandOut(container, *out);
    });
}

StatusCode CPPrivateKey::Load(const HostBlob* pkcs8, const char* password)
{
    if (!HasBytes(pkcs8) || !password) return Status::WrongParameter;
    ClearKey();
    return PKCS8ToKey(m_key, BytesOf(pkcs8), password);
}

StatusCode CPPrivateKey::SetPerformer(ICPPerformer* performer)
{
    // Any entity may come in the performer's place; none but a performer of ours is called.
    if (performer && !CPPerformer::Of(performer)) return Status::WrongParameter;
    // Taken first, so that binding the same performer again keeps it alive.
    if (performer) performer->AddRef();
    ReleasePerformer();
    m_performer = performer;
    return Status::Ok;
}

StatusCode CPPrivateKey::GetPerformer(ICPPerformer** out)
{
    if (!out) return Status::WrongParameter;
    if (!m_performer) return Status::WrongState;
    m_performer->AddRef();
    *out = m_performer;
    return Status::Ok;
}

void CPPrivateKey::ReleasePerformer()
{
    if (m_performer) std::exchange(m_performer, nullptr)->Release();
}

StatusCode CPPrivateKey::GenerateAndStore(uint32_t keyParameterId, const char* name)
{
    CPPerformer* performer = LoggedInPerformer();
    if (m_key || !performer) return Status::WrongState;
    if (!CPRemovableDisk::IsName(name)) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        SecureBuffer container;
        const StatusCode status = GenerateContainer(keyParameterId, performer->Password(), container);
        if (status != Status::Ok) return status;
        return CPRemovableDisk::WriteKey(performer->Drive(), name, performer->Password(), container);
    });
}

StatusCode CPPrivateKey::IsStored(const char* name, int32_t* exists)
{
    CPPerformer* performer = CPPerformer::Of(m_performer);
    if (!performer) return Status::WrongState;
    int present = 0;
    const StatusCode status = CPRemovableDisk::KeyExists(performer->Drive(), name, exists ? &present : nullptr);
    if (status == Status::Ok) *exists = present;
    return status;
}

StatusCode CPPrivateKey::DeleteStored(const char* name)
{
    CPPerformer* performer = CPPerformer::Of(m_performer);
    if (!performer) return Status::WrongState;
    const StatusCode status = CPRemovableDisk::WipeKey(performer->Drive(), name);
    if (status == Status::Ok) ClearKey();
    return status;
}

StatusCode CPPrivateKey::LoadStored(const char* name)
{
    ClearKey();
    CPPerformer* performer = LoggedInPerformer();
    if (!performer) return Status::WrongState;
    if (!CPRemovableDisk::IsStoredName(name)) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        OwnedBlob file;
        StatusCode status = CPRemovableDisk::ReadKey(performer->Drive(), name, performer->Password(), &file);
        if (status != Status::Ok) return status;
        status = PKCS8ToKey(m_key, BytesOf(&file), performer->Password());
        if (status == Status::Ok) m_name = name;
        return status;
    });
}

StatusCode CPPrivateKey::GetName(char* out)
{
    if (!out) return Status::WrongParameter;
    if (m_name.empty()) return Status::WrongState;
    CopyText(m_name, out);
    return Status::Ok;
}

StatusCode CPPrivateKey::StoreTo(const char* name, ICPPerformer* target)
{
    if (!m_key) return Status::WrongState;
    if (!CPRemovableDisk::IsName(name)) return Status::WrongParameter;
    CPPerformer* performer = nullptr;
    if (target) {
        CPPerformer* candidate = CPPerformer::Of(target);
        if (!candidate) return Status::WrongParameter;
        int32_t ready = 0;
        const StatusCode state = candidate->GetState(1, &ready);
        if (state != Status::Ok) return state;
        performer = ready ? candidate : nullptr;
    } else {
        performer = LoggedInPerformer();
    }
    if (!performer || *performer->Password() == '\0') return Status::WrongState;
    return Guarded(Status::TransformationFailed, [&] {
        SecureBuffer container;
        const StatusCode status = KeyToPKCS8(*m_key, performer->Password(), container);
        if (status != Status::Ok) return status;
        return CPRemovableDisk::WriteKey(performer->Drive(), name, performer->Password(), container);
    });
}

StatusCode CPPrivateKey::Rename(const char* newName)
{
    CPPerformer* performer = LoggedInPerformer();
    if (!m_key || !performer) return Status::WrongState;
    if (!CPRemovableDisk::IsName(newName) || m_name.empty()) return Status::WrongParameter;
    // A disk that ignores case would take both names for one file, which the wipe would then destroy.
    if (newName != m_name && SameTextIgnoringCase(newName, m_name)) return Status::WrongParameter;

    return Guarded(Status::TransformationFailed, [&] {
        const char* drive = performer->Drive();
        SecureBuffer container;
        StatusCode status = KeyToPKCS8(*m_key, performer->Password(), container);
        if (status != Status::Ok) return status;
        if (newName == m_name) return CPRemovableDisk::WriteKey(drive, newName, performer->Password(), container);

        // Read raw (no password, so no host transform), to tell afterwards whether the new file took its place.
        OwnedBlob before;
        status = CPRemovableDisk::ReadKey(drive, m_name.c_str(), nullptr, &before);
        if (status != Status::Ok) return status;

        status = CPRemovableDisk::WriteKey(drive, newName, performer->Password(), container);
        if (status != Status::Ok) return status;
        if (!StillHolds(drive, m_name.c_str(), BytesOf(&before))) {
            // The disk took both names for one file, one that folds case beyond ASCII for instance: what the old
            // name shows is the new file, and wiping it would destroy the key's only copy.
            m_name = newName;
            return Status::Ok;
        }
        bool touched = false;
        status = CPRemovableDisk::WipeKey(drive, m_name.c_str(), touched);
        if (status == Status::Ok || touched) {
            // Once the old file may be damaged, the new one is the key's only whole copy.
            m_name = newName;
        } else {
            static_cast<void>(CPRemovableDisk::WipeKey(drive, newName));
        }
        return status;
    });
}

StatusCode CPPrivateKey::Export(const char* password, HostBlob* out)
{
    if (!m_key) return Status::WrongState;
    if (!password || !out) return Status::WrongParameter;
    return ExportUnchecked(password, out);
}

StatusCode CPPrivateKey::ExportUnchecked(const char* password, HostBlob* out)
{
    if (!m_key || !out) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        SecureBuffer container;
        const StatusCode status = KeyToPKCS8(*m_key, password, container);
        return status != Status::Ok ? status : HandOut(container, *out);
    });
}

StatusCode CPPrivateKey::Import(const char* name, const char* password, const HostBlob* pkcs8)
{
    CPPerformer* performer = LoggedInPerformer();
    if (m_key || !performer) return Status::WrongState;
    if (!CPRemovableDisk::IsName(name) || !password || !HasBytes(pkcs8)) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        std::unique_ptr<PrivateKey> key;
        StatusCode status = PKCS8ToKey(key, BytesOf(pkcs8), password);
        if (status != Status::Ok) return status;
        SecureBuffer container;
        status = KeyToPKCS8(*key, performer->Password(), container);
        if (status != Status::Ok) return status;
        return CPRemovableDisk::WriteKey(performer->Drive(), name, performer->Password(), container);
    });
}

StatusCode CPPrivateKey::MatchCVCPublicKey(ByteSpan contents) const
{
    // A key below a CVCA's carries its point alone, on its issuer's domain: the held key's, if they are a pair.
    return MatchPublicKey(*DecodeCVCPublicKey(contents, DomainOfKey(*m_key)));
}

StatusCode CPPrivateKey::MatchPublicKey(const PublicKey& other) const
{
    const SecureBuffer theirs = other.KeyBits();
    const SecureBuffer ours = m_key->KeyBits();
    if (theirs.empty() || ours.empty()) return Status::TransformationFailed;
    return theirs == ours ? Status::Ok : Status::KeyMismatch;
}

StatusCode CPPrivateKey::MatchCertificate(ICPCertificate* certificate)
{
    if (!certificate) return Status::WrongParameter;
    const auto* held = Held<X509Certificate>(certificate);
    if (!m_key || !held) return Status::WrongState;
    return Guarded(Status::TransformationFailed, [&] { return MatchPublicKey(*held->SubjectPublicKey()); });
}

StatusCode CPPrivateKey::MatchCertificateRequest(ICPCertificateRequest* request)
{
    if (!request) return Status::WrongParameter;
    const auto* held = Held<PKCS10Request>(request);
    if (!m_key || !held) return Status::WrongState;
    return Guarded(Status::TransformationFailed, [&] { return MatchPublicKey(*held->SubjectPublicKey()); });
}

StatusCode CPPrivateKey::MatchCVCertificate(ICVCertificate* certificate)
{
    if (!certificate) return Status::WrongParameter;
    const auto* held = Held<CVCCertificate>(certificate);
    if (!m_key || !held) return Status::WrongState;
    return Guarded(Status::TransformationFailed, [&] { return MatchCVCPublicKey(held->PublicKeyContents()); });
}

StatusCode CPPrivateKey::MatchCVCertificateRequest(ICVCertificateRequest* request)
{
    if (!request) return Status::WrongParameter;
    const auto* held = Held<CVCRequest>(request);
    if (!m_key || !held) return Status::WrongState;
    return Guarded(Status::TransformationFailed, [&] { return MatchCVCPublicKey(held->PublicKeyContents()); });
}

StatusCode CPPrivateKey::ExportPKCS12(ICPCertificatesList* certificates, const char* password, HostBlob* out)
{
    if (!m_key) return Status::WrongState;
    // The list entity's certificates, in its order.
    const auto* list = Held<std::list<X509Certificate>>(certificates);
    if (!list || !password || !out) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        std::vector<SecureBuffer> encodings;
        for (const X509Certificate& certificate : *list) encodings.push_back(certificate.BEREncode());
        return HandOut(MakePKCS12(GlobalPseudoRNG, password, *m_key, encodings), *out);
    });
}

StatusCode CPPrivateKey::Clear()
{
    if (!m_key) return Status::WrongState;
    ClearKey();
    ReleasePerformer();
    return Status::Ok;
}

StatusCode CPPrivateKey::GetKeyInfo(char* algorithmName, int32_t* bits, HostBlob* publicKey)
{
    if (!algorithmName && !bits && !publicKey) return Status::WrongParameter;
    if (!m_key) return Status::WrongState;
    return Guarded(Status::WrongFormat, [&] {
        if (algorithmName) {
            const StatusCode status = HandOutText(m_key->AlgorithmName(), MaxAlgorithmNameLength, algorithmName);
            if (status != Status::Ok) return status;
        }
        if (bits) {
            const auto* rsa = dynamic_cast<const IFPublicKey*>(m_key.get());
            *bits = static_cast<int32_t>(rsa ? rsa->N().Bits() : m_key->MaxInputBits());
        }
        if (publicKey) return HandOutField(m_key->KeyBits(), MaxPublicKeyLength, *publicKey);
        return Status::Ok;
    });
}
