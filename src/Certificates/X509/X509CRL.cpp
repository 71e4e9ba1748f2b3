/*
 * Reads a certificate revocation list into memory and answers queries about it. Both constructors
 * end in DoDecode, through which Decode takes the signed fields in their fixed order and leaves
 * the optional tail to DecodeOptionalFields. Times and extension values go into one holder,
 * m_info, from which the getters read them back on each call. The entries sit in a shared vector
 * that is replaced as a whole and not altered in place.
 */
#include "Certificates/X509/X509CRL.h"

#include "Certificates/X509/CertificateExtension.h"
#include "Certificates/X509/X509Keys.h"
#include "Common/ASN1/BERDecoder.h"
#include "Common/Pipes/MemoryDataSource.h"
#include "Common/Runtime/Text.h"

#include <algorithm>

namespace ZARNBase {

X509CRL::X509CRLError::X509CRLError(std::string_view text) : std::runtime_error("X509 CRL - " + std::string(text)) {}

// m_revoked starts as an empty vector, not as null, because RevokedEntries dereferences it even
// when the CRL has no list.
X509CRL::X509CRL(DataSource& source, bool refuseUnhandledCritical)
    : X509Object(source, "X509 CRL/CRL"), m_refuseUnhandledCritical(refuseUnhandledCritical),
      m_revoked(std::make_shared<const std::vector<X509CRLEntry>>())
{
    DoDecode();
}

// The temporary source binds to the private rvalue constructor and lives until the delegated
// construction, decoding included, is over.
X509CRL::X509CRL(ByteSpan bytes, bool refuseUnhandledCritical)
    : X509CRL(MemoryDataSource(bytes), refuseUnhandledCritical)
{
}

X509Time X509CRL::ThisUpdate() const
{
    return X509Time(m_info.GetSingle(X509Key::CRLBegin));
}

X509Time X509CRL::NextUpdate() const
{
    return X509Time(m_info.GetSingle(X509Key::CRLEnd));
}

BigInteger X509CRL::CRLNumber() const
{
    return m_info.GetSingleNumber(X509Key::CRLNumber);
}

SecureBuffer X509CRL::AuthorityKeyID() const
{
    return m_info.GetSingleBytes(X509Key::AuthorityKeyID);
}

void X509CRL::Decode(BERDecoder& tbs)
{
    uint32_t version = 0;
    // The version is optional. Without it 0 stands, which is version 1; a raw 1 is version 2, and
    // a raw 2 throws with "3" in the message.
    if (tbs.PeekObject().Is(ASN1Tag::Integer, ASN1Class::Universal)) tbs.DecodeUInt32(version);
    if (version > 1) throw X509CRLError("Unknown X.509 CRL version - " + ToString(uint64_t{version} + 1));

    AlgorithmIdentifier algorithm;
    tbs.Decode(algorithm);
    if (!(algorithm == SignatureAlgorithm())) throw X509CRLError("Algorithm identifier mismatch");

    X509DN issuer;
    tbs.Decode(issuer);
    // Taken before KeepX520Attributes, so that m_info has all attributes of the issuer while
    // m_issuerDN shows the X.520 ones alone.
    m_info.Add(issuer.Contents());
    issuer.KeepX520Attributes();
    m_issuerDN = std::move(issuer);

    X509Time thisUpdate;
    X509Time nextUpdate;
    tbs.Decode(thisUpdate).Decode(nextUpdate);
    m_info.Add(X509Key::CRLBegin, thisUpdate.Readable());
    m_info.Add(X509Key::CRLEnd, nextUpdate.Readable());

    DecodeOptionalFields(tbs);
    tbs.ExpectEnd();
    // Has to follow DecodeOptionalFields, which sets all that is tested here: the extension
    // values, m_passedOverCritical and the entries.
    m_complete = !m_info.HasValue(X509Key::DeltaCRLIndicator) && !m_info.HasValue(X509Key::IssuingDistributionPoint) &&
                 !m_passedOverCritical && std::ranges::none_of(*m_revoked, [](const X509CRLEntry& entry) {
                     return entry.NamesCertificateIssuer() || entry.HasUnknownCritical();
                 });
}

void X509CRL::DecodeOptionalFields(BERDecoder& tbs)
{
    BERObject item = tbs.NextObject();
    if (item.Exists() && item.type == ASN1Tag::Sequence) {
        if (item.tagClass != ASN1Class::Constructed) throw X509CRLError("Unknown tag in CRL");
        std::vector<X509CRLEntry> revoked;
        BERDecoder list(item);
        while (list.HasMoreItems()) {
            X509CRLEntry entry(m_refuseUnhandledCritical);
            list.Decode(entry);
            revoked.push_back(std::move(entry));
        }
        revoked.shrink_to_fit();
        m_revoked = std::make_shared<const std::vector<X509CRLEntry>>(std::move(revoked));
        item = tbs.NextObject();
    }
    if (item.Exists() && item.type == 0) {
        if (item.tagClass != ASN1Class::Explicit) throw X509CRLError("Unknown tag in CRL");
        // BeginExplicit reads the [0] tag itself, so the item that was fetched to look at its tag
        // goes back first.
        tbs.PushBack(std::move(item));
        CertificateExtensions extensions(m_refuseUnhandledCritical, true);
        tbs.BeginExplicit(0).Decode(extensions).EndExplicit();
        // A CRL has no subject, so both destinations are the same holder.
        extensions.ContentsTo(m_info, m_info);
        m_passedOverCritical = extensions.PassedOverCritical();
        item = tbs.NextObject();
    }
    // Reached with an item if a field is unknown, repeated or out of order, such as a list after
    // the extensions.
    if (item.Exists()) throw X509CRLError("Unknown tag in CRL");
}

} // namespace ZARNBase
