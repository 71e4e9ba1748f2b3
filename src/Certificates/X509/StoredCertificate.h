#pragma once

#include "Certificates/X509/X509Certificate.h"
#include "Certificates/X509/X509StoreStatus.h"

#include <optional>

namespace ZARNBase {

/// A certificate in an X509Store, with what the store has found out about it. Times are in seconds since 1970.
class StoredCertificate final : public X509Certificate {
public:
    StoredCertificate(X509Certificate certificate, std::string_view fileName);

    /// Empty if the certificate has no file.
    const std::string& FileName() const { return m_fileName; }
    void SetFileName(std::string_view fileName) { m_fileName = fileName; }

    /// Checks the signature of an object that this certificate's subject has issued.
    X509StoreStatus CheckSignatureOf(const X509Object& object);
    /// The same, but a good signature is worked out only once: every chain through a CA would repeat it.
    X509StoreStatus CheckSignatureOf(StoredCertificate& certificate);

    /// \param state  The store's, which changes with every certificate and CRL that comes or goes.
    void MarkVerified(int64_t now, uint64_t state);
    /// Whether the certificate was marked no more than `cacheTime` ago, while the store was in its present state; any
    /// other mark is dropped.
    bool IsChecked(uint32_t cacheTime, int64_t now, uint64_t state);
    /// \throws InvalidState if the certificate has no mark.
    X509StoreStatus Status() const;

private:
    std::string m_fileName;
    std::shared_ptr<const PublicKey> m_key;        // The subject's, decoded at its first use.
    std::shared_ptr<const PublicKey> m_signingKey; // The one under which the signature was last found good.
    std::optional<int64_t> m_verifiedAt;
    uint64_t m_verifiedIn = 0; // The store's state.
};

} // namespace ZARNBase
