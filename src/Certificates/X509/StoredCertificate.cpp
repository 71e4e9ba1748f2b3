/*
 * Wraps a certificate with two caches: the key under which its signature was last found good, and
 * the time and store state of its last full verification. Signature checks report failures as
 * status values, and the chain code marks a result with MarkVerified, which IsChecked later
 * confirms or drops.
 */
#include "Certificates/X509/StoredCertificate.h"

namespace ZARNBase {

namespace {

/// The verdict on a signature, with the failures that keep it from being reached told apart.
template <class Check>
X509StoreStatus SignatureStatus(Check check)
{
    // Handlers are tried in order, so the general std::runtime_error comes last; exceptions
    // outside these three types pass through to the caller.
    try {
        return check() ? X509StoreStatus::Verified : X509StoreStatus::SignatureError;
    } catch (const SearchError&) {
        return X509StoreStatus::IssuerNotCA;
    } catch (const DecodingError&) {
        return X509StoreStatus::DecodingError;
    } catch (const std::runtime_error&) {
        return X509StoreStatus::UnknownError;
    }
}

} // namespace

StoredCertificate::StoredCertificate(X509Certificate certificate, std::string_view fileName)
    : X509Certificate(std::move(certificate)), m_fileName(fileName)
{
}

X509StoreStatus StoredCertificate::CheckSignatureOf(const X509Object& object)
{
    return SignatureStatus([&] {
        if (!m_key) m_key = SubjectPublicKey();
        return object.IsSignedBy(*m_key);
    });
}

X509StoreStatus StoredCertificate::CheckSignatureOf(StoredCertificate& certificate)
{
    // The pointers are compared, not the key values. The test for a null m_key matters, since two
    // unset pointers are equal and would pass as verified.
    if (m_key && certificate.m_signingKey == m_key) return X509StoreStatus::Verified;
    const X509StoreStatus status = CheckSignatureOf(static_cast<const X509Object&>(certificate));
    if (status == X509StoreStatus::Verified) certificate.m_signingKey = m_key;
    return status;
}

void StoredCertificate::MarkVerified(int64_t now, uint64_t state)
{
    m_verifiedAt = now;
    m_verifiedIn = state;
}

bool StoredCertificate::IsChecked(uint32_t cacheTime, int64_t now, uint64_t state)
{
    if (!m_verifiedAt) return false;
    // The limit is inclusive: with a mark at 1000 and a cacheTime of 60, 1060 still counts and
    // 1061 does not.
    if (state != m_verifiedIn || now > *m_verifiedAt + int64_t{cacheTime}) {
        m_verifiedAt.reset();
        return false;
    }
    return true;
}

X509StoreStatus StoredCertificate::Status() const
{
    if (!m_verifiedAt) throw InvalidState("X.509 store - certificate not checked");
    return X509StoreStatus::Verified;
}

} // namespace ZARNBase
