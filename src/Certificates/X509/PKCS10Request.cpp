/*
 * Parses a certification request and accepts it only if its signature verifies under the key
 * inside it. Construction runs the whole decoding: version, subject name, public key and
 * attributes, then the signature. Attributes end up as entries of the Subject() holder, from which
 * the accessors later answer.
 */
#include "Certificates/X509/PKCS10Request.h"

#include "Certificates/X509/Attribute.h"
#include "Certificates/X509/CertificateExtension.h"
#include "Certificates/X509/X509Keys.h"
#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Pipes/MemoryDataSource.h"
#include "Common/Runtime/Text.h"

namespace ZARNBase {

PKCS10Request::PKCS10Request(DataSource& source)
    : X509SubjectObject(source, "CERTIFICATE REQUEST/NEW CERTIFICATE REQUEST")
{
    // Decode is virtual, and a call from a base class constructor would not reach this class's
    // override, so decoding starts here.
    DoDecode();
}

// The temporary source binds to the private rvalue constructor, which passes it on as an lvalue;
// it lives until that constructor has finished reading.
PKCS10Request::PKCS10Request(ByteSpan bytes) : PKCS10Request(MemoryDataSource(bytes)) {}

bool PKCS10Request::IsCA() const
{
    return Subject().GetSingleInteger(X509Key::IsCA, 0) != 0;
}

std::vector<OID> PKCS10Request::ExtendedKeyUsage() const
{
    std::vector<OID> purposes;
    for (const std::string& dotted : Subject().Get(X509Key::ExtendedKeyUsage)) purposes.emplace_back(dotted);
    return purposes;
}

ASN1AlternativeName PKCS10Request::SubjectAlternativeName() const
{
    return MakeAlternativeName(Subject());
}

void PKCS10Request::Decode(BERDecoder& tbs)
{
    uint32_t version = 0;
    tbs.DecodeUInt32(version);
    if (version != 0) throw DecodingError("Unknown version code in PKCS#10 request - " + ToString(version));

    X509DN subject;
    tbs.Decode(subject);
    // What the CA signs is the name that it can read; attributes it does not know stay out of the certificate.
    subject.ForgetEncoding();
    SetSubjectDN(std::move(subject));

    DecodePublicKey(tbs, "PKCS#10 request - unexpected tag for public Key");
    DecodeAttributes(tbs);
    tbs.ExpectEnd();

    // A key that the library cannot build, such as one on an unknown curve, is a key that no signature verifies under.
    std::unique_ptr<PublicKey> key;
    try {
        key = SubjectPublicKey();
    } catch (const SearchError&) {
        throw DecodingError("X.509 - public key decoding failed");
    }
    if (!CheckSignature(*key)) throw DecodingError("PKCS#10 request - bad signature");
}

void PKCS10Request::DecodeAttributes(BERDecoder& tbs)
{
    const BERObject item = tbs.NextObject();
    // A request that ends after the public key is accepted as one without attributes.
    if (!item.Exists()) return;
    if (!item.Is(0, ASN1Class::Explicit)) {
        throw BERBadTag("PKCS10 request - unexpected tag for attributes", item.type, item.tagClass);
    }
    BERDecoder attributes(item);
    while (attributes.HasMoreItems()) {
        Attribute attribute;
        attributes.Decode(attribute);
        HandleAttribute(attribute);
    }
}

void PKCS10Request::HandleAttribute(const Attribute& attribute)
{
    // Attributes with other OIDs are passed over without an error, and their values are not
    // parsed.
    BERDecoder values(attribute.values);
    if (OIDEqualsName(attribute.oid, "PKCS9.EMailAddress")) {
        ASN1String address;
        values.Decode(address);
        Subject().Add(X509Key::EMail, address.LocalValue());
    } else if (OIDEqualsName(attribute.oid, "PKCS9.ChallengePassword")) {
        ASN1String password;
        values.Decode(password);
        Subject().Add(X509Key::ChallengePassword, password.Value());
    } else if (OIDEqualsName(attribute.oid, "PKCS9.ExtensionRequest")) {
        // The default arguments apply, so an unknown extension marked critical makes the whole
        // request fail.
        CertificateExtensions extensions;
        values.Decode(extensions).ExpectEnd();
        // A request has no issuer, so what the extensions say of one is collected here and
        // discarded.
        DataHolder issuerSide;
        extensions.ContentsTo(Subject(), issuerSide);
    }
}

} // namespace ZARNBase
