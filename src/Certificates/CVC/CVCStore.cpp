/*
 * Keeps card-verifiable certificates in a list and verifies a given one by walking from issuer to
 * issuer up to a stored self-signed CVCA. AddCertificateWithFile lets in one entry for a holder
 * reference, and the walks address entries by their index, so the list must not change while a
 * chain is in use. VerifyCertificate first builds the chain from references and roles, then checks
 * dates and signatures along it, and on success marks the entries as verified.
 * IsCertificateVerified answers from those marks alone, and removing a certificate clears them.
 */
#include "Certificates/CVC/CVCStore.h"

#include "Certificates/CVC/CVCPublicKey.h"
#include "Common/Runtime/Clock.h"
#include "Platform/Files.h"

#include <algorithm>
#include <memory>

namespace ZARNBase {

namespace {

// A document verifier, which stands between these two, needs no constant: a role that equals
// neither is treated as one.
constexpr uint8_t CVCA = 0xC0;
constexpr uint8_t InspectionSystem = 0x00;

/// Whether a certificate of the issuer's role may have signed the subject's (BSI TR-03110-3, 2.2): a terminal signs
/// nothing, and a certificate of the CVCA role is signed by a CVCA, its own key or its predecessor's.
bool MayIssue(const CVCCertificate& issuer, const CVCCertificate& subject)
{
    if (issuer.Role() == InspectionSystem) return false;
    return subject.Role() != CVCA || issuer.Role() == CVCA;
}

/// -1 not yet valid, 1 expired, 0 valid.
int CheckValidity(const CVCCertificate& certificate, int64_t time)
{
    // Both ends are inclusive: a time equal to the effective or the expiration time counts as
    // valid.
    if (certificate.EffectiveDate().ToTime() > time) return -1;
    if (certificate.ExpirationDate().ToTime() < time) return 1;
    return 0;
}

/// One link: the certificate at the time, under its issuer's key in the scheme of the issuer's certificate.
CVCStoreStatus CheckCertificate(const CVCCertificate& certificate, const CVCCertificate& issuer,
                                const PublicKey& issuerKey, int64_t time)
{
    // Dates come before the signature, so an expired certificate with a bad signature is reported
    // as Expired.
    if (const int validity = CheckValidity(certificate, time)) {
        return validity < 0 ? CVCStoreStatus::NotYetValid : CVCStoreStatus::Expired;
    }
    return certificate.CheckSignatureUnder(issuerKey, issuer.SignatureAlgorithm().oid, certificate.Signature())
               ? CVCStoreStatus::Verified
               : CVCStoreStatus::BadSignature;
}

/// The keys of a chain, each read with the domain of the key above it, from the root down as far as asked.
class ChainKeys {
public:
    explicit ChainKeys(std::vector<const CVCCertificate*> chain) : m_chain(std::move(chain)), m_keys(m_chain.size()) {}

    // The index must be below the chain's length. For a chain of three, At(0) decodes key 2 with
    // no inherited domain, key 1 with that of key 2 and key 0 with that of key 1; a later At(1)
    // decodes nothing.
    const PublicKey& At(size_t index)
    {
        for (size_t k = m_chain.size(); k-- > index;) {
            if (m_keys[k]) continue;
            // The chain runs from the nearest issuer to the root, so the key above is at k + 1,
            // and going downwards has already filled it.
            const ECParameters* inherited = k + 1 < m_chain.size() ? DomainOfKey(*m_keys[k + 1]) : nullptr;
            m_keys[k] = DecodeCVCPublicKey(m_chain[k]->PublicKeyContents(), inherited);
        }
        return *m_keys[index];
    }

private:
    // Must stay declared before m_keys, whose initializer reads the size of this member.
    std::vector<const CVCCertificate*> m_chain;
    std::vector<std::unique_ptr<PublicKey>> m_keys;
};

} // namespace

bool CVCStore::StoredCertificate::IsChecked(uint32_t cacheSeconds)
{
    if (!statusKnown) return false;
    // These two results can change as time passes, so they age; any other stands until it is
    // cleared.
    if (status != CVCStoreStatus::Verified && status != CVCStoreStatus::NotYetValid) return true;
    // With a check at 1000 and 60 seconds of cache, the result still holds at 1060 and is dropped
    // at 1061.
    if (SystemTimeSeconds() > checkTime + cacheSeconds) {
        statusKnown = false;
        return false;
    }
    return true;
}

void CVCStore::AddCertificateWithFile(const CVCCertificate& certificate, std::string_view fileName)
{
    // The first certificate under a reference wins: a later one is ignored without an error, even
    // if its contents differ, and its file name is not recorded.
    if (FindCertificateIndex(certificate.HolderReference()) >= 0) return;
    m_entries.push_back({certificate, certificate.BEREncode(), std::string(fileName)});
}

SecureBuffer CVCStore::RemoveCertificate(const CVCCertificate& certificate)
{
    // The match is by holder reference, and the octets returned are those of the stored entry; an
    // empty buffer means that none was found.
    const int index = FindCertificateIndex(certificate.HolderReference());
    if (index < 0) return {};
    const auto entry = m_entries.begin() + index;
    if (!entry->fileName.empty()) Platform::RemoveFile(entry->fileName);
    // Moved out before the erase, which destroys the entry and invalidates the iterator.
    SecureBuffer encoding = std::move(entry->encoding);
    m_entries.erase(entry);
    ForgetVerifications();
    return encoding;
}

void CVCStore::ForgetVerifications()
{
    // A verification rests on the certificates of its chain, of which one may be gone. An added one changes no chain,
    // as the first certificate of a holder reference stays.
    for (StoredCertificate& entry : m_entries) entry.statusKnown = false;
}

const std::string* CVCStore::FileNameOf(const CVCCertificate& certificate) const
{
    // Null means not stored, while an entry without a file gives an empty name. The pointer leads
    // into the entry and is good only until the list changes.
    const int index = FindEncodingIndex(certificate);
    return index < 0 ? nullptr : &m_entries[static_cast<size_t>(index)].fileName;
}

bool CVCStore::SetFileName(const CVCCertificate& certificate, std::string_view fileName)
{
    const int index = FindEncodingIndex(certificate);
    if (index < 0) return false;
    // Only the record changes; no file is renamed or written.
    m_entries[static_cast<size_t>(index)].fileName = fileName;
    return true;
}

std::vector<std::string> CVCStore::FileNames() const
{
    std::vector<std::string> names;
    for (const StoredCertificate& entry : m_entries) {
        // Entries without a file are left out, so positions in the result need not match indices
        // in the store.
        if (!entry.fileName.empty()) names.push_back(entry.fileName);
    }
    return names;
}

uint32_t CVCStore::CertificateCount(bool filterByRole, uint32_t role) const
{
    if (!filterByRole) return static_cast<uint32_t>(m_entries.size());
    return static_cast<uint32_t>(std::ranges::count_if(
        m_entries, [role](const StoredCertificate& entry) { return entry.certificate.Role() == role; }));
}

CVCCertificate CVCStore::Certificate(uint32_t index, bool filterByRole, uint32_t role) const
{
    uint32_t seen = 0;
    for (const StoredCertificate& entry : m_entries) {
        if (filterByRole && entry.certificate.Role() != role) continue;
        // Only entries that pass the filter are counted: with roles C0, 00, C0 and a filter for
        // C0, index 1 gives the third entry.
        if (seen++ == index) return entry.certificate;
    }
    throw std::out_of_range("CVC store - index out of range");
}

std::vector<CVCCertificate> CVCStore::FindCertificates(const CVCHolderReference& reference) const
{
    const int index = FindCertificateIndex(reference);
    if (index < 0) return {};
    return {m_entries[static_cast<size_t>(index)].certificate};
}

bool CVCStore::IsCertificateVerified(const CVCCertificate& certificate)
{
    const int index = FindEncodingIndex(certificate);
    if (index < 0) return false;
    StoredCertificate& entry = m_entries[static_cast<size_t>(index)];
    // No check is run here, so false can also mean that none has been made or that its result has
    // aged. IsChecked comes first because it may clear the status.
    return entry.IsChecked(m_cacheSeconds) && entry.status == CVCStoreStatus::Verified;
}

CVCStoreStatus CVCStore::VerifyCertificate(const CVCCertificate& certificate, int64_t time)
{
    // A root is trusted because it is stored; one that merely signs itself proves nothing.
    if (certificate.IsSelfIssued() && FindEncodingIndex(certificate) < 0) return CVCStoreStatus::IssuerNotFound;

    std::vector<size_t> chain;
    if (const CVCStoreStatus status = BuildChainIndices(certificate, chain); status != CVCStoreStatus::Verified) {
        return status;
    }
    // A successful walk has put at least one issuer in the chain, so the first and last elements
    // used below exist. The pointers lead into m_entries, which stays unchanged throughout.
    std::vector<const CVCCertificate*> issuers;
    issuers.reserve(chain.size());
    for (const size_t index : chain) issuers.push_back(&m_entries[index].certificate);
    ChainKeys keys(issuers);

    // Asking for key 0 decodes the keys of the whole chain, and a failure in that leaves as an
    // exception, not as a status.
    if (const CVCStoreStatus status = CheckCertificate(certificate, *issuers[0], keys.At(0), time);
        status != CVCStoreStatus::Verified) {
        return status;
    }
    // Only the certificate itself is checked at the caller's time; each issuer is checked at the
    // effective date of the certificate below it. An issuer valid from day 10 to 60 still passes
    // on day 80 for a certificate effective on day 50.
    int64_t issuedAt = certificate.EffectiveDate().ToTime();
    // Stops before the root, which has no issuer above it; with a single issuer the loop does not
    // run.
    for (size_t k = 0; k + 1 < issuers.size(); ++k) {
        if (const CVCStoreStatus status = CheckCertificate(*issuers[k], *issuers[k + 1], keys.At(k + 1), issuedAt);
            status != CVCStoreStatus::Verified) {
            return status;
        }
        issuedAt = issuers[k]->EffectiveDate().ToTime();
    }
    // The root is checked under its own key, at the effective date of what it issued.
    if (const CVCStoreStatus status =
            CheckCertificate(*issuers.back(), *issuers.back(), keys.At(issuers.size() - 1), issuedAt);
        status != CVCStoreStatus::Verified) {
        return status;
    }

    const int64_t now = SystemTimeSeconds();
    // The time recorded is the clock's and not the caller's, because IsChecked measures the age of
    // a result against the clock.
    const auto mark = [now](StoredCertificate& entry) {
        entry.status = CVCStoreStatus::Verified;
        entry.checkTime = now;
        entry.statusKnown = true;
    };
    for (const size_t index : chain) mark(m_entries[index]);
    // The certificate need not be stored to be verified; if it is, it gets the mark as well.
    if (const int index = FindEncodingIndex(certificate); index >= 0) mark(m_entries[static_cast<size_t>(index)]);
    return CVCStoreStatus::Verified;
}

std::vector<CVCCertificate> CVCStore::BuildChain(const CVCCertificate& certificate) const
{
    std::vector<size_t> chain;
    // Verified means here only that the references and roles lead to a root; no date or signature
    // has been looked at. The result starts with the issuer and ends with the root.
    if (BuildChainIndices(certificate, chain) != CVCStoreStatus::Verified) {
        throw InvalidState("CVC store - can't construct chain");
    }
    return CopiesOf(chain);
}

std::vector<CVCCertificate> CVCStore::BuildAuthorityChain(const CVCCertificate& authority, int64_t time) const
{
    std::vector<size_t> chain;
    // This chain runs the other way, from a certificate issued by the authority down to an
    // inspection system, and does not start with the authority itself.
    if (BuildAuthorityChainIndices(authority, time, chain) != CVCStoreStatus::Verified) {
        throw InvalidState("CVC store - can't construct chain of authority");
    }
    return CopiesOf(chain);
}

std::vector<CVCCertificate> CVCStore::CopiesOf(const std::vector<size_t>& indices) const
{
    std::vector<CVCCertificate> certificates;
    certificates.reserve(indices.size());
    for (const size_t index : indices) certificates.push_back(m_entries[index].certificate);
    return certificates;
}

int CVCStore::FindCertificateIndex(const CVCString& reference) const
{
    // Comparing plain values lets an authority reference be looked up among the holder references,
    // which is how an issuer is found.
    const auto found = std::ranges::find_if(m_entries, [&](const StoredCertificate& entry) {
        return entry.certificate.HolderReference().Value() == reference.Value();
    });
    return found == m_entries.end() ? -1 : static_cast<int>(found - m_entries.begin());
}

int CVCStore::FindEncodingIndex(const CVCCertificate& certificate) const
{
    // The whole encoding is compared, so a certificate that merely bears a stored one's reference
    // is not taken for it. VerifyCertificate relies on this for roots.
    const SecureBuffer encoding = certificate.BEREncode();
    const auto found =
        std::ranges::find_if(m_entries, [&](const StoredCertificate& entry) { return entry.encoding == encoding; });
    return found == m_entries.end() ? -1 : static_cast<int>(found - m_entries.begin());
}

int CVCStore::FindSubjectIndexValidAt(const CVCCertificate& authority, int64_t time) const
{
    const std::string reference = authority.HolderReference().Value();
    // Self-issued entries are skipped, since a root would otherwise turn up as its own subject.
    // Among several matches the one added first is taken.
    const auto found = std::ranges::find_if(m_entries, [&](const StoredCertificate& entry) {
        return !entry.certificate.IsSelfIssued() && entry.certificate.AuthorityReference().Value() == reference &&
               MayIssue(authority, entry.certificate) && CheckValidity(entry.certificate, time) == 0;
    });
    return found == m_entries.end() ? -1 : static_cast<int>(found - m_entries.begin());
}

// Both walks refuse an entry that they have met already, so that references which run in a circle end.

CVCStoreStatus CVCStore::BuildChainIndices(const CVCCertificate& certificate, std::vector<size_t>& chain) const
{
    // For an inspection system under a document verifier under a CVCA, the first round adds the
    // verifier and the second the CVCA, which is self-issued and ends the walk. On failure the
    // chain keeps what was gathered so far, and the callers discard it.
    const CVCCertificate* subject = &certificate;
    int index = FindCertificateIndex(certificate.AuthorityReference());
    while (true) {
        if (index < 0 || std::ranges::find(chain, static_cast<size_t>(index)) != chain.end()) {
            return CVCStoreStatus::IssuerNotFound;
        }
        chain.push_back(static_cast<size_t>(index));
        const CVCCertificate& issuer = m_entries[static_cast<size_t>(index)].certificate;
        if (!MayIssue(issuer, *subject)) return CVCStoreStatus::WrongRole;
        // Only a CVCA is a trust anchor.
        if (issuer.IsSelfIssued()) return issuer.Role() == CVCA ? CVCStoreStatus::Verified : CVCStoreStatus::WrongRole;
        subject = &issuer;
        index = FindCertificateIndex(issuer.AuthorityReference());
    }
}

CVCStoreStatus CVCStore::BuildAuthorityChainIndices(const CVCCertificate& authority, int64_t time,
                                                    std::vector<size_t>& chain) const
{
    // An inspection system issues nothing, so there is no chain below it to look for.
    if (authority.Role() == InspectionSystem) return CVCStoreStatus::WrongRole;
    int index = FindSubjectIndexValidAt(authority, time);
    while (true) {
        if (index < 0 || std::ranges::find(chain, static_cast<size_t>(index)) != chain.end()) {
            return CVCStoreStatus::IssuerNotFound;
        }
        chain.push_back(static_cast<size_t>(index));
        const CVCCertificate& subject = m_entries[static_cast<size_t>(index)].certificate;
        // The walk succeeds only at an inspection system: from a CVCA it typically gathers a
        // document verifier and then the terminal's certificate.
        if (subject.Role() == InspectionSystem) return CVCStoreStatus::Verified;
        index = FindSubjectIndexValidAt(subject, time);
    }
}

} // namespace ZARNBase
