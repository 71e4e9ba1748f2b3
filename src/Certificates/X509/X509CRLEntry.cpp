/*
 * Converts one revoked certificate between its ASN.1 form and a serial number, time and reason,
 * and does the same for runs of entries. Encode writes the reason as the sole extension, so
 * decoding an entry and encoding it again drops any others.
 */
#include "Certificates/X509/X509CRLEntry.h"

#include "Certificates/X509/X509Certificate.h"
#include "Certificates/X509/X509Extension.h"
#include "Certificates/X509/X509Keys.h"
#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/BigInteger/BigInteger.h"

namespace ZARNBase {

X509CRLEntry::X509CRLEntry(const X509Certificate& certificate, X509Time revocationTime, uint32_t reason)
    : m_serial(certificate.SerialNumber()), m_time(std::move(revocationTime)), m_reason(reason)
{
}

void X509CRLEntry::Encode(DEREncoder& encoder) const
{
    CertificateExtensions extensions;
    extensions.Add(X509Extension::CRLReasonCode(m_reason));
    encoder.BeginConstructed(ASN1Tag::Sequence)
        .EncodeInteger(BigInteger(m_serial))
        .Encode(m_time)
        .BeginConstructed(ASN1Tag::Sequence)
        .Encode(extensions)
        .EndConstructed()
        .EndConstructed();
}

void X509CRLEntry::Decode(BERDecoder& decoder)
{
    // Everything is decoded into locals and assigned at the end, so an entry that throws halfway
    // leaves this object as it was.
    BigInteger serial;
    X509Time time;
    uint32_t reason = CRLReason::Unspecified;
    bool namesCertificateIssuer = false;
    bool hasUnknownCritical = false;
    BERDecoder entry = decoder.BeginConstructed(ASN1Tag::Sequence);
    entry.DecodeInteger(serial).Decode(time);
    // The extensions are optional; without them the reason stays Unspecified and both flags false.
    if (entry.HasMoreItems()) {
        CertificateExtensions extensions(m_refuseUnhandledCritical, true);
        entry.Decode(extensions);
        DataHolder scratch;
        extensions.ContentsTo(scratch, scratch);
        reason = scratch.GetSingleInteger(X509Key::CRLReasonCode, CRLReason::Unspecified);
        namesCertificateIssuer = scratch.HasValue(X509Key::CertificateIssuer);
        hasUnknownCritical = extensions.PassedOverCritical();
    }
    entry.EndConstructed();
    // The same encoding as X509Certificate::Decode gives its serial number, so that the two can be
    // compared.
    m_serial = BigInteger::Encode(serial);
    m_time = std::move(time);
    m_reason = reason;
    m_namesCertificateIssuer = namesCertificateIssuer;
    m_hasUnknownCritical = hasUnknownCritical;
}

// For 00 7F and 01 00 the leading zero goes, and one byte against two gives less. A serial of
// zeros alone becomes empty and equals an empty one.
std::strong_ordering CompareSerialNumbers(ByteSpan a, ByteSpan b)
{
    const auto significant = [](ByteSpan serial) {
        return serial.subspan(std::ranges::find_if(serial, [](uint8_t byte) { return byte != 0; }) - serial.begin());
    };
    a = significant(a);
    b = significant(b);
    // Length decides first, because bytes alone would put 02 after 01 00. At equal length,
    // big-endian byte order is numeric order.
    if (a.size() != b.size()) return a.size() <=> b.size();
    return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
}

void EncodeCRLEntryList(DEREncoder& encoder, std::span<const X509CRLEntry> entries)
{
    for (const X509CRLEntry& entry : entries) encoder.Encode(entry);
}

void DecodeCRLEntryList(BERDecoder& decoder, std::vector<X509CRLEntry>& entries, bool refuseUnhandledCritical)
{
    // If the third item is malformed, the exception leaves the first two in `entries`; the earlier
    // contents are gone in any case.
    entries.clear();
    while (decoder.HasMoreItems()) {
        X509CRLEntry entry(refuseUnhandledCritical);
        decoder.Decode(entry);
        entries.push_back(std::move(entry));
    }
}

} // namespace ZARNBase
