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
}

StoredCertificate* X509Store::FindCertificate(const X509DN& subject, ByteSpan keyID, Pick pick) const
{
    const auto named = m_bySubject.find(subject);
    if (named == m_bySubject.end() || named->second.empty()) return nullptr;
    const ByKeyID& byKeyID = named->second;

    if (!keyID.empty()) {
        // A certificate without a key identifier is alone under its name, and matches any.
        auto found = byKeyID.find(KeyOf(keyID));
        if (found == byKeyID.end()) found = byKeyID.find(std::string_view());
        return found == byKeyID.end() ? nullptr : found->second.certificate;
    }
    const auto byOrder = [](const auto& a, const auto& b) { return a.second.order < b.second.order; };
    const auto chosen =
        pick == Pick::First ? std::ranges::min_element(byKeyID, byOrder) : std::ranges::max_element(byKeyID, byOrder);
    return chosen->second.certificate;
}

StoredCertificate* X509Store::FindSameIdentity(const X509Certificate& certificate) const
{
    return FindCertificate(certificate.SubjectDN(), certificate.SubjectKeyID());
}

StoredCertificate* X509Store::FindSameEncoding(const X509Certificate& certificate) const
{
    StoredCertificate* stored = FindSameIdentity(certificate);
    return stored && *stored == certificate ? stored : nullptr;
}

StoredCertificate* X509Store::FindIssuer(const X509Certificate& certificate) const
{
    // A root names its own key, or none; a link certificate names the older key of the same CA (ICAO Doc 9303-12),
    // so that the authority key identifier is the one to follow wherever there is one.
    const SecureBuffer authorityKeyID = certificate.AuthorityKeyID();
    if (!certificate.IsCA()) return FindCertificate(certificate.IssuerDN(), authorityKeyID);
    if (authorityKeyID.empty()) return FindCertificate(certificate.IssuerDN(), certificate.SubjectKeyID());
    if (StoredCertificate* named = FindCertificate(certificate.IssuerDN(), authorityKeyID)) return named;

    // Some link certificates give the CA's new name as their issuer's, where the old key's certificate has the old.
    const auto byKeyID = std::ranges::find_if(
        m_certificates, [&](const auto& stored) { return Equal(stored->SubjectKeyID(), authorityKeyID); });
    return byKeyID == m_certificates.end() ? nullptr : byKeyID->get();
}

bool X509Store::IsDuplicate(const X509Certificate& certificate) const
{
    const StoredCertificate* stored = FindSameIdentity(certificate);
    return stored && !TakesPlaceOf(certificate, *stored);
}

bool X509Store::AddCertificateWithFile(const X509Certificate& certificate, std::string_view fileName)
{
    StoredCertificate* replaced = FindSameIdentity(certificate);
    if (replaced && !TakesPlaceOf(certificate, *replaced)) return false;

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
        return true;
    }

    // The root takes the place of the link certificate, in the store's order too; the link's file is not touched.
    const auto old =
        std::ranges::find_if(byKeyID, [&](const auto& item) { return item.second.certificate == replaced; });
    const Indexed indexed{old->second.order, entry.get()};
    byKeyID.erase(old);
    byKeyID.emplace(KeyOf(keyID), indexed);
    std::ranges::find_if(m_certificates, [&](const auto& item) { return item.get() == replaced; })->swap(entry);
    return true;
}

void X509Store::RemoveCertificate(const X509Certificate& certificate)
{
    StoredCertificate* stored = FindSameIdentity(certificate);
    if (!stored) return;
    if (!stored->FileName().empty()) Platform::RemoveFile(stored->FileName());

    const auto named = m_bySubject.find(stored->SubjectDN());
    std::erase_if(named->second, [&](const auto& item) { return item.second.certificate == stored; });
    if (named->second.empty()) m_bySubject.erase(named);
    std::erase_if(m_certificates, [&](const auto& item) { return item.get() == stored; });
}

X509StoreStatus X509Store::CheckCRL(const X509CRL& crl)
{
    StoredCertificate* issuer = FindCertificate(crl.IssuerDN(), crl.AuthorityKeyID(), Pick::Last);
    if (!issuer) return X509StoreStatus::CRLIssuerNotFound;
    uint32_t reason = 0;
    const X509StoreStatus status =
        VerifyCertificate(*issuer, X509Time(SystemTimeSeconds()), reason, X509Usage::CRLSigning);
    if (status != X509StoreStatus::Verified) return status;
    return issuer->CheckSignatureOf(crl);
}

X509StoreStatus X509Store::AddCRL(const X509CRL& crl, std::string_view fileName)
{
    const X509StoreStatus status = CheckCRL(crl);
    if (status != X509StoreStatus::Verified) return status;
    // The CRL that it replaces goes only once the new one is in.
    const size_t same = static_cast<size_t>(FindSameIdentity(crl) - m_crls.begin());
    m_crls.emplace_back(crl, fileName);
    if (same < m_crls.size() - 1) m_crls.erase(m_crls.begin() + static_cast<ptrdiff_t>(same));
    return X509StoreStatus::Verified;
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
    while (true) {
        StoredCertificate* issuer = FindIssuer(*subject);
        // A walk that comes back to a certificate has found no root.
        if (!issuer || std::ranges::find(chain, issuer) != chain.end()) return X509StoreStatus::IssuerNotFound;
        chain.push_back(issuer);
        if (!issuer->IsCA()) return X509StoreStatus::IssuerNotCA;
        if (issuer->IsRoot()) return X509StoreStatus::Verified;
        if (issuer->PathLimit() < chain.size() - 1) return X509StoreStatus::PathLengthExceeded;
        subject = issuer;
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
    for (StoredCertificate* issuer : chain) issuer->MarkVerified(now);
    if (stored) stored->MarkVerified(now);
    return X509StoreStatus::Verified;
}

bool X509Store::IsCertificateVerified(const X509Certificate& certificate)
{
    StoredCertificate* stored = FindSameEncoding(certificate);
    return stored && stored->IsChecked(m_cacheTime, SystemTimeSeconds());
}

} // namespace ZARNBase
