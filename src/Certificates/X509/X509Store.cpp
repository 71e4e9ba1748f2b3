#include "Certificates/X509/X509Store.h"

#include "Common/Runtime/Clock.h"
#include "Platform/Files.h"

#include <algorithm>

namespace ZARNBase {

namespace {

constexpr const char* IndexOutOfRange = "X.509 store - index out of range";

std::string_view KeyOf(ByteSpan keyID)
{
    return AsText(keyID);
}

bool Equal(ByteSpan a, ByteSpan b)
{
    return std::ranges::equal(a, b);
}

/// Whether a root takes the place of a stored certificate of its identity: of one that is no root, such as the link
/// certificate by which the CA's previous key vouches for the same key.
bool TakesPlaceOf(const X509Certificate& root, const X509Certificate& stored)
{
    const SecureBuffer keyID = root.SubjectKeyID();
    return !keyID.empty() && root.IsRoot() && !stored.IsRoot() && Equal(stored.SubjectKeyID(), keyID);
}

/// Whether the certificate names the purpose among its extended key usages, or names none, which allows all.
bool AllowsPurpose(const X509Certificate& certificate, std::string_view purpose)
{
    const std::vector<std::string> purposes = certificate.ExtendedKeyUsage();
    return purposes.empty() || std::ranges::find(purposes, purpose) != purposes.end();
}

X509StoreStatus CheckUsage(const X509Certificate& certificate, uint32_t usage)
{
    if (usage & X509Usage::CRLSigning) {
        const KeyUsageBits bits = certificate.KeyUsageConstraints();
        if (bits != KeyUsageBit::NoConstraints && !(bits & KeyUsageBit::CRLSign)) return X509StoreStatus::IssuerNotCA;
    }
    if ((usage & X509Usage::ServerAuthentication) && !AllowsPurpose(certificate, "PKIX.ServerAuth")) {
        return X509StoreStatus::InvalidUsage;
    }
    if ((usage & X509Usage::ClientAuthentication) && !AllowsPurpose(certificate, "PKIX.ClientAuth")) {
        return X509StoreStatus::InvalidUsage;
    }
    return X509StoreStatus::Verified;
}

} // namespace

X509Store::X509Store(uint32_t timeSlack, uint32_t cacheTime) : m_timeSlack(timeSlack), m_cacheTime(cacheTime) {}

void X509Store::SetOptions(uint32_t cacheTime, bool checkRevocation)
{
    m_cacheTime = cacheTime;
    m_checkRevocation = checkRevocation;
    ++m_state;
}

std::vector<StoredCertificate*> X509Store::FindByIdentity(const X509DN& subject, ByteSpan keyID) const
{
    std::vector<StoredCertificate*> found;
    const auto named = m_bySubject.find(subject);
    if (named == m_bySubject.end()) return found;
    const ByKeyID& byKeyID = named->second;

    std::vector<const Indexed*> matching;
    const auto take = [&](auto first, auto last) {
        const size_t from = matching.size();
        for (; first != last; ++first) matching.push_back(&first->second);
        std::sort(matching.begin() + static_cast<ptrdiff_t>(from), matching.end(),
                  [](const Indexed* a, const Indexed* b) { return a->order < b->order; });
    };
    if (keyID.empty()) {
        take(byKeyID.begin(), byKeyID.end());
    } else {
        // A certificate without a key identifier matches any.
        const auto same = byKeyID.equal_range(KeyOf(keyID));
        take(same.first, same.second);
        const auto without = byKeyID.equal_range(std::string_view());
        take(without.first, without.second);
    }
    for (const Indexed* indexed : matching) found.push_back(indexed->certificate);
    return found;
}

StoredCertificate* X509Store::FindSameIdentity(const X509Certificate& certificate) const
{
    const std::vector<StoredCertificate*> same = FindByIdentity(certificate.SubjectDN(), certificate.SubjectKeyID());
    return same.empty() ? nullptr : same.front();
}

StoredCertificate* X509Store::FindSameEncoding(const X509Certificate& certificate) const
{
    for (StoredCertificate* stored : FindByIdentity(certificate.SubjectDN(), certificate.SubjectKeyID())) {
        if (*stored == certificate) return stored;
    }
    return nullptr;
}

std::vector<StoredCertificate*> X509Store::FindIssuers(const X509Certificate& certificate) const
{
    // A root names its own key, or none; a link certificate names the older key of the same CA (ICAO Doc 9303-12),
    // so that the authority key identifier is the one to follow wherever there is one.
    const SecureBuffer authorityKeyID = certificate.AuthorityKeyID();
    if (!certificate.IsCA()) return FindByIdentity(certificate.IssuerDN(), authorityKeyID);
    if (authorityKeyID.empty()) return FindByIdentity(certificate.IssuerDN(), certificate.SubjectKeyID());
    std::vector<StoredCertificate*> named = FindByIdentity(certificate.IssuerDN(), authorityKeyID);
    if (!named.empty()) return named;

    // Some link certificates give the CA's new name as their issuer's, where the old key's certificate has the old.
    std::vector<StoredCertificate*> byKeyID;
    for (const auto& stored : m_certificates) {
        if (Equal(stored->SubjectKeyID(), authorityKeyID)) byKeyID.push_back(stored.get());
    }
    return byKeyID;
}

StoredCertificate* X509Store::FindIssuer(const X509Certificate& certificate, StoredCertificate* stored) const
{
    const std::vector<StoredCertificate*> candidates = FindIssuers(certificate);
    if (candidates.size() <= 1) return candidates.empty() ? nullptr : candidates.front();

    // Several certificates of the issuer's name and key, such as a root and its renewal for the same key. A stored
    // root is its own issuer; otherwise the first that has signed the certificate and was valid, and not revoked, when
    // the certificate began, which is when the chain model checks it.
    for (StoredCertificate* candidate : candidates) {
        if (*candidate == certificate) return candidate;
    }
    const int64_t issued = certificate.StartTime().ToTime();
    for (StoredCertificate* candidate : candidates) {
        if (CheckValidity(candidate->StartTime(), candidate->EndTime(), issued) != X509StoreStatus::Verified) continue;
        const X509StoreStatus signature =
            stored ? candidate->CheckSignatureOf(*stored)
                   : candidate->CheckSignatureOf(static_cast<const X509Object&>(certificate));
        uint32_t reason = 0;
        if (signature == X509StoreStatus::Verified && !IsRevoked(*candidate, issued, reason)) return candidate;
    }
    return candidates.front();
}

bool X509Store::IsDuplicate(const X509Certificate& certificate) const
{
    const std::vector<StoredCertificate*> same = FindByIdentity(certificate.SubjectDN(), certificate.SubjectKeyID());
    if (same.empty()) return false;
    if (std::ranges::any_of(same, [&](const StoredCertificate* stored) { return *stored == certificate; })) return true;
    // Roots of one identity differ in their periods of validity, say, and each is trusted.
    return !std::ranges::all_of(same, [&](const StoredCertificate* stored) {
        return certificate.IsRoot() && (stored->IsRoot() || TakesPlaceOf(certificate, *stored));
    });
}

bool X509Store::AddCertificateWithFile(const X509Certificate& certificate, std::string_view fileName)
{
    if (IsDuplicate(certificate)) return false;
    const std::vector<StoredCertificate*> same = FindByIdentity(certificate.SubjectDN(), certificate.SubjectKeyID());
    const auto link = std::ranges::find_if(same, [](const StoredCertificate* stored) { return !stored->IsRoot(); });
    StoredCertificate* replaced = link == same.end() ? nullptr : *link;

    auto entry = std::make_unique<StoredCertificate>(certificate, fileName);
    const SecureBuffer keyID = entry->SubjectKeyID();
    ByKeyID& byKeyID = m_bySubject[entry->SubjectDN()];
    if (!replaced) {
        StoredCertificate* stored = entry.get();
        m_certificates.push_back(std::move(entry));
        try {
            byKeyID.emplace(KeyOf(keyID), Indexed{m_added++, stored});
        } catch (...) {
            m_certificates.pop_back();
            throw;
        }
        ++m_state;
        return true;
    }

    // The root takes the place of the link certificate, in the store's order too; the link's file is not touched.
    const auto old =
        std::ranges::find_if(byKeyID, [&](const auto& item) { return item.second.certificate == replaced; });
    const Indexed indexed{old->second.order, entry.get()};
    byKeyID.erase(old);
    byKeyID.emplace(KeyOf(keyID), indexed);
    std::ranges::find_if(m_certificates, [&](const auto& item) { return item.get() == replaced; })->swap(entry);
    ++m_state;
    return true;
}

bool X509Store::SetFileName(const X509Certificate& certificate, std::string_view fileName)
{
    StoredCertificate* stored = FindSameEncoding(certificate);
    if (!stored) return false;
    stored->SetFileName(fileName);
    return true;
}

std::vector<std::string> X509Store::FileNames() const
{
    std::vector<std::string> names;
    for (const auto& stored : m_certificates) {
        if (!stored->FileName().empty()) names.push_back(stored->FileName());
    }
    for (const StoredCRL& crl : m_crls) {
        if (!crl.FileName().empty()) names.push_back(crl.FileName());
    }
    return names;
}

SecureBuffer X509Store::RemoveCertificate(const X509Certificate& certificate)
{
    StoredCertificate* stored = FindSameEncoding(certificate);
    if (!stored) stored = FindSameIdentity(certificate);
    if (!stored) return {};
    SecureBuffer encoding = stored->BEREncode();
    if (!stored->FileName().empty()) Platform::RemoveFile(stored->FileName());

    const auto named = m_bySubject.find(stored->SubjectDN());
    std::erase_if(named->second, [&](const auto& item) { return item.second.certificate == stored; });
    if (named->second.empty()) m_bySubject.erase(named);
    std::erase_if(m_certificates, [&](const auto& item) { return item.get() == stored; });
    ++m_state;
    return encoding;
}

X509StoreStatus X509Store::CheckCRL(const X509CRL& crl)
{
    // In the place of the complete CRL it would lift the revocations that the complete one alone lists.
    if (!crl.IsComplete()) return X509StoreStatus::PartialCRL;
    // Held, it would refuse every current CRL of its issuer as older.
    if (crl.ThisUpdate().ToTime() > SystemTimeSeconds() + CRLClockTolerance) return X509StoreStatus::NotYetValid;
    const std::vector<StoredCertificate*> issuers = FindByIdentity(crl.IssuerDN(), crl.AuthorityKeyID());
    if (issuers.empty()) return X509StoreStatus::CRLIssuerNotFound;
    // An older CRL, replayed, would lift the revocations of the one held (RFC 5280, 6.3.3: the latest CRL speaks).
    if (HasLaterCRL(crl)) return X509StoreStatus::Expired;
    // The last added speaks for the issuer, unless another of its name and key, such as its root renewed, is good now
    // and has signed the CRL.
    std::optional<X509StoreStatus> last;
    for (auto issuer = issuers.rbegin(); issuer != issuers.rend(); ++issuer) {
        uint32_t reason = 0;
        X509StoreStatus status =
            VerifyCertificate(**issuer, X509Time(SystemTimeSeconds()), reason, X509Usage::CRLSigning);
        if (status == X509StoreStatus::Verified) status = (*issuer)->CheckSignatureOf(crl);
        if (status == X509StoreStatus::Verified) return status;
        if (!last) last = status;
    }
    return *last;
}

X509StoreStatus X509Store::AddCRL(const X509CRL& crl, std::string_view fileName)
{
    const X509StoreStatus status = CheckCRL(crl);
    if (status != X509StoreStatus::Verified) return status;
    // The CRL that it replaces goes only once the new one is in.
    const size_t same = static_cast<size_t>(FindSameIdentity(crl) - m_crls.begin());
    m_crls.emplace_back(crl, fileName);
    if (same < m_crls.size() - 1) m_crls.erase(m_crls.begin() + static_cast<ptrdiff_t>(same));
    ++m_state;
    return X509StoreStatus::Verified;
}

const StoredCRL* X509Store::ReplacedBy(const X509CRL& crl) const
{
    const auto same = FindSameIdentity(crl);
    return same == m_crls.end() ? nullptr : &*same;
}

bool X509Store::HasLaterCRL(const X509CRL& crl) const
{
    const auto same = FindSameIdentity(crl);
    if (same == m_crls.end()) return false;
    const int order = same->ThisUpdate().Compare(crl.ThisUpdate());
    return order > 0 || (order == 0 && same->CRLNumber() > crl.CRLNumber());
}

void X509Store::RemoveCRL(const X509CRL& crl, bool deleteFile)
{
    const auto same = FindSameIdentity(crl);
    if (same == m_crls.end()) return;
    if (deleteFile && !same->FileName().empty()) Platform::RemoveFile(same->FileName());
    m_crls.erase(same);
    ++m_state;
}

std::vector<StoredCRL>::const_iterator X509Store::FindSameIdentity(const X509CRL& crl) const
{
    const SecureBuffer keyID = crl.AuthorityKeyID();
    return std::ranges::find_if(m_crls,
                                [&](const StoredCRL& stored) { return stored.IsIssuedBy(crl.IssuerDN(), keyID); });
}

size_t X509Store::CertificateCount(bool filter, bool wantCA) const
{
    if (!filter) return m_certificates.size();
    return std::ranges::count_if(m_certificates, [&](const auto& stored) { return stored->IsCA() == wantCA; });
}

const X509Certificate& X509Store::Certificate(size_t index, bool filter, bool wantCA) const
{
    if (index >= m_certificates.size()) throw std::out_of_range(IndexOutOfRange);
    if (!filter) return *m_certificates[index];
    for (const auto& stored : m_certificates) {
        if (stored->IsCA() != wantCA) continue;
        if (index == 0) return *stored;
        --index;
    }
    throw std::out_of_range(IndexOutOfRange);
}

const X509CRL& X509Store::CRL(size_t index) const
{
    if (index >= m_crls.size()) throw std::out_of_range(IndexOutOfRange);
    return m_crls[index];
}

std::vector<const X509Certificate*> X509Store::FindCertificates(const X509DN& issuer, ByteSpan serial) const
{
    std::vector<const X509Certificate*> found;
    for (const auto& stored : m_certificates) {
        if (!serial.empty() && !Equal(stored->SerialNumber(), serial)) continue;
        if (!issuer.IsEmpty() && !(stored->IssuerDN() == issuer)) continue;
        found.push_back(stored.get());
    }
    return found;
}

std::vector<const X509Certificate*> X509Store::FindCertificatesByKeyID(ByteSpan keyID) const
{
    std::vector<const X509Certificate*> found;
    for (const auto& stored : m_certificates) {
        if (Equal(stored->SubjectKeyID(), keyID)) found.push_back(stored.get());
    }
    return found;
}

std::vector<const X509CRL*> X509Store::FindCRLs(const X509DN& issuer, ByteSpan keyID) const
{
    std::vector<const X509CRL*> found;
    for (const StoredCRL& crl : m_crls) {
        if (!keyID.empty() && !Equal(crl.AuthorityKeyID(), keyID)) continue;
        if (!issuer.IsEmpty() && !(crl.IssuerDN() == issuer)) continue;
        found.push_back(&crl);
    }
    return found;
}

bool X509Store::HasValidCRL(const X509DN& issuer, ByteSpan keyID, const X509Time& time) const
{
    const int64_t at = time.ToTime();
    const int64_t slack = m_timeSlack;
    return std::ranges::any_of(m_crls, [&](const StoredCRL& crl) {
        return crl.IssuerDN() == issuer && Equal(crl.AuthorityKeyID(), keyID) &&
               crl.ThisUpdate().ToTime() <= at + slack && crl.NextUpdate().ToTime() >= at - slack;
    });
}

std::vector<const X509Certificate*> X509Store::BuildChain(const X509Certificate& certificate) const
{
    Chain chain;
    if (CollectIssuers(certificate, chain) != X509StoreStatus::Verified) {
        throw InvalidState("X.509 store - can't construct chain");
    }
    return {chain.begin(), chain.end()};
}

X509StoreStatus X509Store::CollectIssuers(const X509Certificate& certificate, Chain& chain) const
{
    chain.clear();
    const X509Certificate* subject = &certificate;
    StoredCertificate* stored = nullptr;
    // The CA certificates below the issuer reached, other than self-issued ones such as link certificates, which
    // RFC 5280 (6.1.4 (l)) does not count against a path length constraint.
    size_t below = 0;
    while (true) {
        StoredCertificate* issuer = FindIssuer(*subject, stored);
        // A walk that comes back to a certificate has found no root.
        if (!issuer || std::ranges::find(chain, issuer) != chain.end()) return X509StoreStatus::IssuerNotFound;
        if (!chain.empty() && !subject->IsSelfIssued()) ++below;
        chain.push_back(issuer);
        if (!issuer->IsCA()) return X509StoreStatus::IssuerNotCA;
        if (issuer->IsRoot()) return X509StoreStatus::Verified;
        if (issuer->PathLimit() < below) return X509StoreStatus::PathLengthExceeded;
        subject = stored = issuer;
    }
}

X509StoreStatus X509Store::CheckValidity(const X509Time& start, const X509Time& end, int64_t time) const
{
    const int64_t slack = m_timeSlack;
    if (start.ToTime() > time + slack) return X509StoreStatus::NotYetValid;
    if (end.ToTime() < time - slack) return X509StoreStatus::Expired;
    return X509StoreStatus::Verified;
}

template <class Subject>
X509StoreStatus X509Store::CheckCertificate(Subject& certificate, StoredCertificate& issuer, int64_t time,
                                            uint32_t& reason) const
{
    X509StoreStatus status = CheckValidity(certificate.StartTime(), certificate.EndTime(), time);
    if (status == X509StoreStatus::Verified) status = issuer.CheckSignatureOf(certificate);
    if (status == X509StoreStatus::Verified && IsRevoked(certificate, time, reason)) status = X509StoreStatus::Revoked;
    return status;
}

bool X509Store::IsRevoked(const X509Certificate& certificate, int64_t time, uint32_t& reason) const
{
    reason = CRLReason::Unspecified;
    if (!m_checkRevocation) return false;
    const SecureBuffer serial = certificate.SerialNumber();
    const SecureBuffer authorityKeyID = certificate.AuthorityKeyID();

    // The latest word of any CRL of the issuer decides; removeFromCRL lifts what came before it.
    std::optional<RevokedRecord> latest;
    for (const StoredCRL& crl : m_crls) {
        if (!crl.IsIssuedBy(certificate.IssuerDN(), authorityKeyID)) continue;
        const std::optional<RevokedRecord> record = crl.LatestRecord(serial, time);
        if (record && (!latest || *latest < *record)) latest = record;
    }
    if (!latest || latest->reason == CRLReason::RemoveFromCRL) return false;
    reason = latest->reason;
    return true;
}

X509StoreStatus X509Store::VerifyCertificate(const X509Certificate& certificate, const X509Time& time, uint32_t& reason,
                                             uint32_t usage)
{
    Chain chain;
    X509StoreStatus status = CollectIssuers(certificate, chain);
    if (status != X509StoreStatus::Verified) return status;

    // The stored copy remembers its good signature, so that a certificate checked again costs no signature at all.
    StoredCertificate* stored = FindSameEncoding(certificate);
    const int64_t at = time.ToTime();
    status = stored ? CheckCertificate(*stored, *chain.front(), at, reason)
                    : CheckCertificate(certificate, *chain.front(), at, reason);
    int64_t issued = certificate.StartTime().ToTime();
    for (size_t link = 0; status == X509StoreStatus::Verified && link + 1 < chain.size(); ++link) {
        status = CheckCertificate(*chain[link], *chain[link + 1], issued, reason);
        issued = chain[link]->StartTime().ToTime();
    }
    if (status == X509StoreStatus::Verified) status = CheckCertificate(*chain.back(), *chain.back(), issued, reason);
    if (status == X509StoreStatus::Verified) status = CheckUsage(certificate, usage);
    if (status != X509StoreStatus::Verified) return status;

    const int64_t now = SystemTimeSeconds();
    for (StoredCertificate* issuer : chain) issuer->MarkVerified(now, m_state);
    if (stored) stored->MarkVerified(now, m_state);
    return X509StoreStatus::Verified;
}

bool X509Store::IsCertificateVerified(const X509Certificate& certificate)
{
    StoredCertificate* stored = FindSameEncoding(certificate);
    return stored && stored->IsChecked(m_cacheTime, SystemTimeSeconds(), m_state);
}

} // namespace ZARNBase
