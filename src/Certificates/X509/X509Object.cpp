/*
 * Reads, checks and writes the signed envelope common to X.509 objects: a SEQUENCE of the signed
 * content, the signature algorithm and the signature. Init accepts DER or PEM and splits the
 * envelope, keeping the signed content as raw bytes; DoDecode interprets those bytes later and
 * therefore has to come after Init. Verification, comparison and encoding work on the stored
 * parts, while MakeSigned builds a new envelope from content that is already encoded.
 */
#include "Certificates/X509/X509Object.h"

#include "Certificates/X509/SignatureScheme.h"
#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/Codecs/PEM.h"
#include "Common/Runtime/Text.h"
#include "Cryptography/Signature/PublicKeySigner.h"

#include <algorithm>

namespace ZARNBase {
namespace {

// The content goes in as raw bytes because the signature covers exactly these; encoding it anew
// could change them and make the signature fail.
void EncodeSigned(DEREncoder& encoder, ByteSpan tbs, const AlgorithmIdentifier& algorithm, ByteSpan signature)
{
    encoder.BeginConstructed(ASN1Tag::Sequence)
        .AddRawBytes(tbs)
        .Encode(algorithm)
        .EncodeString(signature, ASN1Tag::BitString)
        .EndConstructed();
}

} // namespace

X509Object::X509Object(DataSource& source, std::string_view labels)
{
    Init(source, labels);
}

void X509Object::Init(DataSource& source, std::string_view labels)
{
    // The labels are alternatives separated by slashes: "A/B" accepts PEM labelled A or B, and
    // errors name A.
    std::vector<std::string> accepted = SplitOn(labels, '/');
    if (accepted.empty()) throw std::invalid_argument("Bad labels to X.509 object");
    m_firstLabel = accepted.front();

    try {
        // Whatever is not plainly DER is taken as PEM, so unrecognisable input fails in PEMDecode.
        if (LooksLikeDER(source) && !PEMMatches(source)) {
            DecodeFrom(BERDecoder(source));
            return;
        }
        std::string label;
        const SecureBuffer der = PEMDecode(source, label);
        if (std::ranges::find(accepted, label) == accepted.end()) {
            throw DecodingError(Join({"Invalid PEM label - ", label}));
        }
        DecodeFrom(BERDecoder(der));
    } catch (const DecodingError& error) {
        throw DecodingError(Join({m_firstLabel, " decoding failed - ", error.what()}));
    }
}

void X509Object::DecodeFrom(BERDecoder decoder)
{
    BERDecoder object = decoder.BeginConstructed(ASN1Tag::Sequence);
    const BERObject tbs = object.NextObject();
    if (!tbs.Exists()) throw BERDecodingError("X.509 object has no content");
    // Keeps the complete encoding, tag and length included, as that is what was signed.
    m_tbs.Set(tbs.encoding);
    // The signature does not cover this identifier, so nothing of it may pass unread.
    const BERObject& algorithm = object.PeekObject();
    if (!algorithm.Is(ASN1Tag::Sequence, ASN1Class::Constructed)) {
        throw BERBadTag("X.509 object - unexpected tag for signature algorithm", algorithm.type, algorithm.tagClass);
    }
    object.Decode(m_signatureAlgorithm);
    const ByteSpan signature = object.PeekObject().value;
    // The first octet of a BIT STRING counts its unused bits. It is noted before DecodeString
    // consumes the object, and IsSignedBy then rejects a count other than zero.
    m_signatureHasUnusedBits = !signature.empty() && signature[0] != 0;
    object.DecodeString(m_signature, ASN1Tag::BitString).ExpectEnd();
}

void X509Object::DoDecode()
{
    try {
        BERDecoder whole(m_tbs);
        // Steps inside the outer SEQUENCE of the content, so Decode starts at its first field.
        BERDecoder tbs(whole.NextObject());
        Decode(tbs);
    } catch (const std::invalid_argument& error) {
        throw DecodingError(Join({m_firstLabel, " decoding failed (", error.what(), ")"}));
    }
}

SecureBuffer X509Object::BEREncode() const
{
    DEREncoder encoder;
    EncodeSigned(encoder, m_tbs, m_signatureAlgorithm, m_signature);
    return encoder.TakeContents();
}

// May throw, for instance from VerifySignature; CheckSignature turns that into false.
bool X509Object::IsSignedBy(const PublicKey& issuerKey) const
{
    return !m_signatureHasUnusedBits && VerifySignature(issuerKey, m_signatureAlgorithm, m_tbs, m_signature);
}

bool X509Object::CheckSignature(const PublicKey& issuerKey) const noexcept
{
    try {
        return IsSignedBy(issuerKey);
    } catch (...) {
        return false;
    }
}

bool X509Object::operator==(const X509Object& other) const
{
    return m_tbs == other.m_tbs && m_signatureAlgorithm == other.m_signatureAlgorithm &&
           m_signature == other.m_signature;
}

// Signs the given bytes and wraps them unchanged. The tbs must be a complete DER object, and the
// algorithm must describe what the signer does, since it is written without being compared.
SecureBuffer MakeSigned(PublicKeySigner& signer, RandomNumberGenerator& rng, const AlgorithmIdentifier& algorithm,
                        ByteSpan tbs)
{
    const SecureBuffer signature = signer.SignMessage(tbs, rng);
    DEREncoder encoder;
    EncodeSigned(encoder, tbs, algorithm, signature);
    return encoder.TakeContents();
}

} // namespace ZARNBase
