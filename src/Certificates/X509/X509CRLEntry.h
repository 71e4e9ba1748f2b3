#pragma once

#include "Certificates/X509/X509Time.h"
#include "Common/Runtime/SecureBuffer.h"

#include <compare>
#include <vector>

namespace ZARNBase {

class X509Certificate;

/// Those codes of RFC 5280, 5.3.1 that the library acts on.
namespace CRLReason {

inline constexpr uint32_t Unspecified = 0;
inline constexpr uint32_t RemoveFromCRL = 8;

} // namespace CRLReason

/// One revoked certificate. Of the entry's extensions only the reason code is kept, and whether it names a certificate
/// issuer.
class X509CRLEntry final : public ASN1Object {
public:
    explicit X509CRLEntry(bool refuseUnhandledCritical = false) : m_refuseUnhandledCritical(refuseUnhandledCritical) {}
    X509CRLEntry(const X509Certificate& certificate, X509Time revocationTime, uint32_t reason);

    /// In the form of X509Certificate::SerialNumber.
    const SecureBuffer& SerialNumber() const { return m_serial; }
    const X509Time& RevocationTime() const { return m_time; }
    uint32_t Reason() const { return m_reason; }
    /// Whether the entry names the issuer of its certificate, as in an indirect CRL (RFC 5280, 5.3.3); that name, and
    /// each later entry, may be another CA's.
    bool NamesCertificateIssuer() const { return m_namesCertificateIssuer; }
    /// Whether the entry has a critical extension of a kind that the library does not know and so passed over.
    bool HasUnknownCritical() const { return m_hasUnknownCritical; }

    void Encode(DEREncoder& encoder) const override;
    void Decode(BERDecoder& decoder) override;

private:
    SecureBuffer m_serial;
    X509Time m_time;
    uint32_t m_reason = CRLReason::Unspecified;
    bool m_namesCertificateIssuer = false;
    bool m_hasUnknownCritical = false;
    bool m_refuseUnhandledCritical = false;
};

/// Orders serial numbers as the numbers that they are, whatever zeros stand in front.
std::strong_ordering CompareSerialNumbers(ByteSpan a, ByteSpan b);

/// The entries one after the other, without a SEQUENCE around them.
void EncodeCRLEntryList(DEREncoder& encoder, std::span<const X509CRLEntry> entries);
/// Replaces `entries` by all the items that the decoder has left.
void DecodeCRLEntryList(BERDecoder& decoder, std::vector<X509CRLEntry>& entries, bool refuseUnhandledCritical = false);

} // namespace ZARNBase
