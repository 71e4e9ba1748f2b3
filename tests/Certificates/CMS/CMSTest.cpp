/*
 * Checks the CMS decoder and encoder against OpenSSL in both directions: OpenSSL signs and the
 * decoder verifies, then the encoder signs or encrypts and OpenSSL reads the result. Messages put
 * together by hand cover fields that need odd values. Most signature checks go through Verify,
 * which keeps the order the decoder needs: open the signed layer, take the signer, verify, read
 * the content. Altered and shortened messages may fail by an exception or by a false verdict, and
 * the tests accept either.
 */
#include "Certificates/CMS/CMSDecoder.h"
#include "Certificates/CMS/CMSEncoder.h"
#include "Certificates/X509/X509Certificate.h"
#include "Certificates/X509/X509Store.h"
#include "Common/ASN1/BERDecoder.h"
#include "Common/Runtime/Exceptions.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/PublicKey/KeyFactory.h"
#include "Support/Cases.h"
#include "Support/DerBuilder.h"
#include "Support/SignedData.h"
#include "Support/Throws.h"

#include <gmock/gmock.h>
#include <openssl/pem.h>
using namespace ZARNBase;
using SignedData::Padding;
using SignedData::Signer;

namespace {

// The content that the messages carry: version 0 and the identifier of SHA-256 with null
// parameters. It does not bind the signature's digest, so a case may sign it with SHA-384 or
// SHA-512.
const ByteVector LDSContent = Sequence({Integer(0), Sequence({ObjectIdentifier("2.16.840.1.101.3.4.2.1"), Null})});

/// Our private key for OpenSSL's, through its PKCS #8 encoding.
std::unique_ptr<PrivateKey> OurKey(EVP_PKEY* key)
{
    const auto info = OpenSSL::Own(EVP_PKEY2PKCS8(key));
    const ByteVector der = OpenSSL::Encode(i2d_PKCS8_PRIV_KEY_INFO, info.get());
    BERDecoder outer(der);
    // PrivateKeyInfo is a sequence of version, algorithm and an octet string around the key's own
    // encoding. The fields must be read in this order; optional attributes after them are left
    // unread.
    BERDecoder fields = outer.BeginConstructed(ASN1Tag::Sequence);
    uint32_t version = 0;
    AlgorithmIdentifier algorithm;
    SecureBuffer bits;
    fields.DecodeUInt32(version).Decode(algorithm).DecodeString(bits, ASN1Tag::OctetString);
    // Needs both parts: for an EC key the curve stands in the algorithm's parameters.
    return MakePrivateKey(algorithm, bits, GlobalPseudoRNG);
}

// Fixes the content, so cases differ in signer, digest, attributes and padding alone. The ECDSA
// cases leave the padding at its default.
ByteVector OpenSSLSigned(const Signer& signer, const char* digest, bool withAttributes,
                         Padding padding = Padding::PKCS1)
{
    return SignedData::Sign(signer, LDSContent, digest, withAttributes, padding);
}

// What one pass over a message found. The defaults mean failure, so a return before the signature
// check reports `verified` as false.
struct Verdict {
    bool signerFound = false;
    bool verified = false;
    X509DN issuer;
    SecureBuffer serial;
    AlgorithmIdentifier algorithm;
    SecureBuffer content;
    size_t certificates = 0;
};

/// Passive authentication's order of calls, with the signer's certificate.
Verdict Verify(ByteView contentInfo, ByteView certificate)
{
    Verdict verdict;
    CMSDecoder decoder(contentInfo);
    X509Store store;
    // Must come before the signer and the content are asked for: it opens the outer layer and puts
    // the message's certificates into the store.
    decoder.DecodeSignedData(store);
    // Counted before the early return, so it holds also for a message without a signer.
    verdict.certificates = store.CertificateCount();
    verdict.signerFound = decoder.NextSigner(verdict.issuer, verdict.serial);
    if (!verdict.signerFound) return verdict;
    // Verifies with the certificate of the argument, not with one looked up in the store. Thus a
    // test can offer the wrong certificate for a good signature.
    verdict.verified = decoder.VerifySigner(X509Certificate(certificate), verdict.algorithm);
    SecureBuffer none;
    X509DN nobody;
    // The messages have one signer, so a second call must find none. A failure here is recorded,
    // but the verdict is still returned.
    EXPECT_FALSE(decoder.NextSigner(nobody, none));
    // Read whether or not the signature verified; a caller must look at `verified` before it
    // relies on the content.
    verdict.content = decoder.GetData();
    return verdict;
}

} // namespace

TEST(CMS, VerifiesWhatOpenSSLSignsAndNothingChanged)
{
    const Signer rsa = SignedData::RSASigner();
    const Signer ec = SignedData::ECSigner();
    const struct {
        const char* name;
        // Refers to the local signers, which outlive the table. The wrong-key check below compares
        // addresses, so a copy here would break its choice.
        const Signer& signer;
        ByteVector signedData;
        const char* algorithm;
    } cases[] = {
        // OpenSSL names plain rsaEncryption, which takes the signer's digest (RFC 3370, 3.2).
        {"RSA with attributes", rsa, OpenSSLSigned(rsa, "SHA256", true), "1.2.840.113549.1.1.1"},
        {"RSA without attributes", rsa, OpenSSLSigned(rsa, "SHA384", false), "1.2.840.113549.1.1.1"},
        {"RSA-PSS with attributes", rsa, OpenSSLSigned(rsa, "SHA256", true, Padding::PSS), "1.2.840.113549.1.1.10"},
        {"RSA-PSS without attributes", rsa, OpenSSLSigned(rsa, "SHA512", false, Padding::PSS), "1.2.840.113549.1.1.10"},
        {"ECDSA with attributes", ec, OpenSSLSigned(ec, "SHA384", true), "1.2.840.10045.4.3.3"},
        {"ECDSA without attributes", ec, OpenSSLSigned(ec, "SHA256", false), "1.2.840.10045.4.3.2"},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        // Stands outside a try block: an exception for a good message fails the test.
        const Verdict verdict = Verify(example.signedData, example.signer.der);
        EXPECT_TRUE(verdict.signerFound);
        EXPECT_TRUE(verdict.verified);
        // The identifier as the signer info has it. For ECDSA it names the digest too, so SHA-384
        // gives ...4.3.3 and SHA-256 gives ...4.3.2.
        EXPECT_EQ(verdict.algorithm.oid.AsString(), example.algorithm);
        EXPECT_EQ(ToHex(verdict.content), ToHex(LDSContent));
        EXPECT_EQ(verdict.certificates, 1U);
        const X509Certificate certificate(example.signer.der);
        EXPECT_TRUE(verdict.issuer == certificate.IssuerDN());
        // The serial number 0x1234567 as whole bytes, hence the leading zero digit.
        EXPECT_EQ(ToHex(verdict.serial), "01234567");

        // A changed byte of the content, of an attribute or of the signature never verifies.
        const ByteVector& original = example.signedData;
        // The content stands in the message unencoded and in one piece, so a byte search finds it.
        // The index below counts on that: for a miss it would lie past the end.
        const size_t contentAt =
            std::search(original.begin(), original.end(), LDSContent.begin(), LDSContent.end()) - original.begin();
        // Three places: the last byte of the content, the last byte of the message, and the one 39
        // bytes before that.
        for (const size_t at : {contentAt + LDSContent.size() - 1, original.size() - 1, original.size() - 40}) {
            ByteVector changed = original;
            // Flips one bit, so the message keeps its length.
            changed[at] ^= 0x01;
            bool verified = false;
            // The flip may hit a tag or a length, and then the decoder throws before there is a
            // verdict. `verified` stays false in that case, which counts as a refusal.
            try {
                verified = Verify(changed, example.signer.der).verified;
            } catch (const std::exception&) {
            }
            EXPECT_FALSE(verified) << at;
        }
        // Nor does another key.
        EXPECT_FALSE(Verify(example.signedData, (&example.signer == &rsa ? ec : rsa).der).verified);
    }
}

TEST(CMS, SignsWhatOpenSSLVerifiesWithTheIssuerAsTheCertificateWritesIt)
{
    const Signer rsa = SignedData::RSASigner();
    const Signer ec = SignedData::ECSigner();
    // The padding scheme and hash asked of the encoder, with the signature algorithm that the
    // message must then name. Unlike OpenSSL's messages above, the RSA ones name the hash as well:
    // SHA-256 gives ...1.1.11 and SHA-1 gives ...1.1.5.
    const struct {
        const Signer& signer;
        const char* emsa;
        const char* hash;
        const char* algorithm;
    } cases[] = {
        {rsa, "EMSA3", "SHA-256", "1.2.840.113549.1.1.11"},
        {rsa, "EMSA3", "SHA-1", "1.2.840.113549.1.1.5"},
        {ec, "EMSA1", "SHA-384", "1.2.840.10045.4.3.3"},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.algorithm);
        const X509Certificate certificate(example.signer.der);
        // Made from the same OpenSSL key that the certificate belongs to; with another key the
        // signature would not fit the certificate.
        const std::unique_ptr<PrivateKey> key = OurKey(example.signer.key.get());
        CMSEncoder encoder(LDSContent, "LDS.SecurityObject");
        encoder.Sign(certificate, *key, GlobalPseudoRNG, {}, example.hash, example.emsa);
        const SecureBuffer contentInfo = encoder.Get();

        ByteVector content;
        // OpenSSL checks the signature and gives back the content that it found, which is compared
        // apart from the verdict.
        EXPECT_TRUE(SignedData::Verifies(contentInfo, example.signer.certificate.get(), content));
        EXPECT_EQ(ToHex(content), ToHex(LDSContent));

        auto cms = OpenSSL::Decode(d2i_CMS_ContentInfo, ByteView(contentInfo));
        // Fatal, unlike the EXPECT lines, because the calls below use the pointer.
        ASSERT_NE(cms, nullptr);
        char text[80];
        // The last argument 1 asks for the dotted number, so the text does not depend on the names
        // that OpenSSL has registered.
        OBJ_obj2txt(text, sizeof text, CMS_get0_eContentType(cms.get()), 1);
        EXPECT_STREQ(text, SignedData::LDSType);
        // Belongs to `cms`, as do the issuer and the algorithm taken from it below; none of them
        // is freed here.
        CMS_SignerInfo* info = sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(cms.get()), 0);
        ASN1_OCTET_STRING* keyID = nullptr;
        X509_NAME* issuer = nullptr;
        ASN1_INTEGER* serial = nullptr;
        ASSERT_EQ(CMS_SignerInfo_get0_signer_id(info, &keyID, &issuer, &serial), 1);
        // OpenSSL sets the issuer for a signer named by issuer and serial number, and the key
        // identifier otherwise. A non-null issuer thus shows which form the encoder wrote.
        ASSERT_NE(issuer, nullptr);
        // Compares the encoded bytes, not the names' meaning. An issuer written again with another
        // string type, UTF8String for PrintableString say, would be an equal name and still fail
        // here.
        EXPECT_EQ(ToHex(OpenSSL::Encode(i2d_X509_NAME, issuer)),
                  ToHex(OpenSSL::Encode(i2d_X509_NAME, X509_get_issuer_name(example.signer.certificate.get()))));
        X509_ALGOR* signatureAlgorithm = nullptr;
        CMS_SignerInfo_get0_algs(info, nullptr, nullptr, nullptr, &signatureAlgorithm);
        OBJ_obj2txt(text, sizeof text, signatureAlgorithm->algorithm, 1);
        EXPECT_STREQ(text, example.algorithm);

        // The encoder's output must pass our own decoder as well, so the two halves agree with
        // each other and not just with OpenSSL.
        const Verdict verdict = Verify(contentInfo, example.signer.der);
        EXPECT_TRUE(verdict.verified);
        EXPECT_EQ(ToHex(verdict.content), ToHex(LDSContent));
    }
}

TEST(CMS, RefusesLayersAndSignersItDoesNotRead)
{
    const Signer ec = SignedData::ECSigner();
    const ByteVector signedData = OpenSSLSigned(ec, "SHA256", true);
    X509Store store;

    // The data layer inside is no signed data; the signed layer holds no data.
    CMSDecoder decoder(signedData);
    EXPECT_EQ(decoder.LayerType(), "CMS.SignedData");
    EXPECT_THROW_TEXT(decoder.GetData(), InvalidState, "CMS decoder - can't retrieve data from non-data layer");
    // Moves the same decoder one layer inward. Its layer type changes from the signed data to the
    // content's type, and the calls that it allows change with it.
    decoder.DecodeSignedData(store);
    EXPECT_EQ(decoder.LayerType(), "LDS.SecurityObject");
    EXPECT_THROW_TEXT(decoder.DecodeSignedData(store), InvalidState,
                      "CMS decoder - can't verify signature on non-signed data layer");
    // The content type is unknown here. The check spans construction and LayerType, so it does not
    // fix which of the two throws.
    EXPECT_THROW(CMSDecoder(Sequence({ObjectIdentifier("1.2.3.4")})).LayerType(), DecodingError);

    // PEM as OpenSSL writes it, which needs its label.
    const auto pem = OpenSSL::Own(BIO_new(BIO_s_mem()));
    // Writes the DER bytes under the label PKCS7 with an empty header.
    OpenSSL::Check(PEM_write_bio(pem.get(), "PKCS7", "", signedData.data(), static_cast<long>(signedData.size())));
    char* text = nullptr;
    // Points into memory that the BIO owns, so the next line copies the bytes out.
    const long pemSize = BIO_get_mem_data(pem.get(), &text);
    const ByteVector pemBytes(text, text + pemSize);
    const Verdict fromPEM = Verify(pemBytes, ec.der);
    EXPECT_TRUE(fromPEM.verified);
    EXPECT_EQ(ToHex(fromPEM.content), ToHex(LDSContent));
    // Well-formed PEM, but with a label that the decoder does not take for CMS.
    EXPECT_THROW(CMSDecoder(ToBytes("-----BEGIN CERTIFICATE-----\nMAA=\n-----END CERTIFICATE-----\n")), DecodingError);
    // No input at all fails in reading, with StreamError, and not in decoding.
    EXPECT_THROW(CMSDecoder(ByteVector{}), StreamError);

    // Every shorter piece of the signed data is refused, or does not verify.
    for (size_t size = 1; size < signedData.size(); ++size) {
        bool verified = false;
        try {
            verified = Verify(ByteView(signedData).first(size), ec.der).verified;
        } catch (const std::exception&) {
        }
        // The size in the message names the cut that was wrongly accepted.
        EXPECT_FALSE(verified) << size;
    }
}

TEST(CMS, EncryptsWithAPasswordAsOpenSSLDecrypts)
{
    // The empty name leaves the choice of scheme to the encoder; the other asks for PBKDF2 with
    // SHA-1 and AES-256 in CBC mode.
    for (const char* scheme : {"", "PBE-PKCS5v20(SHA-1,AES-256/CBC)"}) {
        SCOPED_TRACE(scheme);
        CMSEncoder encoder(LDSContent, "CMS.DataContent");
        encoder.Encrypt(GlobalPseudoRNG, "secret", scheme);
        const SecureBuffer contentInfo = encoder.Get();
        // ContentInfo { encryptedData, [0] { EncryptedData { 0, { data, algorithm, [0] ciphertext } } } }
        BERDecoder outer(contentInfo);
        BERDecoder info = outer.BeginConstructed(ASN1Tag::Sequence);
        OID type;
        info.Decode(type);
        EXPECT_EQ(type.AsString(), "1.2.840.113549.1.7.6");
        BERDecoder explicitContent = info.BeginExplicit(0);
        BERDecoder encryptedData = explicitContent.BeginConstructed(ASN1Tag::Sequence);
        // Starts at a wrong value, so the check for 0 proves that the decoder wrote it.
        uint32_t version = 9;
        encryptedData.DecodeUInt32(version);
        EXPECT_EQ(version, 0U);
        BERDecoder encrypted = encryptedData.BeginConstructed(ASN1Tag::Sequence);
        OID contentType;
        encrypted.Decode(contentType);
        EXPECT_EQ(contentType.AsString(), "1.2.840.113549.1.7.1");
        // Keeps the whole encoding of the algorithm, tag included, so that OpenSSL can parse salt,
        // iterations and cipher from the bytes themselves.
        const BERObject algorithm = encrypted.NextObject();
        SecureBuffer ciphertext;
        // The tag is implicit: [0] stands in place of the octet string's own tag, so the class and
        // number must be named to read it.
        encrypted.DecodeString(ciphertext, ASN1Tag::OctetString, 0, ASN1Class::ContextSpecific);

        // A separate pointer, because d2i_X509_ALGOR moves it past what it has read.
        const uint8_t* in = algorithm.encoding.data();
        X509_ALGOR* parameters = d2i_X509_ALGOR(nullptr, &in, static_cast<long>(algorithm.encoding.size()));
        ASSERT_NE(parameters, nullptr);
        uint8_t* plain = nullptr;
        int plainSize = 0;
        // The 6 is the length of the password without its terminator, and the 0 after the sizes
        // selects decryption. The result is null on failure, for instance when the padding is
        // wrong.
        const uint8_t* decrypted =
            PKCS12_pbe_crypt_ex(parameters, "secret", 6, ciphertext.data(), static_cast<int>(ciphertext.size()), &plain,
                                &plainSize, 0, nullptr, nullptr);
        // Freed before the assertion, which would leave the function on failure.
        X509_ALGOR_free(parameters);
        ASSERT_NE(decrypted, nullptr);
        EXPECT_EQ(ToHex(ByteView(plain, static_cast<size_t>(plainSize))), ToHex(LDSContent));
        // OpenSSL allocated the plaintext, so its own function must free it.
        OPENSSL_free(plain);
    }

    // A content is set once until Get takes it.
    CMSEncoder encoder(LDSContent, "CMS.DataContent");
    // The constructor has already set the content, so a second one is refused.
    EXPECT_THROW_TEXT(encoder.SetData(LDSContent, "CMS.DataContent"), InvalidState,
                      "CMS encoder - data is already set");
    // Called for its effect: taking the message empties the encoder, which then accepts new
    // content.
    static_cast<void>(encoder.Get());
    EXPECT_NO_THROW(encoder.SetData(LDSContent, "CMS.DataContent"));
}

namespace {

// An attribute is its type and a SET (0x31) of values; here the set has one.
ByteVector AttributeOf(const char* oid, const ByteVector& value)
{
    return Sequence({ObjectIdentifier(oid), Tlv(0x31, value)});
}

using Attributes = std::vector<ByteVector>;

/// The fields of a SignedData written by hand, so that each can be what a test needs.
struct Layout {
    // RFC 5652 asks for version 3 when the content is of a type other than plain data, as it is
    // here.
    uint32_t version = 3;
    std::vector<ByteVector> digestAlgorithms{Sequence({ObjectIdentifier("2.16.840.1.101.3.4.2.1"), Null})};
    ByteVector content = LDSContent;
    std::optional<ByteVector> signerIdentifier{};              ///< Issuer and serial number, unless set.
    std::optional<std::vector<ByteVector>> signedAttributes{}; ///< Content type and message digest, unless set.
    // When false, the message has no signed attributes, even if `signedAttributes` is set, and the
    // signature covers the content itself.
    bool withSignedAttributes = true;
    // One or more encoded attributes, put under [1] as they are. The signature does not cover
    // them.
    std::optional<ByteVector> unsignedAttributes{};
    // Whole encoded CRLs. An empty list leaves the field out instead of writing an empty one.
    std::vector<ByteVector> crls{};
};

/// Signed with ECDSA and SHA-256 by OpenSSL.
ByteVector HandSigned(const Signer& signer, const Layout& layout)
{
    // The default digest is taken from the layout's content, so a test that changes the content
    // still gets a matching attribute.
    std::vector<ByteVector> attributes = layout.signedAttributes.value_or(std::vector<ByteVector>{
        AttributeOf("1.2.840.113549.1.9.3", ObjectIdentifier(SignedData::LDSType)),
        AttributeOf("1.2.840.113549.1.9.4", OctetString(OpenSSL::Digest("SHA-256", layout.content)))});
    ByteVector attributeBytes;
    for (const ByteVector& attribute : attributes)
        attributeBytes.insert(attributeBytes.end(), attribute.begin(), attribute.end());
    // The signature covers the attributes with the tag of a SET, 0x31, though the message carries
    // the same bytes under [0], 0xA0. Signing the 0xA0 form would give a signature that no reader
    // following RFC 5652 accepts.
    const ByteVector signedBytes = layout.withSignedAttributes ? Tlv(0x31, attributeBytes) : layout.content;

    const auto context = OpenSSL::Own(EVP_MD_CTX_new());
    OpenSSL::Check(EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, signer.key.get()));
    size_t size = 0;
    // Without a buffer the call reports the greatest size. A DER-coded ECDSA signature may be
    // shorter, so the second call sets the true size and the vector is cut to it.
    OpenSSL::Check(EVP_DigestSign(context.get(), nullptr, &size, signedBytes.data(), signedBytes.size()));
    ByteVector signature(size);
    OpenSSL::Check(EVP_DigestSign(context.get(), signature.data(), &size, signedBytes.data(), signedBytes.size()));
    signature.resize(size);

    const ByteVector issuer = OpenSSL::Encode(i2d_X509_NAME, X509_get_issuer_name(signer.certificate.get()));
    // The issuer and the serial number must be those of the signer's certificate.
    ByteVector signerInfo = Join({Integer(1), layout.signerIdentifier.value_or(Sequence({issuer, Integer(0x1234567)})),
                                  Sequence({ObjectIdentifier("2.16.840.1.101.3.4.2.1"), Null})});
    if (layout.withSignedAttributes) signerInfo = Join({signerInfo, Tlv(0xA0, attributeBytes)});
    signerInfo = Join({signerInfo, Sequence({ObjectIdentifier("1.2.840.10045.4.3.2")}), OctetString(signature)});
    // Joined last, as the unsigned attributes follow the signature.
    if (layout.unsignedAttributes) signerInfo = Join({signerInfo, Tlv(0xA1, *layout.unsignedAttributes)});

    ByteVector digestAlgorithms, crls;
    for (const ByteVector& algorithm : layout.digestAlgorithms)
        digestAlgorithms.insert(digestAlgorithms.end(), algorithm.begin(), algorithm.end());
    for (const ByteVector& crl : layout.crls) crls.insert(crls.end(), crl.begin(), crl.end());
    // The order is fixed by the standard: version, digest algorithms, content, certificates under
    // [0], CRLs under [1], signer infos.
    ByteVector signedData =
        Join({Integer(layout.version), Tlv(0x31, digestAlgorithms),
              Sequence({ObjectIdentifier(SignedData::LDSType), Tlv(0xA0, {OctetString(layout.content)})}),
              Tlv(0xA0, signer.der)});
    if (!crls.empty()) signedData = Join({signedData, Tlv(0xA1, crls)});
    // `signerInfo` holds bare fields up to here; 0x30 makes them a sequence and 0x31 the set of
    // signers.
    signedData = Join({signedData, Tlv(0x31, {Tlv(0x30, signerInfo)})});
    return Sequence({ObjectIdentifier("1.2.840.113549.1.7.2"), Tlv(0xA0, {Tlv(0x30, signedData)})});
}

/// A CRL of an issuer that no store holds.
ByteVector StrangersCRL(const Signer& signer)
{
    auto crl = OpenSSL::Own(X509_CRL_new());
    // The value 1 stands for version 2, as the encoding counts from zero.
    OpenSSL::Check(X509_CRL_set_version(crl.get(), 1));
    OpenSSL::Check(X509_CRL_set_issuer_name(crl.get(), X509_get_subject_name(signer.certificate.get())));
    // A fixed moment, used for both dates, so the CRL does not depend on the clock.
    ASN1_TIME* now = ASN1_TIME_set(nullptr, 1700000000);
    // The library reads CRLs with a nextUpdate alone.
    const int timeSet = X509_CRL_set1_lastUpdate(crl.get(), now) * X509_CRL_set1_nextUpdate(crl.get(), now);
    // The setters copy the time, so it is freed here, and before the check, so that a failure does
    // not leak it. The product is 1 just when both setters succeeded.
    ASN1_TIME_free(now);
    OpenSSL::Check(timeSet);
    // Comes last, since the signature covers the fields set above.
    OpenSSL::Check(X509_CRL_sign(crl.get(), signer.key.get(), EVP_sha256()));
    return OpenSSL::Encode(i2d_X509_CRL, crl.get());
}

} // namespace

TEST(CMS, ReadsTheSignerInfoAsRFC5652HasItAndRefusesWhatItDoesNotKnow)
{
    const Signer ec = SignedData::ECSigner();
    const Signer stranger = SignedData::ECSigner();
    const ByteVector contentType = AttributeOf("1.2.840.113549.1.9.3", ObjectIdentifier(SignedData::LDSType));
    const ByteVector digest = AttributeOf("1.2.840.113549.1.9.4", OctetString(OpenSSL::Digest("SHA-256", LDSContent)));
    // Tag 0x17 is UTCTime, here the start of 2024. It serves as a signed attribute that is
    // accepted and, further down, as an unsigned one that is refused.
    const ByteVector signingTime = AttributeOf("1.2.840.113549.1.9.5", Tlv(0x17, ToBytes("240101000000Z")));

    // What verifies, and what does not.
    const struct {
        const char* name;
        Layout layout;
        bool verified;
    } verdicts[] = {
        {"the usual attributes", {}, true},
        {"no attributes", {.withSignedAttributes = false}, true},
        {"a signing time too", {.signedAttributes = Attributes{signingTime, contentType, digest}}, true},
        {"no message digest", {.signedAttributes = Attributes{contentType}}, false},
        {"another digest",
         {.signedAttributes =
              Attributes{contentType, AttributeOf("1.2.840.113549.1.9.4", OctetString(ByteVector(32)))}},
         false},
        {"a CRL of a stranger, which is dropped", {.crls = {StrangersCRL(stranger)}}, true},
    };
    for (const auto& example : verdicts) {
        SCOPED_TRACE(example.name);
        // HandSigned signs whatever attributes it is given, so the signature is right in each row.
        // The false verdicts therefore come from the missing or differing message digest.
        const Verdict verdict = Verify(HandSigned(ec, example.layout), ec.der);
        EXPECT_TRUE(verdict.signerFound);
        EXPECT_EQ(verdict.verified, example.verified);
        // The CRL does not count as a certificate, and reading it does not disturb the signer's.
        EXPECT_EQ(verdict.certificates, 1U);
    }

    // Shared by the messages opened below, so the same certificate reaches it several times; this
    // must not cause an error.
    X509Store store;
    // Gives back a decoder with its signed layer open, ready for NextSigner. Faults in the outer
    // fields show already in this call.
    const auto opened = [&](const Layout& layout) {
        auto decoder = std::make_unique<CMSDecoder>(HandSigned(ec, layout));
        decoder->DecodeSignedData(store);
        return decoder;
    };
    EXPECT_THROW_TEXT(opened({.version = 2}), DecodingError, "Decoding error - CMS - unknown version for signed data");
    // The same digest algorithm listed twice is refused, though either entry alone is valid.
    EXPECT_THROW(opened({.digestAlgorithms = {Layout().digestAlgorithms[0], Layout().digestAlgorithms[0]}}),
                 DecodingError);

    X509DN issuer;
    SecureBuffer serial;
    AlgorithmIdentifier algorithm;
    const X509Certificate certificate(ec.der);
    // Names the signer by a key identifier of 20 bytes under [0]. The message opens, and the
    // refusal comes when the signer is asked for.
    EXPECT_THROW_TEXT(opened({.signerIdentifier = Tlv(0x80, ByteVector(20, 7))})->NextSigner(issuer, serial),
                      DecodingError, "Decoding error - CMS - unknown tag for certificate identifier");
    // Messages that open and name their signer, and are refused by VerifySigner with an exception
    // instead of a false verdict.
    const struct {
        const char* name;
        Layout layout;
        std::string text;
    } refusals[] = {
        {"unsigned attributes", {.unsignedAttributes = signingTime}, "BER decoder - but data remains"},
        {"an unknown attribute",
         {.signedAttributes = Attributes{contentType, digest, AttributeOf("1.2.3.4", Integer(1))}},
         "Decoding error - CMS decoder - unknown attribute found - 1.2.3.4"},
        {"another content type",
         {.signedAttributes =
              Attributes{AttributeOf("1.2.840.113549.1.9.3", ObjectIdentifier("1.2.840.113549.1.7.1")), digest}},
         "Decoding error - CMS decoder - inner type types mismatch"},
    };
    for (const auto& example : refusals) {
        SCOPED_TRACE(example.name);
        auto decoder = opened(example.layout);
        // Must succeed, so that the exception below is known to come from the check of the signer
        // and not from an earlier step.
        ASSERT_TRUE(decoder->NextSigner(issuer, serial));
        // Compares the whole text and takes any standard exception, as the table fixes the message
        // of each row but not its type.
        EXPECT_THAT(
            [&] { static_cast<void>(decoder->VerifySigner(certificate, algorithm)); },
            testing::Throws<std::exception>(testing::Property(&std::exception::what, testing::StrEq(example.text))));
    }
}
