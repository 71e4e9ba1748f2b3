/*
 * Reads a CMS ContentInfo as a current layer, made of a content type and its bytes, and checks a
 * signer over it. The constructor fills the layer from the outer ContentInfo; DecodeSignedData
 * replaces it with the encapsulated content, hands certificates and CRLs to the caller's store and
 * leaves a cursor at the signer infos. NextSigner reads a signer's identifier and saves the
 * position behind it, from which VerifySigner works. GetData gives out the current layer whether
 * or not a signer has been verified, so a caller has to act on VerifySigner's answer first.
 */
#include "Certificates/CMS/CMSDecoder.h"

#include "Certificates/X509/SignatureScheme.h"
#include "Certificates/X509/X509CRL.h"
#include "Certificates/X509/X509Certificate.h"
#include "Certificates/X509/X509Store.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/BigInteger/BigInteger.h"
#include "Common/Codecs/PEM.h"
#include "Common/Pipes/MemoryDataSource.h"
#include "Common/Runtime/Exceptions.h"

namespace ZARNBase {

namespace {

// Versions of RFC 5652, 5.1 and 5.3 for signers identified by issuer and serial number.
bool IsSignedDataVersion(uint32_t version)
{
    return version == 1 || version == 3;
}

/// Whether an attribute's SET OF values holds exactly one.
bool HasOneValue(BERDecoder values)
{
    // The decoder is a copy, so the caller's still stands before the first value and can read it
    // afterwards. An empty SET and one of two values both give false.
    if (!values.HasMoreItems()) return false;
    static_cast<void>(values.NextObject());
    return !values.HasMoreItems();
}

SecureBuffer DERFromInput(ByteSpan bytes)
{
    MemoryDataSource source(bytes);
    // Input that does not look like DER, or that matches as PEM, goes to the PEM decoder, which is
    // left to refuse input of neither kind.
    if (LooksLikeDER(source) && !PEMMatches(source)) return SecureBuffer(bytes);
    return PEMDecodeWithLabel(source, "PKCS7");
}

} // namespace

CMSDecoder::CMSDecoder(ByteSpan bytes)
{
    const SecureBuffer der = DERFromInput(bytes);
    BERDecoder input(der);
    BERDecoder contentInfo = input.BeginConstructed(ASN1Tag::Sequence);
    contentInfo.Decode(m_type);
    // The content is optional; without it m_content stays empty. With it, m_content holds the
    // whole encoded object inside [0], its own header included, which is why DecodeSignedData can
    // begin by opening a SEQUENCE.
    if (contentInfo.HasMoreItems()) {
        BERDecoder content = contentInfo.BeginExplicit(0);
        content.ReadRemainingBytes(m_content);
    }
    contentInfo.EndConstructed();
}

std::string CMSDecoder::LayerType() const
{
    std::string name = OIDToString(m_type);
    // OIDToString gives the dotted form for an OID without a name, so equality with that form
    // means that the type is unknown.
    if (name == m_type.AsString()) throw DecodingError("CMS decoder - unknown or unsupported content type");
    return name;
}

SecureBuffer CMSDecoder::GetData() const
{
    const std::string type = LayerType();
    if (type != "CMS.DataContent" && type != "LDS.SecurityObject")
        throw InvalidState("CMS decoder - can't retrieve data from non-data layer");
    return m_content;
}

void CMSDecoder::DecodeSignedData(X509Store& store)
{
    if (!OIDEqualsName(m_type, "CMS.SignedData"))
        throw InvalidState("CMS decoder - can't verify signature on non-signed data layer");
    BERDecoder input(m_content);
    BERDecoder signedData = input.BeginConstructed(ASN1Tag::Sequence);
    uint32_t version = 0;
    signedData.DecodeUInt32(version);
    if (!IsSignedDataVersion(version)) throw DecodingError("CMS - unknown version for signed data");

    // The signer names its own digest algorithm; this list only helps a reader that hashes as it goes.
    AlgorithmIdentifier digestAlgorithm;
    signedData.BeginConstructed(ASN1Tag::Set).Decode(digestAlgorithm).EndConstructed();

    OID type;
    SecureBuffer content;
    BERDecoder encapsulated = signedData.BeginConstructed(ASN1Tag::Sequence);
    encapsulated.Decode(type);
    BERDecoder eContent = encapsulated.BeginExplicit(0);
    // The OCTET STRING header is dropped here: the message digest, or a signature without signed
    // attributes, covers only the octets inside.
    eContent.DecodeString(content, ASN1Tag::OctetString).EndExplicit();
    encapsulated.EndConstructed();

    BERObject next = signedData.NextObject();
    // Certificates [0] and CRLs [1] are both optional, so one object is read ahead and tested
    // against each tag in turn; the first that is neither goes back for the signers. Certificates
    // have to be stored first, since a CRL is kept only if its issuer is already there.
    if (next.Is(0, ASN1Class::Explicit)) {
        BERDecoder certificates(next);
        while (certificates.HasMoreItems()) store.AddCertificate(X509Certificate(certificates.NextObject().encoding));
        next = signedData.NextObject();
    }
    if (next.Is(1, ASN1Class::Explicit)) {
        BERDecoder crls(next);
        // One whose issuer the store lacks is dropped.
        while (crls.HasMoreItems()) static_cast<void>(store.AddCRL(X509CRL(crls.NextObject().encoding)));
        next = signedData.NextObject();
    }
    signedData.PushBack(std::move(next));
    BERDecoder signers = signedData.BeginConstructed(ASN1Tag::Set);

    // The members change only after the layer has been read, so a decoding error leaves the old
    // layer in place, though the store may have gained entries by then. Resetting m_signer keeps
    // VerifySigner from checking a signer of the previous layer against the new content.
    m_type = std::move(type);
    m_content = std::move(content);
    m_cursor.emplace(std::move(signers));
    m_signer.reset();
}

BERDecoder& CMSDecoder::Cursor()
{
    if (!m_cursor) throw InvalidState("CMS decoder - no signed data layer is open");
    return *m_cursor;
}

bool CMSDecoder::NextSigner(X509DN& issuer, SecureBuffer& serial)
{
    // Works on a copy, so a malformed signer leaves m_cursor where it was.
    BERDecoder signers = Cursor();
    if (!signers.HasMoreItems()) return false;
    BERDecoder signer = signers.BeginConstructed(ASN1Tag::Sequence);
    uint32_t version = 0;
    signer.DecodeUInt32(version);
    if (!IsSignedDataVersion(version)) throw DecodingError("CMS - unknown version for signer information");
    const BERObject identifier = signer.NextObject();
    // A subjectKeyIdentifier [0] names no certificate that a store can look up by issuer.
    if (!identifier.Is(ASN1Tag::Sequence, ASN1Class::Constructed))
        throw DecodingError("CMS - unknown tag for certificate identifier");
    BigInteger number;
    BERDecoder(identifier).Decode(issuer).DecodeInteger(number);
    // Comparable with the names of certificates, which keep these alone.
    issuer.KeepX520Attributes();
    serial = BigInteger::Encode(number);
    // Saved before the cursor takes over the decoder: VerifySigner starts from this copy at every
    // call, which lets a caller try several certificates.
    m_signer = signer;
    *m_cursor = std::move(signer);
    return true;
}

bool CMSDecoder::VerifySigner(const X509Certificate& certificate, AlgorithmIdentifier& signatureAlgorithm)
{
    if (!m_signer) throw InvalidState("CMS decoder - no signer is open");
    BERDecoder signer = *m_signer;
    AlgorithmIdentifier digestAlgorithm;
    signer.Decode(digestAlgorithm);

    std::optional<SecureBuffer> signedAttributes; // As they are signed: a SET OF (RFC 5652, 5.4).
    SecureBuffer expectedDigest;
    // RFC 5652, 5.3, 11.1, 11.2 and 11.3: one content type and one message digest, and at most one signing time,
    // each of one value. With any other count, which type, digest or time the signer vouched for is not certain.
    size_t contentTypes = 0;
    size_t messageDigests = 0;
    size_t signingTimes = 0;
    bool singleValued = true;
    BERObject next = signer.NextObject();
    if (next.Is(0, ASN1Class::Explicit)) {
        // The signature covers the attributes under the SET tag 0x31, while the SignerInfo carries
        // them under 0xA0, so the same contents are wrapped again with the other tag before
        // verification.
        signedAttributes = DEREncoder().AddObject(ASN1Tag::Set, ASN1Class::Constructed, next.value).TakeContents();
        BERDecoder attributes(next);
        while (attributes.HasMoreItems()) {
            BERDecoder attribute = attributes.BeginConstructed(ASN1Tag::Sequence);
            OID type;
            attribute.Decode(type);
            BERDecoder values = attribute.BeginConstructed(ASN1Tag::Set);
            const bool messageDigest = OIDEqualsName(type, "PKCS9.MessageDigest");
            const bool contentType = !messageDigest && OIDEqualsName(type, "PKCS9.ContentType");
            const bool signingTime = !messageDigest && !contentType && OIDEqualsName(type, "PKCS9.SigningTime");
            // A wrong number of values is only noted here, so that parsing goes on and
            // signatureAlgorithm can still be set before the answer false. The values are not read
            // and the counter stays as it was.
            if ((messageDigest || contentType || signingTime) && !HasOneValue(values)) {
                singleValued = false;
            } else if (messageDigest) {
                ++messageDigests;
                values.DecodeString(expectedDigest, ASN1Tag::OctetString);
            } else if (contentType) {
                ++contentTypes;
                OID layerType;
                values.Decode(layerType);
                if (layerType != m_type) throw DecodingError("CMS decoder - inner type types mismatch");
            } else if (signingTime) {
                ++signingTimes; // Not read: the library judges no time by it.
            } else {
                throw DecodingError("CMS decoder - unknown attribute found - " + OIDToString(type));
            }
        }
    } else {
        signer.PushBack(std::move(next));
    }
    SecureBuffer signature;
    signer.Decode(signatureAlgorithm).DecodeString(signature, ASN1Tag::OctetString).ExpectEnd();
    *m_cursor = std::move(signer);

    const std::string digestName = OIDToString(digestAlgorithm.oid);
    if (signedAttributes) {
        // Two message digests, for example, leave the second in expectedDigest and messageDigests
        // at 2, so the answer is false before a digest is compared.
        if (!singleValued || contentTypes != 1 || messageDigests != 1 || signingTimes > 1) return false;
        // With signed attributes the signature covers them and not the content itself; this
        // comparison is what ties the content to the signature.
        const SecureBuffer digest = GetHashFunction(digestName)->Process(m_content);
        if (digest != expectedDigest) return false;
    }
    // A key or algorithm that cannot be used for verifying counts as a signature that does not
    // match, so the caller gets false and not an exception.
    try {
        return VerifySignature(*certificate.SubjectPublicKey(), signatureAlgorithm,
                               signedAttributes ? ByteSpan(*signedAttributes) : ByteSpan(m_content), signature,
                               digestName);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace ZARNBase
