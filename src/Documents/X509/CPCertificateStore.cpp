/*
 * Keeps certificates and CRLs in an X509Store in memory and, when a directory is set, in files
 * there. Open notes the directory, and Load builds a new store from its .cer, .crt and .crl files.
 * An addition writes the file first and changes the store second, and takes the file back if the
 * store refuses. Lookups hand out entities with copies, not the store's own objects. After Close
 * or a failed Load m_store is null, and calls that need it answer WrongState; directory and
 * options live outside it and so last from one store to the next.
 */
#include "Documents/X509/CPCertificateStore.h"

#include "Common/Runtime/Clock.h"
#include "Common/Runtime/Text.h"
#include "Documents/X509/CPCRL.h"
#include "Documents/X509/CPCertificate.h"
#include "Documents/X509/CPCertificatesList.h"
#include "Documents/X509/FileNames.h"
#include "Documents/X509/NameConversions.h"
#include "Documents/X509/X509HostTime.h"
#include "Platform/Files.h"
#include "Platform/Folders.h"
#include "Provider/WholeFiles.h"

using namespace ZARNBase;

namespace {

// Null for an entity that gives no certificate, which the callers answer with WrongState.
const X509Certificate* HeldCertificate(ICPCertificate* certificate)
{
    return Held<X509Certificate>(certificate);
}

const X509CRL* HeldCRL(ICPCRL* crl)
{
    return Held<X509CRL>(crl);
}

/// The name that the names entity gives; the empty name, which matches any, for null or a names entity without names.
/// Nothing for an entity of another type, which must not match any issuer as if it named none.
std::optional<X509DN> NameOf(ICPCertificateNames* names)
{
    // The cast asks whether the object can hold names at all. A names entity without names passes
    // it and gets the empty name below, while an entity of another type does not.
    if (names && !dynamic_cast<const Holder<X509CertificateParameters>*>(static_cast<IZARNEntity*>(names))) {
        return std::nullopt;
    }
    return DNFromNames(Held<X509CertificateParameters>(names));
}

/// What a host is told of a CRL that the store refuses.
StatusCode RefusalOf(X509StoreStatus status)
{
    // A partial CRL gets a code of its own, so that the host can tell an unsupported kind from a
    // CRL that failed its checks.
    return status == X509StoreStatus::PartialCRL ? Status::NotSupported : Status::TransformationFailed;
}

/// The time of the host's record, or now for null; nothing for a record that is not a valid time.
std::optional<X509Time> TimeOf(const HostTime* time)
{
    if (!time) return X509Time(SystemTimeSeconds());
    return ToX509Time(*time);
}

/// A new entity that holds a copy of the object.
template <class Class, class Interface, class Object>
StatusCode HandOutCopy(const Object& object, Interface*& out)
{
    const StatusCode status = HandOutEntity<Class>(out, object);
    // Hosts of the store get OutOfMemory where the shared helper says CreationFailed.
    return status == Status::CreationFailed ? Status::OutOfMemory : status;
}

StatusCode HandOutCertificate(const X509Certificate& certificate, ICPCertificate*& out)
{
    return HandOutCopy<CPCertificate>(certificate, out);
}

StatusCode HandOutCRL(const X509CRL& crl, ICPCRL*& out)
{
    return HandOutCopy<CPCRL>(crl, out);
}

/// Decodes the host's bytes as an entity of the class does, and hands the entity to `add`.
template <class Class, class Add>
StatusCode AddDecoded(const HostBlob* encoding, Add add)
{
    // Lives only for this call, so `add` must not keep the pointer.
    Class decoded;
    const StatusCode status = decoded.Decode(encoding);
    return status == Status::Ok ? add(&decoded) : status;
}

/// Of the files of a folder, those of certificates and those of CRLs.
constexpr std::string_view CertificateExtensions[] = {".cer", ".crt"};
constexpr std::string_view CRLExtension = ".crl";

/// The serial number's bytes, big-endian and without zeros in front.
SecureBuffer SerialBytes(uint32_t serial)
{
    SecureBuffer bytes;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto byte = static_cast<uint8_t>(serial >> shift);
        // Zeros are skipped only until the first other byte: 300 gives 01 2C and 65536 gives 01 00
        // 00, while 0 gives no bytes.
        if (byte != 0 || !bytes.empty()) bytes.Append({&byte, 1});
    }
    return bytes;
}

} // namespace

// An empty directory is allowed and gives a store in memory only; null is refused. If the name
// cannot be stored, the present store stays as it is.
StatusCode CPCertificateStore::Open(const char* directory)
{
    if (!directory) return Status::WrongParameter;
    const StatusCode status = Guarded(Status::OutOfMemory, [&] {
        m_directory = directory;
        return Status::Ok;
    });
    return status == Status::Ok ? Load() : status;
}

StatusCode CPCertificateStore::GetDirectory(char* out)
{
    if (!m_store) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    CopyText(m_directory, out);
    return Status::Ok;
}

StatusCode CPCertificateStore::Close()
{
    // The directory and the options stay, so a later Load opens the same folder again.
    m_store.reset();
    return Status::Ok;
}

// Builds the store anew from the directory, so objects that were added in memory only are gone
// afterwards. Files that cannot be read or decoded do not make it fail.
StatusCode CPCertificateStore::Load()
{
    // Dropped first: if the new store cannot be made, this one counts as closed and does not go on
    // with old contents.
    m_store.reset();
    auto store = Guarded(std::unique_ptr<X509Store>(), [] { return std::make_unique<X509Store>(0, 1800); });
    if (!store) return Status::OutOfMemory;
    // Without a call of SetOptions the new store keeps the values that it was made with.
    if (m_optionsSet) store->SetOptions(m_cacheSeconds, m_checkRevocation);
    m_store = std::move(store);
    if (m_directory.empty()) return Status::Ok;

    // All certificates come first, so that each CRL finds its issuer among them.
    for (const std::string_view extension : {CertificateExtensions[0], CertificateExtensions[1], CRLExtension}) {
        const auto names = Guarded(std::optional<std::vector<std::string>>(),
                                   [&] { return Platform::ListFiles(m_directory, extension); });
        // A listing that fails passes over this extension; the others still load.
        if (!names) continue;
        for (const std::string& name : *names) {
            // Each file has its own guard, so one that throws while decoding is left out and the
            // loop goes on. The result is of no use here and is dropped.
            Guarded(false, [&] {
                LoadFile(PathOf(name), extension == CRLExtension);
                return true;
            });
        }
    }
    return Status::Ok;
}

// Needs m_store, and may throw on malformed contents, which Load catches for each file.
void CPCertificateStore::LoadFile(const std::string& path, bool isCRL)
{
    OwnedBlob contents;
    // The length limits are the ones that AddCertificate and AddCRL hold new files to. A longer
    // file is passed over without a word to the host.
    if (ReadWholeFile(path, contents, Platform::FileMode::Read,
                      isCRL ? StoreFileLength::CRL : StoreFileLength::Certificate) != Status::Ok) {
        return;
    }
    const ByteSpan bytes = BytesOf(&contents);
    if (!isCRL) {
        // The path is kept with the certificate, so that adding it again writes to the same file.
        m_store->AddCertificateWithFile(X509Certificate(bytes), path);
        return;
    }
    // Of the CRLs of one issuer the latest stays, whatever the order of the files: the store takes no older one.
    m_store->AddCRL(X509CRL(bytes), path);
}

std::string CPCertificateStore::PathOf(std::string_view fileName) const
{
    return Join({m_directory, "\\", fileName});
}

std::optional<std::string> CPCertificateStore::NewPath(std::string_view fileName) const
{
    // The names in use by the store go along, so that a new file does not take one of them. Needs
    // m_store; an empty result becomes FileCreationFailed in the callers.
    return FreePath(m_directory, fileName, m_store->FileNames());
}

// Works without an open store too: the values are kept for the next Load, and an open store gets
// them at once.
StatusCode CPCertificateStore::SetOptions(uint32_t cacheSeconds, int32_t checkRevocation)
{
    m_optionsSet = true;
    m_cacheSeconds = cacheSeconds;
    m_checkRevocation = checkRevocation != 0;
    if (m_store) m_store->SetOptions(m_cacheSeconds, m_checkRevocation);
    return Status::Ok;
}

// With a directory, the certificate goes to a file and to the store, or to neither. The file comes
// first, since a write may fail for reasons that the store knows nothing of.
StatusCode CPCertificateStore::AddCertificate(ICPCertificate* certificate)
{
    // Without a directory there is no place for a file, and memory is the whole store.
    if (m_directory.empty()) return AddCertificateInMemory(certificate);
    if (!certificate) return Status::WrongParameter;
    const X509Certificate* held = HeldCertificate(certificate);
    if (!m_store || !held) return Status::WrongState;
    return Guarded(Status::TransformationFailed, [&] {
        // The store would keep another certificate of the identity, even one of the same issuer and serial number,
        // and this one's file would stand for it.
        const StoredCertificate* stored = m_store->Stored(*held);
        if (!stored && m_store->IsDuplicate(*held)) return Status::TransformationFailed;
        const std::optional<std::string> fileName = CertificateFileName(*held);
        if (!fileName) return Status::FieldTooLong;
        // The next load would pass over a longer file, and so lose the certificate.
        const SecureBuffer encoding = held->BEREncode();
        if (encoding.size() > StoreFileLength::Certificate) return Status::FieldTooLong;

        // A certificate that has a file is written there again; any other gets a file of its own.
        const bool hasFile = stored && !stored->FileName().empty();
        const std::optional<std::string> path = hasFile ? stored->FileName() : NewPath(*fileName);
        if (!path) return Status::FileCreationFailed;
        const StatusCode written = ReplaceWholeFile(*path, encoding);
        // A certificate that had a file is in the store already, so after the rewrite nothing is
        // left to do.
        if (written != Status::Ok || hasFile) return written;
        // Has a guard of its own: if the store throws, control must still reach the removal of the
        // new file, which the outer guard would skip.
        const bool added = Guarded(false, [&] {
            // Held until now in memory only, as AddCertificateInMemory leaves it; it just gets its
            // path.
            if (stored) return m_store->SetFileName(*held, *path);
            m_store->AddCertificateWithFile(*held, *path);
            // Asks the store afterwards whether it took the certificate, rather than relying on
            // the call above.
            return m_store->Holds(*held);
        });
        // A file left behind would bring back, at the next load, a certificate that this call
        // reported as not added.
        if (!added) Platform::RemoveFile(*path);
        return added ? Status::Ok : Status::TransformationFailed;
    });
}

StatusCode CPCertificateStore::AddCertificateEncoded(const HostBlob* certificate)
{
    return AddDecoded<CPCertificate>(certificate, [&](ICPCertificate* decoded) { return AddCertificate(decoded); });
}

// Like AddCertificate, but a CRL may take over the file of an earlier one, whose bytes must then
// be put back if the store refuses in the end.
StatusCode CPCertificateStore::AddCRL(ICPCRL* crl)
{
    if (m_directory.empty()) return AddCRLInMemory(crl);
    if (!crl) return Status::WrongParameter;
    const X509CRL* held = HeldCRL(crl);
    if (!m_store || !held) return Status::WrongState;
    return Guarded(Status::TransformationFailed, [&] {
        const std::optional<std::string> fileName = CRLFileName(*held);
        if (!fileName) return Status::FieldTooLong;
        // The next load would pass over a longer file, and so lose the CRL's revocations.
        const SecureBuffer encoding = held->BEREncode();
        if (encoding.size() > StoreFileLength::CRL) return Status::FieldTooLong;
        // A CRL that the store refuses must not take the place of the file of the one that it holds.
        const X509StoreStatus check = m_store->CheckCRL(*held);
        if (check != X509StoreStatus::Verified) return RefusalOf(check);

        // The CRL takes the place of the one of its identity, and so of that one's file; any other gets its own.
        const StoredCRL* replaced = m_store->ReplacedBy(*held);
        const bool replacesFile = replaced && !replaced->FileName().empty();
        // A CRL that replaces one held in memory only has no file to take over and gets a new
        // path, as does one that replaces nothing.
        const std::optional<std::string> path = replacesFile ? replaced->FileName() : NewPath(*fileName);
        if (!path) return Status::FileCreationFailed;
        // Must be copied before the file is overwritten and before the store swaps the CRLs:
        // afterwards the earlier encoding may be out of reach.
        const SecureBuffer previous = replacesFile ? replaced->BEREncode() : SecureBuffer();
        const StatusCode written = ReplaceWholeFile(*path, encoding);
        if (written != Status::Ok) return written;
        // A throw becomes UnknownError here, so that the file is still put back below; the host
        // then sees TransformationFailed.
        const X509StoreStatus added =
            Guarded(X509StoreStatus::UnknownError, [&] { return m_store->AddCRL(*held, *path); });
        if (added == X509StoreStatus::Verified) return Status::Ok;
        // The store still holds the earlier CRL.
        if (replacesFile) {
            // A failure to restore is not reported; the host gets the store's refusal, which came
            // first.
            static_cast<void>(ReplaceWholeFile(*path, previous));
        } else {
            Platform::RemoveFile(*path);
        }
        return RefusalOf(added);
    });
}

StatusCode CPCertificateStore::AddCRLEncoded(const HostBlob* crl)
{
    return AddDecoded<CPCRL>(crl, [&](ICPCRL* decoded) { return AddCRL(decoded); });
}

// Also usable while a directory is set. The certificate then has no file, and the next Load drops
// it.
StatusCode CPCertificateStore::AddCertificateInMemory(ICPCertificate* certificate)
{
    if (!m_store) return Status::WrongState;
    if (!certificate) return Status::WrongParameter;
    const X509Certificate* held = HeldCertificate(certificate);
    if (!held) return Status::WrongState;
    return Guarded(Status::TransformationFailed, [&] {
        m_store->AddCertificate(*held);
        // The answer comes from looking for the certificate afterwards.
        return m_store->Holds(*held) ? Status::Ok : Status::TransformationFailed;
    });
}

StatusCode CPCertificateStore::AddCertificateInMemoryEncoded(const HostBlob* certificate)
{
    return AddDecoded<CPCertificate>(certificate,
                                     [&](ICPCertificate* decoded) { return AddCertificateInMemory(decoded); });
}

// Goes to the store without the separate check of AddCRL: with no file to protect, the result of
// adding is enough.
StatusCode CPCertificateStore::AddCRLInMemory(ICPCRL* crl)
{
    if (!m_store) return Status::WrongState;
    if (!crl) return Status::WrongParameter;
    const X509CRL* held = HeldCRL(crl);
    if (!held) return Status::WrongState;
    return Guarded(Status::TransformationFailed, [&] {
        const X509StoreStatus added = m_store->AddCRL(*held);
        return added == X509StoreStatus::Verified ? Status::Ok : RefusalOf(added);
    });
}

StatusCode CPCertificateStore::AddCRLInMemoryEncoded(const HostBlob* crl)
{
    return AddDecoded<CPCRL>(crl, [&](ICPCRL* decoded) { return AddCRLInMemory(decoded); });
}

// An exact match with Issuer asks for issuers; another value of `type` does not. `filter` is on
// for any value but 0.
StatusCode CPCertificateStore::GetCertificatesCount(int32_t filter, int32_t type, uint32_t* count)
{
    if (!m_store) return Status::WrongState;
    if (!count) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        *count = static_cast<uint32_t>(m_store->CertificateCount(filter != 0, type == CertificateTypeId::Issuer));
        return Status::Ok;
    });
}

StatusCode CPCertificateStore::GetCertificate(uint32_t index, int32_t filter, int32_t type, ICPCertificate** out)
{
    if (!m_store) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    // What the store throws, as for an index past the end, becomes null and then EndOfList, so a
    // host can count up from 0 until it gets that code. The pointer belongs to the store and is
    // copied before the call ends.
    const X509Certificate* found = Guarded(static_cast<const X509Certificate*>(nullptr), [&] {
        return &m_store->Certificate(index, filter != 0, type == CertificateTypeId::Issuer);
    });
    if (!found) return Status::EndOfList;
    return HandOutCertificate(*found, *out);
}

StatusCode CPCertificateStore::GetCRL(uint32_t index, ICPCRL** out)
{
    if (!m_store) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    // Ends the list in the same way as GetCertificate.
    const X509CRL* found = Guarded(static_cast<const X509CRL*>(nullptr), [&] { return &m_store->CRL(index); });
    if (!found) return Status::EndOfList;
    return HandOutCRL(*found, *out);
}

StatusCode CPCertificateStore::GetCertificateAt(uint32_t index, ICPCertificate** out)
{
    // With the filter off, the type has no say and the index runs over the whole list.
    return GetCertificate(index, 0, 0, out);
}

// A null issuer matches any issuer, but the serial number must be given. Of several matches the
// host gets the first.
StatusCode CPCertificateStore::FindCertificate(ICPCertificateNames* issuer, const HostBlob* serial,
                                               ICPCertificate** out)
{
    if (!m_store) return Status::WrongState;
    if (!serial || !out) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        const std::optional<X509DN> name = NameOf(issuer);
        if (!name) return Status::WrongParameter;
        const std::vector<const X509Certificate*> found = m_store->FindCertificates(*name, BytesOf(serial));
        return found.empty() ? Status::NotFound : HandOutCertificate(*found.front(), *out);
    });
}

StatusCode CPCertificateStore::FindCertificateBySerialText(ICPCertificateNames* issuer, const char* serial,
                                                           ICPCertificate** out)
{
    // Owns the decoded bytes for the length of the search.
    OwnedBlob bytes;
    IZARN* provider = CurrentProvider();
    // The hex text is converted by the current provider; without a provider, or when the
    // conversion fails, the search does not start.
    if (!provider || !provider->HexToBytes(serial, &bytes)) return Status::OutOfMemory;
    return FindCertificate(issuer, &bytes, out);
}

// Turns the number into the bytes that FindCertificate compares, so 300 looks for 01 2C.
StatusCode CPCertificateStore::FindCertificateBySerialValue(ICPCertificateNames* issuer, uint32_t serial,
                                                            ICPCertificate** out)
{
    OwnedBlob bytes;
    // 0 has no bytes, and no bytes would find any serial number.
    const bool made = Guarded(false, [&] {
        const SecureBuffer number = SerialBytes(serial);
        return !number.empty() && SecureBufferToHostBlob(number, bytes);
    });
    if (!made) return Status::OutOfMemory;
    return FindCertificate(issuer, &bytes, out);
}

// Needs no issuer name; the first match is handed out.
StatusCode CPCertificateStore::FindCertificateByKeyIdentifier(const HostBlob* keyIdentifier, ICPCertificate** out)
{
    if (!m_store) return Status::WrongState;
    if (!keyIdentifier || !out) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        const std::vector<const X509Certificate*> found = m_store->FindCertificatesByKeyID(BytesOf(keyIdentifier));
        return found.empty() ? Status::NotFound : HandOutCertificate(*found.front(), *out);
    });
}

// As in FindCertificate, a null issuer matches any, the other arguments are required and the first
// match wins.
StatusCode CPCertificateStore::FindCRL(ICPCertificateNames* issuer, const HostBlob* keyIdentifier, ICPCRL** out)
{
    if (!m_store) return Status::WrongState;
    if (!keyIdentifier || !out) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        const std::optional<X509DN> name = NameOf(issuer);
        if (!name) return Status::WrongParameter;
        const std::vector<const X509CRL*> found = m_store->FindCRLs(*name, BytesOf(keyIdentifier));
        return found.empty() ? Status::NotFound : HandOutCRL(*found.front(), *out);
    });
}

StatusCode CPCertificateStore::FindCRLByKeyIdentifierText(ICPCertificateNames* issuer, const char* keyIdentifier,
                                                          ICPCRL** out)
{
    OwnedBlob bytes;
    IZARN* provider = CurrentProvider();
    if (!provider || !provider->HexToBytes(keyIdentifier, &bytes)) return Status::OutOfMemory;
    // The checks for an open store and for `out` are made there, after the conversion.
    return FindCRL(issuer, &bytes, out);
}

// The returned status tells whether the question could be answered; the answer itself is the 1 or
// 0 in `verified`.
StatusCode CPCertificateStore::IsCertificateVerified(ICPCertificate* certificate, int32_t* verified)
{
    if (!m_store) return Status::WrongState;
    if (!certificate || !verified) return Status::WrongParameter;
    const X509Certificate* held = HeldCertificate(certificate);
    if (!held) return Status::WrongState;
    return Guarded(Status::TransformationFailed, [&] {
        *verified = m_store->IsCertificateVerified(*held) ? 1 : 0;
        return Status::Ok;
    });
}

// Ok means that the check was made, not that the certificate passed: the verdict is in `status`. A
// null time checks for now, and `reason` may be null.
StatusCode CPCertificateStore::CheckCertificate(ICPCertificate* certificate, const HostTime* time, uint32_t* status,
                                                uint32_t* reason)
{
    if (!m_store) return Status::WrongState;
    if (!certificate || !status) return Status::WrongParameter;
    const X509Certificate* held = HeldCertificate(certificate);
    if (!held) return Status::WrongState;
    return Guarded(Status::TransformationFailed, [&] {
        const std::optional<X509Time> at = TimeOf(time);
        if (!at) return Status::WrongParameter;
        // Preset, so that the host gets a defined reason even when the check does not set one.
        uint32_t revocationReason = CRLReason::Unspecified;
        *status = static_cast<uint32_t>(m_store->VerifyCertificate(*held, *at, revocationReason));
        if (reason) *reason = revocationReason;
        return Status::Ok;
    });
}

StatusCode CPCertificateStore::GetChain(ICPCertificate* certificate, ICPCertificatesList** out)
{
    if (!m_store) return Status::WrongState;
    if (!certificate || !out) return Status::WrongParameter;
    const X509Certificate* held = HeldCertificate(certificate);
    if (!held) return Status::WrongState;
    return Guarded(Status::TransformationFailed, [&] {
        // The pointers in the chain belong to the store and must be used before it changes; the
        // list is filled from them right here.
        const std::vector<const X509Certificate*> chain = m_store->BuildChain(*held);
        // Guarded apart from the rest, so that failing to make the list gives OutOfMemory and not
        // TransformationFailed.
        auto list =
            Guarded(std::unique_ptr<CPCertificatesList>(), [] { return std::make_unique<CPCertificatesList>(); });
        if (!list) return Status::OutOfMemory;
        // The unique_ptr still owns the list here and frees it on failure; `out` is written only
        // once the chain is complete.
        if (!list->AssignChain(chain)) return Status::TransformationFailed;
        *out = list.release();
        return Status::Ok;
    });
}

StatusCode CPCertificateStore::HasValidCRL(ICPCertificateNames* issuer, const HostBlob* keyIdentifier,
                                           const HostTime* time, int32_t* valid)
{
    if (!m_store) return Status::WrongState;
    // Unlike in FindCRL, the issuer must be given, so null cannot stand for any issuer.
    if (!issuer || !keyIdentifier || !valid) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        const std::optional<X509Time> at = TimeOf(time);
        const std::optional<X509DN> name = NameOf(issuer);
        if (!at || !name) return Status::WrongParameter;
        *valid = m_store->HasValidCRL(*name, BytesOf(keyIdentifier), *at) ? 1 : 0;
        return Status::Ok;
    });
}

// Takes the certificate out of the store first, and then removes the files in the folder that hold
// the same encoding.
StatusCode CPCertificateStore::RemoveCertificate(ICPCertificate* certificate)
{
    if (!m_store) return Status::WrongState;
    if (!certificate) return Status::WrongParameter;
    const X509Certificate* held = HeldCertificate(certificate);
    if (!held) return Status::WrongState;
    return Guarded(Status::TransformationFailed, [&] {
        const SecureBuffer removed = m_store->RemoveCertificate(*held);
        // Nothing removed counts as success, and a store without a directory has no files to look
        // through.
        if (removed.empty() || m_directory.empty()) return Status::Ok;
        // Other files of the folder may hold it too, and the next load would bring it back.
        StatusCode status = Status::Ok;
        for (const std::string_view extension : CertificateExtensions) {
            // Files are compared by what they decode to, not by name or raw bytes. The length
            // limit is that of loading, so a longer file, which Load would pass over anyway, does
            // not matter.
            const StatusCode swept =
                RemoveFilesHolding(m_directory, extension, StoreFileLength::Certificate,
                                   [&](ByteSpan bytes) { return X509Certificate(bytes).BEREncode() == removed; });
            // A failure with one extension does not stop the other; the host gets the last
            // failure.
            if (swept != Status::Ok) status = swept;
        }
        return status;
    });
}

StatusCode CPCertificateStore::RemoveCRL(ICPCRL* crl)
{
    if (!m_store) return Status::WrongState;
    if (!crl) return Status::WrongParameter;
    const X509CRL* held = HeldCRL(crl);
    if (!held) return Status::WrongState;
    return Guarded(Status::TransformationFailed, [&] {
        // The host gets Ok unless the store throws; whether a CRL was found is not reported.
        m_store->RemoveCRL(*held, true);
        return Status::Ok;
    });
}
