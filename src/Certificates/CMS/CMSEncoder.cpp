/*
 * Builds CMS layers from the inside out around one held content and its type name. Sign and
 * Encrypt each read both, encode a new structure around them and then store that structure and its
 * type back, so that calls can be chained, for example signing first and then encrypting the
 * SignedData. Get adds the outermost ContentInfo and empties the encoder, after which SetData
 * accepts a new content.
 */
#include "Certificates/CMS/CMSEncoder.h"

#include "Certificates/PKCS12.h"
#include "Certificates/X509/Attribute.h"
#include "Certificates/X509/SignatureScheme.h"
#include "Certificates/X509/X509Certificate.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/BigInteger/BigInteger.h"
#include "Common/Pipes/Channel.h"
#include "Common/Runtime/Exceptions.h"
#include "Cryptography/Cipher/PBELookup.h"

namespace ZARNBase {

namespace {

// RFC 5652, 5.1 and 5.3: version 3 for any eContentType, 1 for a signer identified by issuer and serial number.
constexpr uint32_t SignedDataVersion = 3;
constexpr uint32_t SignerInfoVersion = 1;
// RFC 5652, 8.
constexpr uint32_t EncryptedDataVersion = 0;

/// The signed attributes as their SET OF, which is what is signed (RFC 5652, 5.4).
SecureBuffer SignedAttributes(std::string_view typeName, ByteSpan digest)
{
    // Attribute takes its value as finished DER, so the type and the digest are each encoded on
    // their own first.
    const SecureBuffer type = DEREncoder().Encode(StringToOID(typeName)).TakeContents();
    const SecureBuffer messageDigest = DEREncoder().EncodeString(digest, ASN1Tag::OctetString).TakeContents();
    return DEREncoder()
        .BeginConstructed(ASN1Tag::Set)
        .Encode(Attribute("PKCS9.ContentType", type))
        .Encode(Attribute("PKCS9.MessageDigest", messageDigest))
        .EndConstructed()
        .TakeContents();
}

} // namespace

CMSEncoder::CMSEncoder(ByteSpan content, std::string_view typeName)
{
    SetData(content, typeName);
}

void CMSEncoder::SetData(ByteSpan content, std::string_view typeName)
{
    // Only a content with bytes counts as set, so an encoder that holds an empty one, as after
    // Get, takes new data.
    if (!m_content.empty()) throw InvalidState("CMS encoder - data is already set");
    m_content = SecureBuffer(content);
    m_typeName = typeName;
}

void CMSEncoder::Sign(const X509Certificate& signer, const PrivateKey& key, RandomNumberGenerator& rng,
                      const std::vector<const X509Certificate*>& extraCertificates, std::string_view hashName,
                      std::string_view emsaName)
{
    // EMSA3 and SHA-256 give "EMSA3(SHA-256)". Both the algorithm identifier and the signer are
    // made from this one name, so that the SignerInfo states the encoding that was really used.
    const std::string encoding = std::string(emsaName) + "(" + std::string(hashName) + ")";
    const AlgorithmIdentifier signatureAlgorithm = SignatureAlgorithmOf(key, encoding, SignatureHasParameters(key));
    const AlgorithmIdentifier digestAlgorithm(StringToOID(hashName),
                                              AlgorithmIdentifier::ParameterEncoding::NullParameters);

    SecureBuffer attributes = SignedAttributes(m_typeName, GetHashFunction(hashName)->Process(m_content));
    // Signs while the first byte is still the SET tag 0x31. Changing it to 0xA0 earlier would sign
    // bytes that a verifier, who restores the SET tag, does not reproduce. Both tags take one
    // byte, so the length and contents stay valid.
    const SecureBuffer signature =
        PublicKeySigner(key, encoding, SignatureFormatOf(key), SelfCheck::Off).SignMessage(attributes, rng);
    // In the SignerInfo they are [0] IMPLICIT.
    attributes[0] = 0xA0;

    DEREncoder encoder;
    encoder.BeginConstructed(ASN1Tag::Sequence)
        .EncodeUInt32(SignedDataVersion)
        .BeginConstructed(ASN1Tag::Set)
        .Encode(digestAlgorithm)
        .EndConstructed()
        .BeginConstructed(ASN1Tag::Sequence)
        .Encode(StringToOID(m_typeName))
        .BeginExplicit(0)
        .EncodeString(m_content, ASN1Tag::OctetString)
        .EndExplicit()
        .EndConstructed();
    encoder.BeginExplicit(0);
    for (const X509Certificate* certificate : extraCertificates) encoder.AddRawBytes(certificate->BEREncode());
    encoder.AddRawBytes(signer.BEREncode()).EndExplicit();
    // The digest algorithm named in the SignerInfo is the one a verifier hashes the content with,
    // so it has to be the hash that made the message digest attribute.
    encoder.BeginConstructed(ASN1Tag::Set)
        .BeginConstructed(ASN1Tag::Sequence)
        .EncodeUInt32(SignerInfoVersion)
        .BeginConstructed(ASN1Tag::Sequence)
        .Encode(signer.IssuerDN())
        .EncodeInteger(BigInteger(signer.SerialNumber()))
        .EndConstructed()
        .Encode(digestAlgorithm)
        .AddRawBytes(attributes)
        .Encode(signatureAlgorithm)
        .EncodeString(signature, ASN1Tag::OctetString)
        .EndConstructed()
        .EndConstructed();
    // Replaced last, because the encoding above still needs the old content and type name, and an
    // exception before this point leaves both untouched.
    m_content = encoder.EndConstructed().TakeContents();
    m_typeName = "CMS.SignedData";
}

void CMSEncoder::Encrypt(RandomNumberGenerator& rng, std::string_view password, std::string_view schemeName)
{
    std::unique_ptr<PBE> scheme = GetPBE(schemeName.empty() ? DefaultPKCS12PBE : schemeName);
    // A password-based scheme derives its key from the password together with its parameters, so
    // fresh parameters have to be in place before SetKey.
    scheme->NewParameters(rng);
    scheme->SetKey(password);
    // Taken before the scheme is moved into the channel; a reader needs these parameters to derive
    // the same key.
    const AlgorithmIdentifier algorithm(scheme->OID(), scheme->EncodeParameters());
    const SecureBuffer encrypted = RunThroughChannel(std::move(scheme), m_content);

    DEREncoder encoder;
    // The inner type names what lies under the encryption, for example CMS.SignedData after Sign.
    // The ciphertext is [0] IMPLICIT, so its tag is 0x80 in place of the OCTET STRING's 0x04.
    encoder.BeginConstructed(ASN1Tag::Sequence)
        .EncodeUInt32(EncryptedDataVersion)
        .BeginConstructed(ASN1Tag::Sequence)
        .Encode(StringToOID(m_typeName))
        .Encode(algorithm)
        .EncodeString(encrypted, ASN1Tag::OctetString, 0, ASN1Class::ContextSpecific)
        .EndConstructed();
    m_content = encoder.EndConstructed().TakeContents();
    m_typeName = "CMS.EncryptedData";
}

SecureBuffer CMSEncoder::Get()
{
    // The content goes under [0] as it stands, so it must already be DER, as Sign and Encrypt
    // leave it.
    SecureBuffer contentInfo = DEREncoder()
                                   .BeginConstructed(ASN1Tag::Sequence)
                                   .Encode(StringToOID(m_typeName))
                                   .BeginExplicit(0)
                                   .AddRawBytes(m_content)
                                   .EndExplicit()
                                   .EndConstructed()
                                   .TakeContents();
    m_content.Resize(0);
    return contentInfo;
}

} // namespace ZARNBase
