#pragma once

#include "Certificates/X509/X509SubjectObject.h"
#include "Certificates/X509/X509Time.h"

namespace ZARNBase {

/// A certificate (RFC 5280, 4.1) that is well formed; nothing about it is verified here.
/// An unknown critical extension makes it malformed.
class X509Certificate : public X509SubjectObject {
public:
    explicit X509Certificate(DataSource& source);
    explicit X509Certificate(ByteSpan bytes);

    /// 1, 2 or 3.
    uint32_t Version() const;
    /// The magnitude, big-endian, without zeros in front.
    SecureBuffer SerialNumber() const;
    const X509Time& StartTime() const { return m_start; }
    const X509Time& EndTime() const { return m_end; }

    /// The X.520 attributes alone, but written exactly as the certificate has it, with every other attribute too.
    const X509DN& IssuerDN() const { return m_issuerDN; }
    /// As SubjectInfo, for the issuer's name and extensions.
    std::vector<std::string> IssuerInfo(std::string_view name) const;

    // Empty, or not set, if the certificate does not have them.
    SecureBuffer SubjectKeyID() const;
    SecureBuffer AuthorityKeyID() const;
    X509Time PrivateKeyNotBefore() const;
    X509Time PrivateKeyNotAfter() const;
    /// The names of the purposes; dotted text for those without a name.
    std::vector<std::string> ExtendedKeyUsage() const;

    /// The basic constraints say so, and the key usage does not rule out signing certificates.
    bool IsCA() const;
    /// Subject and issuer have equal names; the signature is not looked at.
    bool IsSelfIssued() const { return m_selfIssued; }
    /// Self-issued, and not the link certificate by which a CA's old key vouches for its new one (ICAO Doc 9303-12),
    /// whose two key identifiers differ.
    bool IsRoot() const;

private:
    explicit X509Certificate(DataSource&& source) : X509Certificate(source) {}

    void Decode(BERDecoder& tbs) final;
    void DecodeUniqueIDs(BERDecoder& tbs);
    void DecodeExtensions(BERDecoder& tbs);

    DataHolder m_issuer;
    X509DN m_issuerDN;
    X509Time m_start;
    X509Time m_end;
    bool m_selfIssued = false;
};

} // namespace ZARNBase
