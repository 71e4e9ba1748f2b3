/*
 * Keeps certificates in order and converts them to and from a DER sequence of PKCS #12 certificate
 * bags. Certificates enter as copies, through Add, AddEncoded, AssignChain or Decode, and leave as
 * a new entity from Get or as bytes from Encode. Except in Get, which has its own handlers, work
 * that may throw runs inside Guarded with the result to give on failure.
 */
#include "Documents/X509/CPCertificatesList.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Documents/X509/CPCertificate.h"

using namespace ZARNBase;

namespace {

// RFC 7292, 4.2 and 4.2.3.
constexpr std::string_view CertificateBag = "PKCS12.BagSet.CertificateBag";
constexpr std::string_view X509CertificateType = "PKCS9.CertTypes.X509Certificate";

} // namespace

StatusCode CPCertificatesList::Encode(HostBlob* out)
{
    if (!out) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        const OID bagType = StringToOID(CertificateBag);
        const OID certificateType = StringToOID(X509CertificateType);
        DEREncoder encoder;
        // The outer sequence is opened only for a list with elements. Otherwise an empty list
        // would encode as the two bytes 30 00, and the test for an empty encoding below would miss
        // it. The closing call further down must keep the same condition.
        if (!m_certificates.empty()) encoder.BeginConstructed(ASN1Tag::Sequence);
        for (const X509Certificate& certificate : m_certificates) {
            // Each certificate becomes SEQUENCE { bag type, [0] { SEQUENCE { certificate type, [0]
            // { OCTET STRING } } } }. The calls that close the levels mirror those that open them,
            // innermost first.
            encoder.BeginConstructed(ASN1Tag::Sequence)
                .Encode(bagType)
                .BeginExplicit(0)
                .BeginConstructed(ASN1Tag::Sequence)
                .Encode(certificateType)
                .BeginExplicit(0)
                .EncodeString(certificate.BEREncode().Span(), ASN1Tag::OctetString)
                .EndExplicit()
                .EndConstructed()
                .EndExplicit()
                .EndConstructed();
        }
        if (!m_certificates.empty()) encoder.EndConstructed();
        const SecureBuffer encoding = encoder.TakeContents();
        // An empty list has no encoding, and so no clone.
        return encoding.empty() ? Status::OutOfMemory : HandOut(encoding.Span(), *out);
    });
}

StatusCode CPCertificatesList::Decode(const HostBlob* in)
{
    if (!HasBytes(in)) return Status::WrongParameter;
    // From here on the old list is gone, even if the new bytes turn out to be unreadable; only the
    // parameter check above leaves it as it was.
    m_certificates.clear();
    const SecureBuffer bytes = HostBlobToSecureBuffer(in);
    // HasBytes has already turned away input without bytes, so an empty buffer here is taken to
    // mean that the copy failed.
    if (bytes.empty()) return Status::OutOfMemory;
    return Guarded(Status::TransformationFailed, [&] {
        const OID bagType = StringToOID(CertificateBag);
        const OID certificateType = StringToOID(X509CertificateType);
        BERDecoder contents = BERDecoder(bytes.Span()).BeginConstructed(ASN1Tag::Sequence);
        // A sequence without items skips the loop and gives Ok with an empty list.
        while (contents.HasMoreItems()) {
            BERDecoder bag = contents.BeginConstructed(ASN1Tag::Sequence);
            OID type;
            bag.Decode(type);
            // One bag of another type refuses the whole input: two certificates followed by a key
            // bag leave an empty list, not a list of two.
            if (type != bagType) {
                m_certificates.clear();
                return Status::WrongFormat;
            }
            BERDecoder bagValue = bag.BeginExplicit(0);
            BERDecoder certificateBag = bagValue.BeginConstructed(ASN1Tag::Sequence);
            certificateBag.Decode(type);
            if (type != certificateType) {
                m_certificates.clear();
                return Status::WrongFormat;
            }
            BERDecoder certificateValue = certificateBag.BeginExplicit(0);
            SecureBuffer der;
            certificateValue.DecodeString(der, ASN1Tag::OctetString);
            // The four levels are closed from the inside out before the certificate is added, so
            // an exception from one of them, or from parsing the certificate, adds nothing for
            // this bag.
            certificateValue.EndExplicit();
            certificateBag.EndConstructed();
            bagValue.EndExplicit();
            bag.EndConstructed();
            m_certificates.emplace_back(der.Span());
        }
        return Status::Ok;
    });
}

StatusCode CPCertificatesList::Clear()
{
    m_certificates.clear();
    return Status::Ok;
}

StatusCode CPCertificatesList::Add(ICPCertificate* certificate)
{
    const X509Certificate* held = Held<X509Certificate>(certificate);
    if (!held) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        m_certificates.push_back(*held);
        return Status::Ok;
    });
}

StatusCode CPCertificatesList::AddEncoded(const HostBlob* certificate)
{
    if (!certificate) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        CPCertificate decoded;
        if (const StatusCode status = decoded.Decode(certificate)) return status;
        // Add stores a copy, so a local entity that ends with this call can be passed by address.
        return Add(&decoded);
    });
}

StatusCode CPCertificatesList::Get(uint32_t index, ICPCertificate** out)
{
    if (!out) return Status::WrongParameter;
    // With three certificates, index 3 gives EndOfList, so a host can count up from 0 until it
    // sees that status. The check also keeps ListElement from throwing.
    if (index >= m_certificates.size()) return Status::EndOfList;
    try {
        *out = std::make_unique<CPCertificate>(ListElement(m_certificates, index)).release();
        return Status::Ok;
    } catch (const std::bad_alloc&) {
        return Status::OutOfMemory;
    } catch (...) {
        return Status::TransformationFailed;
    }
}

StatusCode CPCertificatesList::GetAt(uint32_t index, ICPCertificate** out)
{
    return Get(index, out);
}

bool CPCertificatesList::AssignChain(std::span<const X509Certificate* const> chain) noexcept
{
    return Guarded(false, [&] {
        // The copies are made aside and swapped in last. This also lets the chain point into
        // m_certificates itself, since the old elements live until the local list is destroyed.
        // The pointers must not be null.
        CertificateList copies;
        for (const X509Certificate* certificate : chain) copies.push_back(*certificate);
        m_certificates.swap(copies);
        return true;
    });
}
