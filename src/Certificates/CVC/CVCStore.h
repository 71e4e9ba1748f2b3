#pragma once

#include "Certificates/CVC/CVCCertificate.h"
#include "Certificates/CVC/CVCStoreStatus.h"

#include <string>
#include <vector>

namespace ZARNBase {

/// Card-verifiable certificates against which others are verified (BSI TR-03110): at most one for each holder
/// reference, in the order of adding. The certificate's authority reference names its issuer's holder reference; a
/// chain ends at a self-signed CVCA certificate of the store. Times count seconds from 1970-01-01 00:00:00 UTC; a
/// certificate counts as valid from the midnight UTC that opens its effective date to the midnight UTC that opens its
/// expiration date, both included. Used on one thread at a time.
class CVCStore {
public:
    /// \param cacheSeconds  How long a successful verification is remembered.
    explicit CVCStore(uint32_t cacheSeconds) : m_cacheSeconds(cacheSeconds) {}

    void SetCacheSeconds(uint32_t seconds) { m_cacheSeconds = seconds; }

    /// Adds a copy unless a certificate of the same holder reference is stored; that one stays.
    void AddCertificate(const CVCCertificate& certificate) { AddCertificateWithFile(certificate, {}); }
    /// The same, with the file that RemoveCertificate deletes.
    void AddCertificateWithFile(const CVCCertificate& certificate, std::string_view fileName);
    /// Removes the entry of the same holder reference, if any, and deletes its file (whether that works or not).
    /// \return The encoding of the certificate removed; empty if none is.
    SecureBuffer RemoveCertificate(const CVCCertificate& certificate);
    /// The file of this very certificate (the same encoding), empty if it has none; null if it is not stored.
    const std::string* FileNameOf(const CVCCertificate& certificate) const;
    /// Gives this very certificate, if stored, the file that RemoveCertificate deletes. False if it is not stored.
    bool SetFileName(const CVCCertificate& certificate, std::string_view fileName);
    /// The files of all the stored certificates that have one.
    std::vector<std::string> FileNames() const;

    /// All entries, or those whose role (CHAT & 0xC0) is `role`.
    uint32_t CertificateCount(bool filterByRole, uint32_t role) const;
    /// The index-th of them, in the order of adding. \throws std::out_of_range "CVC store - index out of range"
    CVCCertificate Certificate(uint32_t index, bool filterByRole, uint32_t role) const;
    /// The certificates of the holder reference: none or one.
    std::vector<CVCCertificate> FindCertificates(const CVCHolderReference& reference) const;

    /// Whether this very certificate (the same encoding) is stored and was verified within the cache time, and since
    /// the last removal.
    bool IsCertificateVerified(const CVCCertificate& certificate);
    /// Verifies the certificate at the time and its issuers each at the effective date of the certificate that it
    /// issued, each signature in the scheme of the issuer's certificate (BSI TR-03110-3); on success marks the chain,
    /// and the certificate if it is stored, as verified. A self-signed certificate verifies only if it is stored, and
    /// only one of the CVCA role is a root; a certificate of that role must have a CVCA for its issuer (else
    /// WrongRole). The certificate need not be stored.
    /// An EC key without domain parameters takes those of its issuer's key.
    /// \throws DecodingError if an issuer's key cannot be read.
    CVCStoreStatus VerifyCertificate(const CVCCertificate& certificate, int64_t time);
    /// The issuers, the root last; not the certificate. \throws InvalidState "CVC store - can't construct chain"
    std::vector<CVCCertificate> BuildChain(const CVCCertificate& certificate) const;
    /// From a certificate that the authority issued down to an inspection system, each valid at the time and the
    /// first such in store order; not the authority.
    /// \throws InvalidState "CVC store - can't construct chain of authority"
    std::vector<CVCCertificate> BuildAuthorityChain(const CVCCertificate& authority, int64_t time) const;

private:
    struct StoredCertificate {
        CVCCertificate certificate;
        SecureBuffer encoding;
        std::string fileName;
        bool statusKnown = false;
        CVCStoreStatus status = CVCStoreStatus::NotChecked;
        int64_t checkTime = 0;

        /// Forgets a verification older than the cache time.
        bool IsChecked(uint32_t cacheSeconds);
    };

    void ForgetVerifications();
    std::vector<CVCCertificate> CopiesOf(const std::vector<size_t>& indices) const;
    int FindCertificateIndex(const CVCString& reference) const;
    int FindEncodingIndex(const CVCCertificate& certificate) const;
    int FindSubjectIndexValidAt(const CVCCertificate& authority, int64_t time) const;
    CVCStoreStatus BuildChainIndices(const CVCCertificate& certificate, std::vector<size_t>& chain) const;
    CVCStoreStatus BuildAuthorityChainIndices(const CVCCertificate& authority, int64_t time,
                                              std::vector<size_t>& chain) const;

    std::vector<StoredCertificate> m_entries;
    uint32_t m_cacheSeconds;
};

} // namespace ZARNBase
