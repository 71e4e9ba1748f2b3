/*
 * Checks how a signature algorithm identifier is turned into a verification or a signer, with
 * OpenSSL on the other side each time. For verifying, OpenSSL signs messages and certificates, and
 * our code must accept them, return false or throw, depending on the parameters. For signing,
 * ChooseSigner fills in an algorithm identifier that then goes to MakeSigned, and OpenSSL verifies
 * the result. The last test establishes that the signature is checked over the bytes as received,
 * not over a new encoding of them.
 */
#include "Certificates/X509/SignatureScheme.h"

#include "Certificates/X509/OpenSSLCertificates.h"
#include "Certificates/X509/X509Certificate.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/Signature/OpenSSLKeys.h"
#include "Support/Throws.h"

#include <openssl/rsa.h>

using namespace ZARNBase;

namespace {

// The key comes out of a self-signed certificate made for the purpose, so it passes through our
// certificate reader on its way.
std::unique_ptr<PublicKey> OurPublicKey(EVP_PKEY* key)
{
    return X509Certificate(OpenSSLCertificate({.key = key})).SubjectPublicKey();
}

/// OpenSSL's signature of the message; RSASSA-PSS with MGF1 over the same hash if the salt length is given.
ByteVector OpenSSLSignature(EVP_PKEY* key, const char* hash, ByteView message, int pssSaltLength = -1)
{
    auto context = OpenSSL::Own(EVP_MD_CTX_new());
    EVP_PKEY_CTX* keyContext = nullptr;
    OpenSSL::Check(EVP_DigestSignInit(context.get(), &keyContext, EVP_get_digestbyname(hash), nullptr, key));
    // A salt length of 0 is valid, so the mark for PKCS #1 v1.5 has to be negative. MGF1 is not
    // set, and OpenSSL then uses the signing hash for it.
    if (pssSaltLength >= 0) {
        OpenSSL::Check(EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PSS_PADDING));
        OpenSSL::Check(EVP_PKEY_CTX_set_rsa_pss_saltlen(keyContext, pssSaltLength));
    }
    size_t size = 0;
    // The first call only tells the greatest size. An ECDSA signature in DER can turn out shorter,
    // so the second call updates the size and the vector is cut to it.
    OpenSSL::Check(EVP_DigestSign(context.get(), nullptr, &size, message.data(), message.size()));
    ByteVector signature(size);
    OpenSSL::Check(EVP_DigestSign(context.get(), signature.data(), &size, message.data(), message.size()));
    signature.resize(size);
    return signature;
}

// Without an issuer key in the specification the certificate is self-signed, so its own subject
// key is the one to check with.
bool VerifiesAsCertificate(const CertificateSpec& spec)
{
    const X509Certificate certificate(OpenSSLCertificate(spec));
    return certificate.CheckSignature(*certificate.SubjectPublicKey());
}

} // namespace

TEST(SignatureScheme, VerifiesRSASSAPSSWithTheHashThatItsParametersName)
{
    EVP_PKEY* rsa = TestKey("RSA");
    for (const char* hash : {"SHA1", "SHA224", "SHA256", "SHA384", "SHA512"}) {
        SCOPED_TRACE(hash);
        // The salt need not be as long as the hash. The largest case, SHA512 with 64 bytes, needs
        // 64 + 64 + 2 = 130 bytes and fits into the 256 of a 2048-bit key.
        for (const int salt : {0, 20, 32, 64}) {
            EXPECT_TRUE(
                VerifiesAsCertificate({.key = rsa, .digest = hash, .pssMaskDigest = hash, .pssSaltLength = salt}));
        }
    }
    // EMSA4 masks with MGF1 over its own hash alone: a clean refusal.
    EXPECT_FALSE(VerifiesAsCertificate({.key = rsa, .digest = "SHA256", .pssMaskDigest = "SHA1"}));

    const ByteVector message = ToBytes("message");
    // SHA-1 and a salt of 20 bytes are what RSASSA-PSS assumes where its parameters leave them
    // out, so this signature fits an empty parameter SEQUENCE.
    const ByteVector signature = OpenSSLSignature(rsa, "SHA1", message, 20);
    const auto key = OurPublicKey(rsa);
    const OID pss = StringToOID("RSA/PSS-MGF1");
    EXPECT_TRUE(VerifySignature(*key, {pss, FromHex("3000")}, message, signature)) << "all parameters by default";
    // One byte in place of a signature of 256 bytes gives false, not an exception.
    EXPECT_FALSE(VerifySignature(*key, {pss, FromHex("3005A203020114")}, message, ToBytes("x")));
    EXPECT_FALSE(VerifySignature(*key, {pss, FromHex("3005A303020102")}, message, signature)) << "another trailer";
    // Some parameters make the call throw instead of returning false. Callers must therefore
    // expect exceptions besides a plain negative answer, and of two types, as this case and the
    // next show.
    EXPECT_THROW(static_cast<void>(VerifySignature(*key, {pss, FromHex("3003A10100")}, message, signature)),
                 DecodingError);
    EXPECT_THROW(static_cast<void>(VerifySignature(*key, {pss, FromHex("3005A2030201140500")}, message, signature)),
                 InvalidState);
}

TEST(SignatureScheme, CompletesWhatACMSSignerNamesWithItsDigestAlgorithm)
{
    EVP_PKEY* rsa = TestKey("RSA");
    const auto key = OurPublicKey(rsa);
    const ByteVector message = ToBytes("signed attributes");
    // This identifier names the kind of key but no hash. The hash comes from the last argument, as
    // a CMS signer gives it in a field of its own.
    const AlgorithmIdentifier rsaEncryption(StringToOID("RSA"), AlgorithmIdentifier::ParameterEncoding::NullParameters);
    const ByteVector pkcs1 = OpenSSLSignature(rsa, "SHA256", message);
    EXPECT_TRUE(VerifySignature(*key, rsaEncryption, message, pkcs1, "SHA-256"));
    EXPECT_FALSE(VerifySignature(*key, rsaEncryption, message, pkcs1, "SHA-1"));
    EXPECT_FALSE(VerifySignature(*key, rsaEncryption, message, pkcs1)) << "no hash to verify with";

    // Here the parameters are absent altogether, unlike the empty SEQUENCE in the test above. The
    // digest argument then decides, and the signature with SHA-256 and a salt of 32 bytes
    // verifies.
    const AlgorithmIdentifier pss(StringToOID("RSA/PSS-MGF1"), AlgorithmIdentifier::ParameterEncoding::NoParameters);
    const ByteVector pssSignature = OpenSSLSignature(rsa, "SHA256", message, 32);
    EXPECT_TRUE(VerifySignature(*key, pss, message, pssSignature, "SHA-256"));
    EXPECT_FALSE(VerifySignature(*key, pss, message, pssSignature));

    // An algorithm that does not suit the key gives false in both directions: RSA with an EC key,
    // then ECDSA with an RSA key.
    const auto ec = OurPublicKey(TestKey("P-256"));
    EXPECT_FALSE(VerifySignature(*ec, rsaEncryption, message, pkcs1, "SHA-256")) << "an RSA signature by an EC key";
    EXPECT_FALSE(VerifySignature(*key, {OID("1.2.840.10045.4.3.2"), {}}, message, pkcs1));
}

TEST(SignatureScheme, SignsWhatOpenSSLVerifies)
{
    for (const char* kind : {"RSA", "P-256"}) {
        SCOPED_TRACE(kind);
        EVP_PKEY* key = TestKey(kind);
        const std::unique_ptr<PrivateKey> ours = OurPrivateKey(key);
        AlgorithmIdentifier algorithm;
        // ChooseSigner also writes the algorithm identifier. The same object has to go to
        // MakeSigned, so that the signature is labelled with what made it.
        const auto signer = ChooseSigner(*ours, "SHA-256", algorithm, SignatureHasParameters(*ours));
        EXPECT_EQ(OIDToString(algorithm.oid),
                  std::string(kind) == "RSA" ? "RSA/EMSA3(SHA-256)" : "ECDSA/EMSA1(SHA-256)");

        // OpenSSL's certificate signed again by us: the inner algorithm is the same.
        const X509Certificate theirs(OpenSSLCertificate({.key = key}));
        // X509_verify refuses a certificate whose outer algorithm differs from the one inside the
        // signed part, parameters included. The hash must therefore be the specification's
        // default, SHA-256.
        const SecureBuffer signed_ = MakeSigned(*signer, GlobalPseudoRNG, algorithm, theirs.TBSData());
        const auto read = OpenSSL::Decode(d2i_X509, {signed_.data(), signed_.size()});
        ASSERT_TRUE(read);
        EXPECT_EQ(X509_verify(read.get(), key), 1);
        EXPECT_TRUE(X509Certificate(signed_).CheckSignature(*ours));
    }
    // Three refusals, each with its own exception type: a hash of 512 bits for a key of 256, a
    // hash name that is not found, and a padding for which ECDSA has no OID.
    const std::unique_ptr<PrivateKey> ec = OurPrivateKey(TestKey("P-256"));
    AlgorithmIdentifier algorithm;
    EXPECT_THROW_TEXT(ChooseSigner(*ec, "SHA-512", algorithm, false), std::invalid_argument,
                      "X.509 - key is too small for chosen hash function");
    EXPECT_THROW_TEXT(ChooseSigner(*ec, "MD4", algorithm, false), AlgorithmNotFound,
                      "Could not find any algorithm MD4");
    EXPECT_THROW_TEXT(SignatureAlgorithmOf(*ec, "EMSA3(SHA-256)", false), SearchError,
                      "No OID found for ECDSA/EMSA3(SHA-256)");
}

TEST(SignatureScheme, VerifiesTheToBeSignedBytesAsTheyStand)
{
    EVP_PKEY* key = TestKey("P-256");
    const std::unique_ptr<PrivateKey> ours = OurPrivateKey(key);
    AlgorithmIdentifier algorithm;
    const auto signer = ChooseSigner(*ours, "SHA-256", algorithm, false);

    // The same to-be-signed SEQUENCE with a length of four octets, where fewer suffice.
    const SecureBuffer minimal = X509Certificate(OpenSSLCertificate({.key = key})).TBSData();
    // The first length octet tells how many more follow, 1 or 2 here. The content thus starts at 2
    // + 1 or 2 + 2, which the next line computes from the low seven bits.
    ASSERT_TRUE(minimal[1] == 0x81 || minimal[1] == 0x82);
    const ByteSpan content = minimal.Span().subspan(2 + (minimal[1] & 0x7F));
    // A SEQUENCE tag, 0x84 for four length octets, and room for them. A content of 400 bytes would
    // give 30 84 00 00 01 90.
    ByteVector longForm = {0x30, 0x84, 0, 0, 0, 0};
    StoreBigEndian(static_cast<uint32_t>(content.size()), &longForm[2]);
    longForm.insert(longForm.end(), content.begin(), content.end());

    const X509Certificate signedLong(MakeSigned(*signer, GlobalPseudoRNG, algorithm, longForm));
    // The long length survives reading. If the reader shortened it, the check of the signature
    // below would hash other bytes than those signed.
    EXPECT_EQ(ToHex(signedLong.TBSData()), ToHex(longForm));
    EXPECT_TRUE(signedLong.CheckSignature(*ours));

    // Its signature under the minimal form, which is not what was signed.
    DEREncoder encoder;
    // Put together by hand from the minimal form and the signature made over the long one. A
    // verifier that first encoded the signed part anew could not tell the two certificates apart.
    encoder.BeginConstructed(ASN1Tag::Sequence)
        .AddRawBytes(minimal)
        .Encode(algorithm)
        .EncodeString(signedLong.Signature(), ASN1Tag::BitString)
        .EndConstructed();
    EXPECT_FALSE(X509Certificate(encoder.TakeContents()).CheckSignature(*ours));
}
