/*
 * Checks the certificate extensions one kind at a time and then as a list. Inner values are
 * written as hex, decoded, read out through data holders for subject and issuer, and encoded
 * again. Key usage is compared with OpenSSL over its whole range, the other kinds with fixed DER.
 * The list tests add what surrounds an inner value: the OID, the critical flag and the treatment
 * of unknown kinds.
 */
#include "Certificates/X509/X509Extension.h"

#include "Certificates/X509/X509Keys.h"
#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Support/OpenSSL.h"
#include "Support/Throws.h"

using namespace ZARNBase;
using namespace ZARNBase::X509Extension;

namespace {

// Takes the inner value alone, without the OID, the critical flag and the OCTET STRING that
// surround it in a certificate.
template <class Kind>
Kind Decoded(std::string_view hex)
{
    Kind extension;
    extension.DecodeInner(FromHex(hex));
    return extension;
}

// What an extension writes to the issuer's holder is dropped here, so an authority key identifier
// cannot be seen this way.
DataHolder SubjectOf(const CertificateExtension& extension)
{
    DataHolder subject;
    DataHolder issuer;
    extension.ContentsTo(subject, issuer);
    return subject;
}

uint32_t UsageOf(std::string_view hex)
{
    return SubjectOf(Decoded<KeyUsage>(hex)).GetSingleInteger(X509Key::KeyUsage);
}

} // namespace

// Starts at 1 because a key usage of zero refuses to be encoded.
TEST(KeyUsage, WritesEveryCombinationAsOpenSSLDoesAndReadsItBack)
{
    for (uint32_t combination = 1; combination < 0x200; ++combination) {
        const KeyUsageBits bits = combination << 7; // The nine bits of RFC 5280 from the top.
        ASN1_BIT_STRING* string = ASN1_BIT_STRING_new();
        // ASN.1 counts bits from the top, so bit n is found at 15 - n: bit 0 is 0x8000 and bit 8
        // is 0x0080.
        for (int n = 0; n < 9; ++n) OpenSSL::Check(ASN1_BIT_STRING_set_bit(string, n, (bits >> (15 - n)) & 1));
        const ByteVector expected = OpenSSL::Encode(i2d_ASN1_BIT_STRING, string);
        ASN1_BIT_STRING_free(string);

        const SecureBuffer encoded = KeyUsage(bits).EncodeInner();
        // Asserted, so that a fault stops at its first combination instead of repeating up to 511
        // times.
        ASSERT_EQ(ToHex(encoded), ToHex(expected)) << bits;
        ASSERT_EQ(UsageOf(ToHex(encoded)), bits);
    }
}

TEST(KeyUsage, ClearsTheUnusedBitsAndRefusesOtherStrings)
{
    EXPECT_EQ(UsageOf("030205A0"), 0xA000U);
    // The first content octet is the high byte, so the ninth usage bit lands at 0x0080.
    EXPECT_EQ(UsageOf("0303078080"), 0x8080U);
    // Seven bits of FF are declared unused and get cleared, which leaves 0x80 in the high byte.
    EXPECT_EQ(UsageOf("030207FF"), 0x8000U);
    EXPECT_THROW_TEXT(UsageOf("04020780"), BERDecodingError,
                      "Decoding error - BER - Bad tag for usage constraint - 4/0");
    // Three octets of bits follow the count, and nine usage bits need two at most.
    EXPECT_THROW_TEXT(UsageOf("030400800000"), BERDecodingError,
                      "Decoding error - BER - Bad size for bit string in usage constraint");
    // An octet has at most 7 unused bits, so a count of 8 is refused.
    EXPECT_THROW_TEXT(UsageOf("030208FF"), BERDecodingError,
                      "Decoding error - BER - Invalid unused bits in usage constraint");
    // A caller has to ask ShouldEncode first, as encoding an empty usage throws.
    EXPECT_FALSE(KeyUsage().ShouldEncode());
    EXPECT_THROW_TEXT(KeyUsage().EncodeInner(), EncodingError,
                      "Encoding error - X.509 certificate - can't encode zero usage constraints");
}

TEST(BasicConstraints, ReadsTheDefaultsAndGivesANonCANoPathLimit)
{
    // The written form may differ from the one read. The third row has a path limit of 3 but is no
    // CA, so the limit reads as 0 and both fields are left out. A CA without a limit reads as
    // 4294967280, and that number is not written either.
    const struct {
        std::string_view der;
        std::string isCA;
        std::string pathLimit;
        std::string_view written;
    } rows[] = {
        {"3000", "0", "0", "3000"},
        {"30030101FF", "1", "4294967280", "30030101FF"},
        {"3006010100020103", "0", "0", "3000"},
        {"30060101FF020103", "1", "3", "30060101FF020103"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.der);
        const auto extension = Decoded<BasicConstraints>(row.der);
        const DataHolder subject = SubjectOf(extension);
        EXPECT_EQ(subject.GetSingle(X509Key::IsCA), row.isCA);
        EXPECT_EQ(subject.GetSingle(X509Key::PathConstraint), row.pathLimit);
        EXPECT_EQ(ToHex(extension.EncodeInner()), row.written);
    }
    // A NULL stands where the path limit would be. It is not taken for one, so it remains as data
    // left over.
    EXPECT_THROW_TEXT(Decoded<BasicConstraints>("30050101FF0500"), InvalidState, "BER decoder - but data remains");
}

TEST(CertificateExtension, KeyIdentifiersAreReadAndWrittenWithoutTheIssuersName)
{
    // keyIdentifier, then authorityCertIssuer and authorityCertSerialNumber, which are passed over.
    const auto authority = Decoded<AuthorityKeyID>("300E80020102A1048202612E82020304");
    // The key identifier goes to the issuer's holder, as it describes the key that signed.
    DataHolder subject;
    DataHolder issuer;
    authority.ContentsTo(subject, issuer);
    EXPECT_EQ(issuer.GetSingle(X509Key::AuthorityKeyID), "0102");
    EXPECT_EQ(ToHex(authority.EncodeInner()), "30048002"
                                              "0102");

    const auto onlyIssuer = Decoded<AuthorityKeyID>("3006A1048202612E");
    onlyIssuer.ContentsTo(subject, issuer);
    // The holder still has the one value from above: without a keyIdentifier the extension adds
    // nothing, not even an empty entry.
    EXPECT_EQ(issuer.Get(X509Key::AuthorityKeyID).size(), 1U);
    EXPECT_FALSE(onlyIssuer.ShouldEncode());

    // The digest covers all the bytes given, the algorithm included, and not the key bits alone.
    // They are not parsed, so it does no harm that the structure breaks off early.
    const ByteVector keyInfo = FromHex("3059301306072A8648CE3D020106082A8648CE3D030107034200");
    EXPECT_EQ(ToHex(SubjectKeyID(keyInfo).EncodeInner()), "0414" + ToHex(OpenSSL::Digest("SHA-1", keyInfo)));
    EXPECT_THROW(Decoded<SubjectKeyID>("040101 0500"), InvalidState);
}

TEST(CertificateExtension, WritesTheOtherKindsAsRFC5280Has)
{
    EXPECT_EQ(ToHex(CRLReasonCode(1).EncodeInner()), "0A0101");
    // Reason 0 is expressed by leaving the extension out.
    EXPECT_FALSE(CRLReasonCode(0).ShouldEncode());
    EXPECT_EQ(SubjectOf(Decoded<CRLReasonCode>("0A0105")).GetSingle(X509Key::CRLReasonCode), "5");
    // 300 is 0x012C, hence two content octets.
    EXPECT_EQ(ToHex(CRLNumber(300).EncodeInner()), "0202012C");
    EXPECT_THROW_TEXT(CRLNumber().Clone(), InvalidState, "CRL nmber not set");
    EXPECT_EQ(ToHex(ExtendedKeyUsage({OID("1.3.6.1.5.5.7.3.1")}).EncodeInner()), "300A06082B06010505070301");
    EXPECT_EQ(SubjectOf(Decoded<ExtendedKeyUsage>("300A06082B06010505070302")).Get(X509Key::ExtendedKeyUsage),
              std::vector<std::string>{"1.3.6.1.5.5.7.3.2"});
    // The inner SEQUENCE holds a lone 05, a tag without its length.
    EXPECT_THROW(Decoded<CertificatePolicies>("30033001 05"), std::exception);

    // The unset end is left out. The 15 characters of the start give the lengths 0F, 11 and 13
    // from the inside out.
    const PrivateKeyUsagePeriod period(X509Time("2024/1/2 3:04:05"), X509Time());
    EXPECT_EQ(ToHex(period.EncodeInner()), "3013A011180F" + ToHex(ToBytes("20240102030405Z")));
    EXPECT_THROW_TEXT(PrivateKeyUsagePeriod().EncodeInner(), EncodingError,
                      "Encoding error - X.509 certificate - can't encode empty private key usage period");
    // Context tag 2 is neither start nor end; the INTEGER in the next case has the wrong class
    // altogether.
    EXPECT_THROW_TEXT(Decoded<PrivateKeyUsagePeriod>("3003 820100"), DecodingError,
                      "Decoding error - Unknown private key usage period extension type tag - 2");
    EXPECT_THROW_TEXT(Decoded<PrivateKeyUsagePeriod>("3003 020100"), DecodingError,
                      "Decoding error - Unknown private key usage period extension class tag - 0");

    // An OID without a class of its own gives null and no exception, so callers have to test the
    // result.
    EXPECT_FALSE(MakeExtension(OID("2.5.29.31")));
    EXPECT_EQ(MakeExtension(OID("2.5.29.17"))->ShortName(), "SubjectAlternativeName");
    // Those of CRLs alone, which a certificate that marks them critical must not pass as known.
    for (const char* crlKind : {"2.5.29.27", "2.5.29.28", "2.5.29.29"}) {
        SCOPED_TRACE(crlKind);
        EXPECT_FALSE(MakeExtension(OID(crlKind)));
        EXPECT_TRUE(MakeExtension(OID(crlKind), true));
    }
    EXPECT_EQ(CertificatePolicies().OID(), OID("2.5.29.32"));
}

TEST(CertificateExtensions, WriteTheCriticalFlagAndPassOverUnknownOnesUnlessCritical)
{
    CertificateExtensions extensions;
    // The second argument sets the critical flag; without it the extension is written as not
    // critical.
    extensions.Add(KeyUsage(KeyUsageBit::DigitalSignature), true);
    // Adding it is allowed, but ShouldEncode is false for reason 0, so it is missing from the
    // output.
    extensions.Add(CRLReasonCode(0));
    extensions.Add(BasicConstraints());
    const std::string written = ToHex(DEREncoder().Encode(extensions).TakeContents());
    // The first entry has 5 octets of OID, 3 of flag and 6 of value, which makes 0E. A false flag
    // is the DER default and is not written, so the second entry has 5 + 4 = 9.
    EXPECT_EQ(written, "300E0603551D0F0101FF040403020780"
                       "30090603551D130402"
                       "3000");

    // SEQUENCE { the two, and an unknown extension 1.2.3 }
    const std::string unknown = "300806022A03040205 00";
    // One holder serves as both subject and issuer, so the values of either side can be looked up
    // in the result.
    const auto decode = [](const std::string& list, bool refuse) {
        CertificateExtensions read(refuse);
        BERDecoder(FromHex(list)).Decode(read).ExpectEnd();
        DataHolder subject;
        read.ContentsTo(subject, subject);
        return subject;
    };
    const std::string body = written + unknown;
    // The encoder wrote the entries without their outer SEQUENCE, which is added here. One length
    // octet is enough below 128, and the body has 27 + 10 = 37.
    const std::string list = "30" + ToHex(ByteVector{static_cast<uint8_t>(FromHex(body).size())}) + body;
    EXPECT_EQ(decode(list, true).GetSingle(X509Key::KeyUsage), "32768");

    // The same unknown extension with the flag 0101FF, which makes it three octets longer, 0B
    // instead of 08.
    const std::string critical = "300B06022A030101FF040205 00";
    const std::string criticalBody = written + critical;
    const std::string criticalList =
        "30" + ToHex(ByteVector{static_cast<uint8_t>(FromHex(criticalBody).size())}) + criticalBody;
    EXPECT_THROW_TEXT(decode(criticalList, true), DecodingError,
                      "Decoding error - Unknown X.509 extension marked as critical - 1.2.3");
    // Without refusal the unknown entry is skipped and the known ones before it are still read.
    EXPECT_EQ(decode(criticalList, false).GetSingle(X509Key::IsCA), "0");
}
