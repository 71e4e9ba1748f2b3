/*
 * Checks X509Certificate on certificates that OpenSSL issues from short specifications, reading
 * many of them with both libraries and comparing the fields. Later tests need input that OpenSSL
 * is not asked to produce, so they patch bytes of the DER, or take the signed part to pieces,
 * change single items and sign it again with our own signer. Refusals are told apart by exception
 * type and full text, which shows which check refused the input.
 */
#include "Certificates/X509/X509Certificate.h"

#include "Certificates/X509/CertificateOracle.h"
#include "Certificates/X509/OpenSSLCertificates.h"
#include "Certificates/X509/SignatureScheme.h"
#include "Certificates/X509/X509Extension.h"
#include "Certificates/X509/X509Keys.h"
#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/Pipes/MemoryDataSource.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/Signature/OpenSSLKeys.h"
#include "Support/Throws.h"

#include <openssl/pem.h>

using namespace ZARNBase;

namespace {

using Extensions = std::vector<std::pair<std::string, std::string>>;

// EXPECT_TRUE does not stop the function, so the comparison is guarded against a null certificate.
// An exception from our constructor passes to the caller, which the EXPECT_NO_THROW checks rely
// on.
X509Certificate Read(const ByteVector& der)
{
    const auto theirs = OpenSSL::Decode(d2i_X509, der);
    EXPECT_TRUE(theirs);
    X509Certificate ours(der);
    if (theirs) ExpectFieldsAsOpenSSLReadsThem(ours, theirs.get());
    return ours;
}

/// Has an extension of that name hold these DER bytes; OpenSSL writes them as they are.
std::pair<std::string, std::string> Raw(const std::string& name, const std::string& der, bool critical = false)
{
    return {name, (critical ? "critical,DER:" : "DER:") + der};
}

// Opens two messages and one parenthesis; whoever appends the inner text must also add the closing
// ")".
const std::string Certificate = "Decoding error - CERTIFICATE decoding failed (Decoding error - ";

} // namespace

TEST(X509Certificate, ReadsWhatOpenSSLWritesAndVerifiesItsSignatures)
{
    EVP_PKEY* ec = TestKey("P-256");
    EVP_PKEY* rsa = TestKey("RSA");
    // The checks after the loop address these certificates by index, so new rows belong at the
    // end.
    const CertificateSpec specs[] = {
        {.key = ec, .version = 0},
        {.key = ec,
         .serial = -1,
         .extensions = {{"basicConstraints", "critical,CA:TRUE,pathlen:0"},
                        {"keyUsage", "critical,keyCertSign,cRLSign"},
                        {"subjectKeyIdentifier", "hash"},
                        {"authorityKeyIdentifier", "keyid:always"}}},
        {.key = ec,
         .subject = "/C=DE/O=Bund/CN=Terminal/emailAddress=t@example.de",
         .issuer = "/C=DE/CN=Test CA",
         .extensions = {{"basicConstraints", "CA:FALSE"},
                        {"keyUsage", "digitalSignature,decipherOnly"},
                        {"extendedKeyUsage", "serverAuth,clientAuth,1.2.3.4"},
                        {"subjectAltName", "email:t@example.de,DNS:terminal.example.de,IP:192.0.2.1"},
                        {"issuerAltName", "DNS:ca.example.de"},
                        Raw("certificatePolicies", "3006300406022A05")}},
        {.key = rsa, .extensions = {{"basicConstraints", "critical,CA:TRUE"}, {"keyUsage", "digitalSignature"}}},
        {.key = rsa, .digest = "SHA384", .pssMaskDigest = "SHA384", .pssSaltLength = 48},
        {.key = rsa, .digest = "SHA512", .pssMaskDigest = "SHA512", .pssSaltLength = 20},
        {.key = rsa, .digest = "SHA1"},
    };
    std::vector<X509Certificate> certificates;
    for (const CertificateSpec& spec : specs) {
        // The size before the push is the index of the row, which is what a failure reports.
        SCOPED_TRACE(certificates.size());
        certificates.push_back(Read(OpenSSLCertificate(spec)));
        // The reference is valid only until the next push_back, which may move the certificates.
        const X509Certificate& certificate = certificates.back();
        // The verifying key comes from a second certificate for the same key, so the check does
        // not depend on the certificate under test to supply it. No row names another issuer key,
        // so this also holds where the issuer's name differs.
        EXPECT_TRUE(
            certificate.CheckSignature(*X509Certificate(OpenSSLCertificate({.key = spec.key})).SubjectPublicKey()));
    }

    // An encoded version of 0 reads as 1. Without extensions there are no constraints, and the
    // certificate is a root by its names yet not a CA.
    EXPECT_EQ(certificates[0].Version(), 1U);
    EXPECT_EQ(certificates[0].KeyUsageConstraints(), 0U);
    EXPECT_FALSE(certificates[0].IsCA());
    EXPECT_TRUE(certificates[0].IsRoot());

    EXPECT_EQ(ToHex(certificates[1].SerialNumber()), "01") << "the magnitude of a negative serial number";
    EXPECT_TRUE(certificates[1].IsCA());
    EXPECT_EQ(certificates[1].PathLimit(), 0U);
    EXPECT_TRUE(certificates[1].IsRoot());
    EXPECT_EQ(certificates[1].KeyUsageConstraints(), KeyUsageBit::KeyCertSign | KeyUsageBit::CRLSign);

    const X509Certificate& terminal = certificates[2];
    EXPECT_FALSE(terminal.IsSelfIssued());
    EXPECT_EQ(terminal.KeyUsageConstraints(), KeyUsageBit::DigitalSignature | KeyUsageBit::DecipherOnly);
    // Identifiers with a known name are translated and others stay in dotted form; the order of
    // the extension is kept.
    EXPECT_EQ(terminal.ExtendedKeyUsage(), (std::vector<std::string>{"PKIX.ServerAuth", "PKIX.ClientAuth", "1.2.3.4"}));
    // Alternative names and name attributes are looked up through the same call under different
    // keys: EMail comes from subjectAltName, PKCS9.EMailAddress from the subject itself.
    EXPECT_EQ(terminal.SubjectInfo("EMail"), std::vector<std::string>{"t@example.de"});
    EXPECT_EQ(terminal.SubjectInfo("IP"), std::vector<std::string>{"192.0.2.1"});
    EXPECT_EQ(terminal.SubjectInfo("Organization"), std::vector<std::string>{"Bund"});
    EXPECT_EQ(terminal.SubjectInfo("PKCS9.EMailAddress"), std::vector<std::string>{"t@example.de"});
    // The subject has four attributes, but the e-mail address is not an X.520 one and is absent
    // here, although SubjectInfo finds it.
    EXPECT_TRUE(terminal.SubjectDN().GetAttributes().size() == 3) << "the X.520 attributes alone";
    EXPECT_EQ(terminal.IssuerInfo("DNS"), std::vector<std::string>{"ca.example.de"});
    // With CA:FALSE the stored path limit is 0, the same value as for a CA with pathlen:0, so it
    // does not tell the two apart.
    EXPECT_EQ(terminal.SubjectInfo(X509Key::PathConstraint), std::vector<std::string>{"0"});

    EXPECT_FALSE(certificates[3].IsCA()) << "a CA that may not sign certificates";
    // A CA without a pathlen gets the value for no limit, which is distinct from the 0 of an
    // explicit pathlen:0.
    EXPECT_EQ(certificates[3].PathLimit(), X509Extension::BasicConstraints::NoPathLimit);
}

TEST(X509Certificate, TellsALinkCertificateFromARoot)
{
    // The same names, signed by the old key, whose identifier the new key's certificate names.
    const ByteVector link = OpenSSLCertificate(
        {.key = TestKey("P-256"),
         .issuerKey = TestKey("P-384"),
         .extensions = {{"subjectKeyIdentifier", "hash"}, Raw("authorityKeyIdentifier", "3006800401020304")}});
    const X509Certificate certificate = Read(link);
    EXPECT_TRUE(certificate.IsSelfIssued());
    // Equal names make it self-issued, but the differing key identifiers keep it from counting as
    // a root. The signature confirms this: it fails under its own key and holds under the P-384
    // one.
    EXPECT_FALSE(certificate.IsRoot());
    EXPECT_EQ(ToHex(certificate.AuthorityKeyID()), "01020304");
    EXPECT_FALSE(certificate.CheckSignature(*certificate.SubjectPublicKey()));
    EXPECT_TRUE(
        certificate.CheckSignature(*X509Certificate(OpenSSLCertificate({.key = TestKey("P-384")})).SubjectPublicKey()));

    // Names that differ in case and white space alone are equal.
    const X509Certificate sameName = Read(
        OpenSSLCertificate({.key = TestKey("P-256"), .subject = "/C=DE/CN=Test CA", .issuer = "/C=de/CN=TEST   CA"}));
    EXPECT_TRUE(sameName.IsSelfIssued());
    EXPECT_TRUE(sameName.IsRoot());
}

TEST(X509Certificate, ReadsThePrivateKeyUsagePeriodInBothTaggings)
{
    // The 14 digits of the time as hexadecimal ASCII, which makes 28 characters. The Z at the end
    // is not hexadecimal, so substr(0, 28) cuts it off and its code 5A is appended instead.
    const std::string notBefore = "3230323430313032303330343035Z";
    const std::string notAfter = "3230323530313032303330343035Z";
    // Implicit tags replace that of the time: 80 0F and 15 bytes, twice, make 34 bytes or 22 in
    // hexadecimal. The explicit form keeps the inner 18 0F inside A0 11 and A1 11, so each part
    // grows by 2 and the total is 38, or 26.
    const std::string implicitly = "3022800F" + notBefore.substr(0, 28) + "5A810F" + notAfter.substr(0, 28) + "5A";
    const std::string explicitly =
        "3026A011180F" + notBefore.substr(0, 28) + "5AA111180F" + notAfter.substr(0, 28) + "5A";
    for (const std::string& der : {implicitly, explicitly}) {
        const X509Certificate certificate =
            Read(OpenSSLCertificate({.key = TestKey("P-256"), .extensions = {Raw("privateKeyUsagePeriod", der)}}));
        EXPECT_EQ(certificate.PrivateKeyNotBefore().Readable(), "2024/1/2 3:04:05 UTC");
        EXPECT_EQ(certificate.PrivateKeyNotAfter().Readable(), "2025/1/2 3:04:05 UTC");
    }
    // Without the extension the getter returns a time that is not set, instead of throwing.
    EXPECT_FALSE(Read(OpenSSLCertificate({.key = TestKey("P-256")})).PrivateKeyNotBefore().IsSet());
}

TEST(X509Certificate, RefusesUnknownCriticalExtensionsAndUnknownVersions)
{
    EVP_PKEY* key = TestKey("P-256");
    // The same unknown extension is accepted here and refused below; the critical flag alone makes
    // the difference. A known extension may be critical.
    EXPECT_NO_THROW(Read(OpenSSLCertificate({.key = key, .extensions = {Raw("1.2.3.4", "0500")}})));
    EXPECT_NO_THROW(Read(OpenSSLCertificate({.key = key, .extensions = {Raw("certificatePolicies", "3000", true)}})));
    EXPECT_THROW_TEXT(X509Certificate(OpenSSLCertificate({.key = key, .extensions = {Raw("1.2.3.4", "0500", true)}})),
                      DecodingError, Certificate + "Unknown X.509 extension marked as critical - 1.2.3.4)");

    ByteVector der = OpenSSLCertificate({.key = key});
    // The version as it stands in the DER: an explicit [0] around the INTEGER 2, which is version
    // 3. Setting the fifth byte to 3 leaves all lengths intact, and the error names this encoded
    // value without adding one.
    const ByteVector version = FromHex("A003020102");
    auto at = std::search(der.begin(), der.end(), version.begin(), version.end());
    ASSERT_NE(at, der.end());
    at[4] = 3;
    EXPECT_THROW_TEXT(X509Certificate(der), DecodingError, Certificate + "Unknown X.509 certificate version 3)");

    // Two key usages are read; the getter refuses them.
    const X509Certificate twice(OpenSSLCertificate(
        {.key = key, .extensions = {{"keyUsage", "digitalSignature"}, Raw("keyUsage", "03020780")}}));
    EXPECT_THROW_TEXT(static_cast<void>(twice.KeyUsageConstraints()), InvalidState,
                      "Data holder - multiple values for X509.KeyUsage");
}

TEST(X509Certificate, ReadsPEMUnderItsLabelsAlone)
{
    const ByteVector der = OpenSSLCertificate({.key = TestKey("P-256")});
    auto bio = OpenSSL::Own(BIO_new(BIO_s_mem()));
    OpenSSL::Check(PEM_write_bio(bio.get(), "X509 CERTIFICATE", "", der.data(), static_cast<long>(der.size())));
    char* text = nullptr;
    const std::string pem(text, static_cast<size_t>(BIO_get_mem_data(bio.get(), &text)));
    // Text in front of the PEM header is skipped, and the result has to match the certificate read
    // from plain DER.
    EXPECT_EQ(X509Certificate(ToBytes("Leading text\n" + pem)).BEREncode(), X509Certificate(der).BEREncode());

    std::string trusted = pem;
    // The label stands in the header and in the footer. Once the first is replaced, rfind finds
    // the one in the footer; both must change, or the PEM would not be consistent. 16 is the
    // length of the old label.
    trusted.replace(trusted.find("X509 CERTIFICATE"), 16, "TRUSTED CERTIFICATE");
    trusted.replace(trusted.rfind("X509 CERTIFICATE"), 16, "TRUSTED CERTIFICATE");
    EXPECT_THROW_TEXT(X509Certificate(ToBytes(trusted)), DecodingError,
                      "Decoding error - CERTIFICATE decoding failed - Decoding error - Invalid PEM label - TRUSTED "
                      "CERTIFICATE");
    EXPECT_THROW_TEXT(X509Certificate(ByteVector{}), StreamError, "Streem error. ASN1 - source was empty");
    // Input that does not begin with a SEQUENCE is taken for PEM, hence the complaint about a
    // header although the bytes are a DER NULL.
    EXPECT_THROW_TEXT(X509Certificate(FromHex("0500")), DecodingError,
                      "Decoding error - CERTIFICATE decoding failed - Decoding error - No PEM header found");
}

TEST(X509Certificate, LeavesWhatFollowsItInTheSource)
{
    const ByteVector der = OpenSSLCertificate({.key = TestKey("P-256")});
    ByteVector two = der;
    two.insert(two.end(), der.begin(), der.end());
    // Both constructors read from one source, so the first must stop exactly behind its own
    // certificate. EndOfData then shows that the second took all the rest.
    MemoryDataSource source(two);
    const X509Certificate first(source);
    const X509Certificate second(source);
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(source.EndOfData());
}

namespace {

/// An OpenSSL certificate whose to-be-signed items are changed, signed again with its key.
ByteVector Rebuilt(const std::function<void(std::vector<ByteVector>&)>& change)
{
    EVP_PKEY* key = TestKey("P-256");
    const X509Certificate original(OpenSSLCertificate({.key = key, .extensions = {{"keyUsage", "digitalSignature"}}}));
    // The signed part includes its own SEQUENCE header, so one object is taken out first and its
    // content is then split into items, each with tag and length.
    BERDecoder whole(original.TBSData());
    BERDecoder tbs(whole.NextObject());
    std::vector<ByteVector> items;
    while (tbs.HasMoreItems()) items.push_back(ToVector(tbs.NextObject().encoding));
    // The change happens before encoding and signing, so the new SEQUENCE gets a fitting length
    // and the signature covers the changed items.
    change(items);

    DEREncoder encoder;
    encoder.BeginConstructed(ASN1Tag::Sequence);
    for (const ByteVector& item : items) encoder.AddRawBytes(item);
    encoder.EndConstructed();
    const std::unique_ptr<PrivateKey> signingKey = OurPrivateKey(key);
    AlgorithmIdentifier algorithm;
    // Fills in the algorithm for the outer part. It has to agree with the one among the items,
    // which is why the digest is fixed here.
    const auto signer = ChooseSigner(*signingKey, "SHA-256", algorithm, false);
    return ToVector(MakeSigned(*signer, GlobalPseudoRNG, algorithm, encoder.TakeContents()));
}

// Counting starts at 0, so the algorithm is item 2, the validity item 4, and the extensions are
// the last. This holds only while the version is written out, as it is in a certificate with
// extensions.
constexpr size_t PublicKeyItem = 6; // After the version, serial, algorithm, issuer, validity and subject.

} // namespace

TEST(X509Certificate, KeepsBothUniqueIdentifiersEachForItsParty)
{
    const X509Certificate certificate(Rebuilt([](std::vector<ByteVector>& items) {
        // Tag 81 is the issuer's identifier and 82 the subject's. Each is a bit string of 3 bytes,
        // the first giving 0 unused bits, so AABB and CCDD remain. They belong between the public
        // key and the extensions.
        items.insert(items.begin() + PublicKeyItem + 1, {FromHex("810300AABB"), FromHex("820300CCDD")});
    }));
    EXPECT_EQ(certificate.SubjectInfo(X509Key::UniqueID), std::vector<std::string>{"CCDD"});
    EXPECT_EQ(certificate.IssuerInfo(X509Key::UniqueID), std::vector<std::string>{"AABB"});
    EXPECT_EQ(certificate.KeyUsageConstraints(), KeyUsageBit::DigitalSignature);
    EXPECT_TRUE(certificate.CheckSignature(*certificate.SubjectPublicKey()));
}

TEST(X509Certificate, RefusesAMalformedToBeSignedPart)
{
    // The numbers in the texts are tag and class bits: A4 splits into 4 and 160, 83 into 3 and
    // 128, and 31 into 17 and 32. The extensions normally carry A3, a constructed [3], so the
    // second row keeps the number and only loses the constructed bit.
    const std::pair<std::function<void(std::vector<ByteVector>&)>, std::string> rows[] = {
        {[](auto& items) { items.back()[0] = 0xA4; }, "BER - Unknown tag in X.509 certificate - 4/160"},
        {[](auto& items) { items.back()[0] = 0x83; }, "BER - Unknown tag in X.509 certificate - 3/128"},
        {[](auto& items) { items.push_back(FromHex("0500")); }, "X.509 certificate - TBS has more items that expected"},
        {[](auto& items) { items[PublicKeyItem][0] = 0x31; },
         "BER - X.509 certificate - unexpected tag for public key - 17/32"},
        {[](auto& items) { items[2] = FromHex("300A06082A8648CE3D040303"); },
         "X.509 certificate - algorithm identifier mismatch"},
        {[](auto& items) { // A NULL after the validity's two times.
             items[4].insert(items[4].end(), {0x05, 0x00});
             // Raises the length of the SEQUENCE by the two bytes added, so the NULL lies inside
             // the validity and not after it. Adding to a single byte works because two times are
             // far below 128 bytes, the limit of the short form.
             items[4][1] += 2;
         },
         "BER decoder - end structure with data left"},
    };
    for (const auto& [change, text] : rows) {
        EXPECT_THROW_TEXT(X509Certificate(Rebuilt(change)), DecodingError, Certificate + text + ")");
    }
}
