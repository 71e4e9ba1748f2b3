/*
 * Keeps CV certificates in a ZARNBase::CVCStore and, when a folder is set, in .cvcert files there
 * as well. Open sets the folder and Load builds a new store from its files; lookups, additions and
 * removal work on that store and answer WrongState without one. AddCertificate writes the file
 * before the store learns of it, and RemoveCertificate takes the certificate out of the store
 * before it deletes files. Certificates come in through Held and go out through HandOutEntity, and
 * Guarded turns exceptions into the status named in its first argument.
 */
#include "Documents/CVC/CVCertificateStore.h"

#include "Common/Runtime/Clock.h"
#include "Documents/CVC/CVCertificate.h"
#include "Documents/CVC/CVCertificatesList.h"
#include "Platform/Folders.h"
#include "Provider/HostTimes.h"
#include "Provider/WholeFiles.h"

using ZARNBase::CVCCertificate;

namespace {

constexpr std::string_view CertificateExtension = ".cvcert";

/// Whether the store holds this certificate, not only another one of its holder reference, which it would keep.
bool Holds(const ZARNBase::CVCStore& store, const CVCCertificate& certificate)
{
    // The lookup goes by holder reference, which two different certificates can share, so the
    // encodings decide.
    const std::vector<CVCCertificate> stored = store.FindCertificates(certificate.HolderReference());
    return !stored.empty() && stored.front().BEREncode() == certificate.BEREncode();
}

/// Seconds of the host's time, or of now for null.
std::optional<int64_t> SecondsAt(const HostTime* time)
{
    // A host time that cannot be converted gives nothing, which the callers report as
    // WrongParameter. The explicit optional gives both branches the same type.
    return time ? HostTimeToSeconds(*time) : std::optional<int64_t>(ZARNBase::SystemTimeSeconds());
}

} // namespace

StatusCode CVCertificateStore::Open(const char* folder)
{
    // An empty string is accepted, unlike null: Load then reads no files and the store lives in
    // memory alone.
    if (!folder) return Status::WrongParameter;
    m_folder = folder;
    return Load();
}

StatusCode CVCertificateStore::Close()
{
    // The folder is kept, so a later Load opens the same one again.
    m_store.reset();
    return Status::Ok;
}

StatusCode CVCertificateStore::Load()
{
    // Dropped first and set again only at the end, so a load that fails leaves the store unloaded
    // rather than half filled. Certificates that were added in memory alone are lost here.
    m_store.reset();
    return Guarded(Status::OutOfMemory, [&] {
        auto store = std::make_unique<ZARNBase::CVCStore>(m_cacheSeconds);
        if (!m_folder.empty()) {
            // A folder that cannot be listed counts as an empty one, and the load still succeeds.
            for (const std::string& name :
                 Platform::ListFiles(m_folder, CertificateExtension).value_or(std::vector<std::string>{})) {
                const std::string path = m_folder + '\\' + name;
                OwnedBlob contents;
                // A file that cannot be read within the length limit is passed over, so that it
                // does not keep the others from loading.
                if (ReadWholeFile(path, contents, Platform::FileMode::Read, StoreFileLength::CVCertificate) !=
                    Status::Ok)
                    continue;
                // Caught for each file, since an exception that reached the outer Guarded would
                // end the whole load.
                try {
                    store->AddCertificateWithFile(CVCCertificate(BytesOf(&contents)), path);
                } catch (const std::exception&) {
                    // A file that does not decode is not a certificate of the store.
                }
            }
        }
        m_store = std::move(store);
        return Status::Ok;
    });
}

StatusCode CVCertificateStore::SetOptions(uint32_t cacheSeconds)
{
    // Remembered for the stores that later loads create, and passed on at once to the one in use.
    m_cacheSeconds = cacheSeconds;
    if (m_store) m_store->SetCacheSeconds(cacheSeconds);
    return Status::Ok;
}

StatusCode CVCertificateStore::AddCertificate(ICVCertificate* certificate)
{
    if (!m_store) return Status::WrongState;
    // Without a folder there is nowhere to write, so the certificate goes to memory alone.
    if (m_folder.empty()) return AddCertificateInMemory(certificate);
    if (!certificate) return Status::WrongParameter;
    const CVCCertificate* held = Held<CVCCertificate>(certificate);
    if (!held) return Status::WrongState;

    return Guarded(Status::TransformationFailed, [&] {
        // The file of a certificate that the store holds must not come to hold another one.
        const std::string* ownFile = m_store->FileNameOf(*held);
        if (!ownFile && !m_store->FindCertificates(held->HolderReference()).empty()) {
            return Status::TransformationFailed;
        }
        const std::string name = CVCFileName(*held);
        if (name.empty()) return Status::TransformationFailed;

        // A certificate that has a file is written there again; any other gets a file of its own.
        const bool hasFile = ownFile && !ownFile->empty();
        const std::optional<std::string> path = hasFile ? *ownFile : FreePath(m_folder, name, m_store->FileNames());
        if (!path) return Status::FileCreationFailed;
        // Written before the store changes, so a failed write leaves the store as it was. For a
        // certificate that already had a file this is the whole job.
        const StatusCode written = ReplaceWholeFile(*path, held->BEREncode());
        if (written != Status::Ok || hasFile) return written;
        // Has a Guarded of its own so that an exception gives false and the new file is still
        // removed below. Left to the outer one, it would skip that step, and the next Load would
        // bring in a certificate whose addition was reported as failed.
        const bool added = Guarded(false, [&] {
            // Already held in memory: a second addition is not needed, only the path is recorded.
            if (ownFile) return m_store->SetFileName(*held, *path);
            m_store->AddCertificateWithFile(*held, *path);
            return Holds(*m_store, *held);
        });
        if (!added) Platform::RemoveFile(*path);
        return added ? Status::Ok : Status::TransformationFailed;
    });
}

StatusCode CVCertificateStore::AddCertificateEncoded(const HostBlob* der)
{
    CVCertificate certificate;
    // The status is tested as a truth value, which relies on Status::Ok being zero.
    if (const StatusCode status = certificate.Decode(der)) return status;
    return AddCertificate(&certificate);
}

StatusCode CVCertificateStore::AddCertificateInMemory(ICVCertificate* certificate)
{
    if (!m_store) return Status::WrongState;
    const CVCCertificate* held = Held<CVCCertificate>(certificate);
    if (!held) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        // No file is written even when a folder is set, so the next Load forgets the certificate
        // unless a file there holds it too.
        m_store->AddCertificate(*held);
        return Holds(*m_store, *held) ? Status::Ok : Status::TransformationFailed;
    });
}

StatusCode CVCertificateStore::AddCertificateInMemoryEncoded(const HostBlob* der)
{
    CVCertificate certificate;
    if (const StatusCode status = certificate.Decode(der)) return status;
    return AddCertificateInMemory(&certificate);
}

StatusCode CVCertificateStore::GetCertificatesCount(HostBool filterByRole, uint32_t role, uint32_t* count)
{
    if (!m_store) return Status::WrongState;
    if (!count) return Status::WrongParameter;
    *count = m_store->CertificateCount(filterByRole != 0, role);
    return Status::Ok;
}

StatusCode CVCertificateStore::GetCertificate(uint32_t index, HostBool filterByRole, uint32_t role,
                                              ICVCertificate** out)
{
    if (!m_store) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    // Whatever is thrown while the certificate is fetched comes back as EndOfList, the status that
    // ends a caller's loop over the indexes.
    return Guarded(Status::EndOfList, [&] {
        return HandOutEntity<CVCertificate>(*out, m_store->Certificate(index, filterByRole != 0, role));
    });
}

StatusCode CVCertificateStore::GetCertificateAt(uint32_t index, ICVCertificate** out)
{
    return GetCertificate(index, 0, 0, out);
}

StatusCode CVCertificateStore::FindCertificate(const char* holderReference, ICVCertificate** out)
{
    if (!m_store) return Status::WrongState;
    if (!holderReference || !out) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        // The reference is built inside the guard, so one that throws gives TransformationFailed,
        // while a well-formed one without a match gives NotFound.
        const std::vector<CVCCertificate> found =
            m_store->FindCertificates(ZARNBase::CVCHolderReference(holderReference));
        return found.empty() ? Status::NotFound : HandOutEntity<CVCertificate>(*out, found.front());
    });
}

StatusCode CVCertificateStore::IsCertificateVerified(ICVCertificate* certificate, HostBool* verified)
{
    if (!m_store) return Status::WrongState;
    const CVCCertificate* held = Held<CVCCertificate>(certificate);
    if (!held || !verified) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        *verified = m_store->IsCertificateVerified(*held) ? 1 : 0;
        return Status::Ok;
    });
}

StatusCode CVCertificateStore::CheckCertificate(ICVCertificate* certificate, const HostTime* time, uint32_t* status)
{
    if (!m_store) return Status::WrongState;
    const CVCCertificate* held = Held<CVCCertificate>(certificate);
    const std::optional<int64_t> seconds = SecondsAt(time);
    if (!held || !status || !seconds) return Status::WrongParameter;
    // Two results: the return value tells whether the check could run, and *status what it found.
    // A caller has to look at both.
    return Guarded(Status::TransformationFailed, [&] {
        *status = static_cast<uint32_t>(m_store->VerifyCertificate(*held, *seconds));
        return Status::Ok;
    });
}

StatusCode CVCertificateStore::GetChain(ICVCertificate* certificate, ICVCertificatesList** out)
{
    if (!m_store) return Status::WrongState;
    const CVCCertificate* held = Held<CVCCertificate>(certificate);
    if (!held || !out) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        std::vector<CVCCertificate> chain = m_store->BuildChain(*held);
        // BuildChain leaves out the certificate itself, so it is put in front. With an empty chain
        // the list still has one entry, the certificate.
        chain.insert(chain.begin(), *held);
        return HandOutEntity<CVCertificatesList>(*out, chain);
    });
}

StatusCode CVCertificateStore::GetAuthorityChain(ICVCertificate* authority, const HostTime* time,
                                                 ICVCertificatesList** out)
{
    if (!m_store) return Status::WrongState;
    const CVCCertificate* held = Held<CVCCertificate>(authority);
    const std::optional<int64_t> seconds = SecondsAt(time);
    if (!held || !out || !seconds) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        // Unlike GetChain, the list is handed out just as the store builds it for the given time.
        return HandOutEntity<CVCertificatesList>(*out, m_store->BuildAuthorityChain(*held, *seconds));
    });
}

StatusCode CVCertificateStore::GetRootCertificate(ICVCertificate* certificate, ICVCertificate** out)
{
    if (!m_store) return Status::WrongState;
    const CVCCertificate* held = Held<CVCCertificate>(certificate);
    if (!held || !out) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        const std::vector<CVCCertificate> chain = m_store->BuildChain(*held);
        // The root is the far end of the chain. An empty chain gives NotFound here, although
        // GetChain succeeds for it.
        return chain.empty() ? Status::NotFound : HandOutEntity<CVCertificate>(*out, chain.back());
    });
}

StatusCode CVCertificateStore::RemoveCertificate(ICVCertificate* certificate)
{
    if (!m_store) return Status::WrongState;
    const CVCCertificate* held = Held<CVCCertificate>(certificate);
    if (!held) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        const ZARNBase::SecureBuffer removed = m_store->RemoveCertificate(*held);
        // An empty encoding means that the store did not hold the certificate, which counts as
        // success, and no file is touched then.
        if (removed.empty() || m_folder.empty()) return Status::Ok;
        // Other files of the folder may hold it too, and the next load would bring it back.
        return RemoveFilesHolding(
            m_folder, CertificateExtension, StoreFileLength::CVCertificate,
            [&](ZARNBase::ByteSpan bytes) { return CVCCertificate(bytes).BEREncode() == removed; });
    });
}
