#pragma once

#include "Certificates/X509/StoredCRL.h"
#include "Certificates/X509/StoredCertificate.h"

namespace ZARNBase {

/// The uses that a verification can require of a certificate; they combine with `|`.
namespace X509Usage {

inline constexpr uint32_t Any = 0;
inline constexpr uint32_t ServerAuthentication = 1;
inline constexpr uint32_t ClientAuthentication = 2;
inline constexpr uint32_t CRLSigning = 4;

} // namespace X509Usage

/// The certificates and CRLs against which certificates are verified. Every root in it is trusted.
///
/// A certificate's identity is its subject's name and key identifier, a CRL's its issuer's; the key identifiers count
/// only if both sides have one. The store holds one object of each identity, in the order of adding, except that the
/// roots of one identity, such as a root renewed for the same key, are all kept; a chain takes the one that fits.
/// The references and pointers that it hands out are valid until it changes. One thread at a time may use it.
class X509Store {
public:
    /// \param timeSlack  Seconds by which every period of validity is widened on both sides.
    /// \param cacheTime  Seconds for which IsCertificateVerified remembers a verification.
    explicit X509Store(uint32_t timeSlack = 0, uint32_t cacheTime = 1800);

    void SetOptions(uint32_t cacheTime, bool checkRevocation);

    /// Whether adding the certificate would change nothing, because it is stored or its identity is taken. A root is
    /// no duplicate of a link certificate for the same name and key identifier: it takes the link's place, and the
    /// link's file stays. Nor is it one of another root.
    bool IsDuplicate(const X509Certificate& certificate) const;
    /// False for a duplicate.
    bool AddCertificate(const X509Certificate& certificate) { return AddCertificateWithFile(certificate, {}); }
    bool AddCertificateWithFile(const X509Certificate& certificate, std::string_view fileName);
    /// Whether this very certificate is stored, and not merely one of its identity.
    bool Holds(const X509Certificate& certificate) const { return FindSameEncoding(certificate) != nullptr; }
    /// The stored entry of this very certificate; null if there is none.
    const StoredCertificate* Stored(const X509Certificate& certificate) const { return FindSameEncoding(certificate); }
    /// Gives this very certificate, if stored, the file that RemoveCertificate deletes. False if it is not stored.
    bool SetFileName(const X509Certificate& certificate, std::string_view fileName);
    /// Removes this very certificate, or else the first of its identity, and deletes its file.
    /// \return The encoding of the certificate removed; empty if none is.
    SecureBuffer RemoveCertificate(const X509Certificate& certificate);
    /// The files of all the stored certificates and CRLs that have one.
    std::vector<std::string> FileNames() const;

    /// How many seconds a CRL's thisUpdate may lie ahead of now, for the clocks of its CA and of the host.
    static constexpr int64_t CRLClockTolerance = 5 * 60;

    /// What AddCRL would answer: whether a stored certificate that is good now, and may sign CRLs, has signed it;
    /// PartialCRL for a CRL that is not complete (X509CRL::IsComplete); NotYetValid when its thisUpdate lies more than
    /// CRLClockTolerance ahead of now; Expired when the store holds a later CRL of its identity (HasLaterCRL).
    X509StoreStatus CheckCRL(const X509CRL& crl);
    /// Unless it is refused, the CRL takes the place of the one of its identity, which is no later. No file changes.
    X509StoreStatus AddCRL(const X509CRL& crl, std::string_view fileName = {});
    /// Whether the stored CRL of that identity is later, by thisUpdate or else by its number.
    bool HasLaterCRL(const X509CRL& crl) const;
    /// The stored CRL of that identity, which AddCRL would replace by this one; null if there is none.
    const StoredCRL* ReplacedBy(const X509CRL& crl) const;
    /// Removes the CRL of that identity, which lifts its revocations.
    void RemoveCRL(const X509CRL& crl, bool deleteFile);

    // With `filter`, only the certificates whose IsCA equals `wantCA` count. A bad index throws std::out_of_range.
    size_t CertificateCount(bool filter = false, bool wantCA = false) const;
    const X509Certificate& Certificate(size_t index, bool filter = false, bool wantCA = false) const;
    const X509CRL& CRL(size_t index) const;

    /// An empty name or serial number matches any.
    std::vector<const X509Certificate*> FindCertificates(const X509DN& issuer, ByteSpan serial) const;
    /// An empty identifier finds the certificates that have none.
    std::vector<const X509Certificate*> FindCertificatesByKeyID(ByteSpan keyID) const;
    /// An empty name or identifier matches any.
    std::vector<const X509CRL*> FindCRLs(const X509DN& issuer, ByteSpan keyID) const;
    /// Whether a CRL with exactly this issuer and key identifier is current at the time.
    bool HasValidCRL(const X509DN& issuer, ByteSpan keyID, const X509Time& time) const;

    /// From the certificate's issuer up to the root; no signature is checked. \throws InvalidState if there is none.
    std::vector<const X509Certificate*> BuildChain(const X509Certificate& certificate) const;

    /// Checks the certificate at `time`, and each issuer at the start of what it has issued (the chain model).
    /// \param reason  Set by each revocation check that is reached: the CRL's reason code, or 0 if not revoked.
    X509StoreStatus VerifyCertificate(const X509Certificate& certificate, const X509Time& time, uint32_t& reason,
                                      uint32_t usage = X509Usage::Any);
    /// Whether this very certificate is stored and has lately been verified, by itself or as part of a chain, with the
    /// certificates, CRLs and options that the store has now.
    bool IsCertificateVerified(const X509Certificate& certificate);

private:
    using Chain = std::vector<StoredCertificate*>;

    struct Indexed {
        uint64_t order; // Of adding.
        StoredCertificate* certificate;
    };

    /// The certificates of one subject by key identifier, the empty one for those without: either one without, or any
    /// number with one, or only roots.
    using ByKeyID = std::multimap<std::string, Indexed, std::less<>>;

    /// Those that match the name and key identifier, in the order of adding: first those of the same key identifier,
    /// then those without one.
    std::vector<StoredCertificate*> FindByIdentity(const X509DN& subject, ByteSpan keyID) const;
    StoredCertificate* FindSameIdentity(const X509Certificate& certificate) const;
    StoredCertificate* FindSameEncoding(const X509Certificate& certificate) const;
    std::vector<StoredCertificate*> FindIssuers(const X509Certificate& certificate) const;
    /// \param stored  The certificate's own entry, if it is one.
    StoredCertificate* FindIssuer(const X509Certificate& certificate, StoredCertificate* stored) const;
    std::vector<StoredCRL>::const_iterator FindSameIdentity(const X509CRL& crl) const;

    X509StoreStatus CollectIssuers(const X509Certificate& certificate, Chain& chain) const;
    template <class Subject>
    X509StoreStatus CheckCertificate(Subject& certificate, StoredCertificate& issuer, int64_t time,
                                     uint32_t& reason) const;
    X509StoreStatus CheckValidity(const X509Time& start, const X509Time& end, int64_t time) const;
    bool IsRevoked(const X509Certificate& certificate, int64_t time, uint32_t& reason) const;

    std::vector<std::unique_ptr<StoredCertificate>> m_certificates;
    std::map<X509DN, ByKeyID> m_bySubject;
    uint64_t m_added = 0;
    std::vector<StoredCRL> m_crls;
    uint32_t m_timeSlack;
    uint32_t m_cacheTime;
    bool m_checkRevocation = true;
    uint64_t m_state = 0; // Counts the changes that may change a verdict.
};

} // namespace ZARNBase
