/*
 * Holds an ordered list of CV certificates and converts it to and from one ASN.1 encoding. Decode
 * and the constructor keep the order they are given, while Add and AddEncoded put the new
 * certificate in front. Get hands out entities by index.
 */
#include "Documents/CVC/CVCertificatesList.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Documents/CVC/CVCertificate.h"

using ZARNBase::CVCCertificate;

CVCertificatesList::CVCertificatesList(const std::vector<CVCCertificate>& certificates)
    : m_certificates(certificates.begin(), certificates.end())
{
}

StatusCode CVCertificatesList::Encode(HostBlob* out)
{
    if (!out) return Status::WrongParameter;
    if (m_certificates.empty()) return Status::OutOfMemory;
    return Guarded(Status::TransformationFailed, [&] {
        ZARNBase::DEREncoder encoder;
        // Each certificate is an OCTET STRING in a SEQUENCE of its own, all within an outer
        // SEQUENCE. A certificate of the three bytes AA BB CC would give 30 07 30 05 04 03 AA BB
        // CC.
        encoder.BeginConstructed(ZARNBase::ASN1Tag::Sequence);
        for (const CVCCertificate& certificate : m_certificates) {
            encoder.BeginConstructed(ZARNBase::ASN1Tag::Sequence)
                .EncodeString(certificate.BEREncode(), ZARNBase::ASN1Tag::OctetString)
                .EndConstructed();
        }
        return HandOut(encoder.EndConstructed().TakeContents(), *out);
    });
}

StatusCode CVCertificatesList::Decode(const HostBlob* in)
{
    if (!HasBytes(in)) return Status::WrongParameter;
    // The old contents go even if the decoding then fails; only a null or empty input leaves them
    // alone.
    m_certificates.clear();
    return Guarded(Status::TransformationFailed, [&] {
        ZARNBase::BERDecoder list = ZARNBase::BERDecoder(BytesOf(in)).BeginConstructed(ZARNBase::ASN1Tag::Sequence);
        while (list.HasMoreItems()) {
            ZARNBase::SecureBuffer encoding;
            list.BeginConstructed(ZARNBase::ASN1Tag::Sequence)
                .DecodeString(encoding, ZARNBase::ASN1Tag::OctetString)
                .EndConstructed();
            m_certificates.emplace_back(encoding);
        }
        return Status::Ok;
    });
}

StatusCode CVCertificatesList::Clear()
{
    m_certificates.clear();
    return Status::Ok;
}

StatusCode CVCertificatesList::Add(ICVCertificate* certificate)
{
    const CVCCertificate* held = Held<CVCCertificate>(certificate);
    if (!held) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        // The newest comes first: after Add(A) and Add(B), index 0 is B and index 1 is A. Adding
        // from the root downwards thus gives the order of GetChain, with the root last.
        m_certificates.push_front(*held);
        return Status::Ok;
    });
}

StatusCode CVCertificatesList::AddEncoded(const HostBlob* der)
{
    CVCertificate certificate;
    if (const StatusCode status = certificate.Decode(der)) return status;
    return Add(&certificate);
}

StatusCode CVCertificatesList::Get(uint32_t index, ICVCertificate** out)
{
    if (!out) return Status::WrongParameter;
    // Lets a caller count up from 0 until EndOfList, as the list offers no count.
    if (index >= m_certificates.size()) return Status::EndOfList;
    return HandOutEntity<CVCertificate>(*out, m_certificates[index]);
}

StatusCode CVCertificatesList::GetAt(uint32_t index, ICVCertificate** out)
{
    return Get(index, out);
}
