/*
 * Decodes a certificate's signed part in one pass and answers queries from the result. What
 * concerns the subject goes into the holder of the base class, what concerns the issuer into
 * m_issuer, and most getters look up a key in one of the two. The helpers called by Decode each
 * consume the next fields from the same decoder, so their order is that of the encoding.
 */
#include "Certificates/X509/X509Certificate.h"

#include "Certificates/X509/CertificateExtension.h"
#include "Certificates/X509/X509Keys.h"
#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/BigInteger/BigInteger.h"
#include "Common/Pipes/MemoryDataSource.h"
#include "Common/Runtime/Text.h"

namespace ZARNBase {
namespace {

constexpr uint32_t IssuerUniqueIDTag = 1;
constexpr uint32_t SubjectUniqueIDTag = 2;
constexpr uint32_t ExtensionsTag = 3;
/// The raw version field of version 3.
constexpr uint32_t LastVersion = 2;

} // namespace

X509Certificate::X509Certificate(DataSource& source) : X509SubjectObject(source, "CERTIFICATE/X509 CERTIFICATE")
{
    // Called in this body because a virtual call from a base constructor would not reach this
    // class's Decode.
    DoDecode();
}

X509Certificate::X509Certificate(ByteSpan bytes) : X509Certificate(MemoryDataSource(bytes)) {}

void X509Certificate::Decode(BERDecoder& tbs)
{
    uint32_t version = 0;
    BERObject first = tbs.NextObject();
    if (first.Is(0, ASN1Class::Explicit)) {
        BERDecoder(first).DecodeUInt32(version).ExpectEnd();
    } else {
        // Without the [0] tag this is already the serial number, so it goes back, and version
        // stays 0, which means version 1.
        tbs.PushBack(std::move(first));
    }

    BigInteger serial;
    AlgorithmIdentifier algorithm;
    X509DN issuer;
    X509DN subject;
    tbs.DecodeInteger(serial).Decode(algorithm).Decode(issuer);
    tbs.BeginConstructed(ASN1Tag::Sequence).Decode(m_start).Decode(m_end).EndConstructed();
    tbs.Decode(subject);

    // The message gives the raw field: a raw 2 is version 3 and passes, a raw 3 throws with "3".
    if (version > LastVersion) throw DecodingError(Join({"Unknown X.509 certificate version ", ToString(version)}));
    if (!(algorithm == SignatureAlgorithm())) throw DecodingError("X.509 certificate - algorithm identifier mismatch");

    // Compared while both names are whole. After KeepX520Attributes the issuer would lack, say, an
    // e-mail attribute that the subject still has, and equal names would differ.
    m_selfIssued = subject == issuer;
    m_issuer.Add(issuer.Contents());
    issuer.KeepX520Attributes();
    m_issuerDN = std::move(issuer);
    SetSubjectDN(std::move(subject));

    DecodePublicKey(tbs, "X.509 certificate - unexpected tag for public key");
    DecodeUniqueIDs(tbs);
    DecodeExtensions(tbs);
    if (tbs.HasMoreItems()) throw DecodingError("X.509 certificate - TBS has more items that expected");

    DataHolder& holder = Subject();
    holder.Add(X509Key::Version, version);
    holder.Add(X509Key::Serial, BigInteger::Encode(serial));
    holder.Add(X509Key::Begin, m_start.Readable());
    holder.Add(X509Key::End, m_end.Readable());
}

void X509Certificate::DecodeUniqueIDs(BERDecoder& tbs)
{
    SecureBuffer issuerID;
    SecureBuffer subjectID;
    tbs.DecodeOptionalString(issuerID, ASN1Tag::BitString, IssuerUniqueIDTag)
        .DecodeOptionalString(subjectID, ASN1Tag::BitString, SubjectUniqueIDTag);
    // Both IDs use the same key; only the holder tells the issuer's from the subject's.
    m_issuer.Add(X509Key::UniqueID, issuerID);
    Subject().Add(X509Key::UniqueID, subjectID);
}

void X509Certificate::DecodeExtensions(BERDecoder& tbs)
{
    const BERObject item = tbs.NextObject();
    // Extensions are optional, so the end of the data is fine here, but any other tag is an error.
    if (!item.Exists()) return;
    if (!item.Is(ExtensionsTag, ASN1Class::Explicit)) {
        throw BERBadTag("Unknown tag in X.509 certificate", item.type, item.tagClass);
    }
    CertificateExtensions extensions(true);
    BERDecoder(item).Decode(extensions).ExpectEnd();
    // Splits the values by whom they describe: SubjectKeyID is later read from Subject(),
    // AuthorityKeyID from m_issuer.
    extensions.ContentsTo(Subject(), m_issuer);
}

uint32_t X509Certificate::Version() const
{
    // The holder has the raw field, so 2 is returned as 3.
    return Subject().GetSingleInteger(X509Key::Version, 0) + 1;
}

SecureBuffer X509Certificate::SerialNumber() const
{
    return Subject().GetSingleBytes(X509Key::Serial);
}

std::vector<std::string> X509Certificate::IssuerInfo(std::string_view name) const
{
    // Aliases are resolved first, so "Country" finds what is stored as "X520.Country".
    return m_issuer.Get(DerefAttributeName(name));
}

SecureBuffer X509Certificate::SubjectKeyID() const
{
    return Subject().GetSingleBytes(X509Key::SubjectKeyID);
}

SecureBuffer X509Certificate::AuthorityKeyID() const
{
    return m_issuer.GetSingleBytes(X509Key::AuthorityKeyID);
}

X509Time X509Certificate::PrivateKeyNotBefore() const
{
    return X509Time(Subject().GetSingle(X509Key::PrivateKeyNotBefore, ""));
}

X509Time X509Certificate::PrivateKeyNotAfter() const
{
    return X509Time(Subject().GetSingle(X509Key::PrivateKeyNotAfter, ""));
}

std::vector<std::string> X509Certificate::ExtendedKeyUsage() const
{
    std::vector<std::string> names;
    for (const std::string& dotted : Subject().Get(X509Key::ExtendedKeyUsage))
        names.push_back(OIDToString(OID(dotted)));
    return names;
}

// Without basic constraints the default 0 gives false. With them, a key usage that is restricted
// but lacks KeyCertSign, such as digital signatures alone, gives false too.
bool X509Certificate::IsCA() const
{
    const KeyUsageBits usage = KeyUsageConstraints();
    return Subject().GetSingleInteger(X509Key::IsCA, 0) != 0 &&
           (usage == KeyUsageBit::NoConstraints || (usage & KeyUsageBit::KeyCertSign) != 0);
}

bool X509Certificate::IsRoot() const
{
    if (!m_selfIssued) return false;
    const SecureBuffer subjectKey = SubjectKeyID();
    const SecureBuffer authorityKey = AuthorityKeyID();
    // The identifiers can rule a root out only if both are present: 0A against 0B gives false,
    // while one missing leaves the equal names to decide. IsCA is not consulted.
    return subjectKey.empty() || authorityKey.empty() || subjectKey == authorityKey;
}

} // namespace ZARNBase
