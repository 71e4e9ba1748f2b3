/*
 * Keeps a list of extensions with their critical flags and converts it to and from DER. Decoding
 * has MakeExtension build an object for each OID, which then parses its own OCTET STRING; encoding
 * runs the other way through OID and EncodeInner. ContentsTo hands what the entries say to two
 * DataHolders, without their flags.
 */
#include "Certificates/X509/CertificateExtension.h"

#include "Certificates/X509/X509Extension.h"
#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Runtime/Text.h"

namespace ZARNBase {

OID CertificateExtension::OID() const
{
    return StringToOID(OIDName());
}

void CertificateExtensions::Add(const CertificateExtension& extension, bool critical)
{
    m_entries.push_back({extension.Clone(), critical});
}

void CertificateExtensions::ContentsTo(DataHolder& subject, DataHolder& issuer) const
{
    for (const Entry& entry : m_entries) entry.extension->ContentsTo(subject, issuer);
}

void CertificateExtensions::Encode(DEREncoder& encoder) const
{
    for (const Entry& entry : m_entries) {
        if (!entry.extension->ShouldEncode()) continue;
        encoder.BeginConstructed(ASN1Tag::Sequence).Encode(entry.extension->OID());
        // The flag is DEFAULT FALSE, and DER leaves out default values; Decode matches this by
        // starting from false and reading a BOOLEAN only if one is there.
        if (entry.critical) encoder.EncodeBoolean(true);
        encoder.EncodeString(entry.extension->EncodeInner(), ASN1Tag::OctetString).EndConstructed();
    }
}

void CertificateExtensions::Decode(BERDecoder& decoder)
{
    // Both results start afresh, so that one object can decode repeatedly. If decoding throws
    // midway, the entries read so far stay.
    m_entries.clear();
    m_passedOverCritical = false;
    BERDecoder list = decoder.BeginConstructed(ASN1Tag::Sequence);
    while (list.HasMoreItems()) {
        BERDecoder item = list.BeginConstructed(ASN1Tag::Sequence);
        ZARNBase::OID oid;
        bool critical = false;
        SecureBuffer value;
        item.Decode(oid);
        if (item.PeekObject().Is(ASN1Tag::Boolean, ASN1Class::Universal)) item.DecodeBoolean(critical);
        item.DecodeString(value, ASN1Tag::OctetString).ExpectEnd();
        item.EndConstructed();

        std::unique_ptr<CertificateExtension> extension = MakeExtension(oid, m_ofCRL);
        // Without an extension object the value is dropped, so a later Encode does not write it
        // again; if it was not critical, no trace remains.
        if (extension) {
            extension->DecodeInner(value);
            m_entries.push_back({std::move(extension), critical});
        } else if (critical && m_refuseUnhandledCritical) {
            throw DecodingError(Join({"Unknown X.509 extension marked as critical - ", oid.AsString()}));
        } else if (critical) {
            m_passedOverCritical = true;
        }
    }
    list.EndConstructed();
}

} // namespace ZARNBase
