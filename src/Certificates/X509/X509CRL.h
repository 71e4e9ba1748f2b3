#pragma once

#include "Certificates/X509/X509CRLEntry.h"
#include "Certificates/X509/X509DN.h"
#include "Certificates/X509/X509Object.h"
#include "Common/BigInteger/BigInteger.h"

namespace ZARNBase {

/// A certificate revocation list (RFC 5280, 5.1) that is well formed and has a nextUpdate; nothing is verified here.
/// A getter throws InvalidState if the extension that it reads occurs twice.
class X509CRL : public X509Object {
public:
    /// For a wrong version, algorithm or tag.
    struct X509CRLError : std::runtime_error {
        explicit X509CRLError(std::string_view text);
    };

    explicit X509CRL(DataSource& source, bool refuseUnhandledCritical = false);
    explicit X509CRL(ByteSpan bytes, bool refuseUnhandledCritical = false);

    /// As X509Certificate::IssuerDN.
    const X509DN& IssuerDN() const { return m_issuerDN; }
    X509Time ThisUpdate() const;
    X509Time NextUpdate() const;
    /// The magnitude, of any size; 0 without the extension.
    BigInteger CRLNumber() const;
    /// Empty without the extension.
    SecureBuffer AuthorityKeyID() const;
    /// In the order of the list.
    const std::vector<X509CRLEntry>& RevokedEntries() const { return *m_revoked; }
    /// Whether the CRL speaks for every certificate of its issuer, and for no other CA's: it is no delta CRL (RFC 5280,
    /// 5.2.4), has no issuingDistributionPoint, each field of which narrows its scope or makes it indirect (5.2.5),
    /// no entry names a certificate issuer (5.3.3), and neither the CRL nor an entry has a critical extension that
    /// the library does not know, which may narrow it in a way of its own and bars its use (5.2, 5.3).
    bool IsComplete() const { return m_complete; }

private:
    X509CRL(DataSource&& source, bool refuseUnhandledCritical) : X509CRL(source, refuseUnhandledCritical) {}

    void Decode(BERDecoder& tbs) final;
    void DecodeOptionalFields(BERDecoder& tbs);

    bool m_refuseUnhandledCritical;
    DataHolder m_info;
    X509DN m_issuerDN;
    std::shared_ptr<const std::vector<X509CRLEntry>> m_revoked; // Copies share it, because it may be long.
    bool m_complete = true;
    bool m_passedOverCritical = false; // In the CRL's own extensions.
};

} // namespace ZARNBase
