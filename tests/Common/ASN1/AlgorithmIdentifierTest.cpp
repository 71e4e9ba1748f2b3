/*
 * Checks how an OID with its raw parameter bytes is written as DER, read back and compared.
 * Encoded and Decoded move between the type and hex octets, and OpenSSLIdentifier builds the same
 * structure through OpenSSL as an independent reference. The parameters stay one undecoded
 * encoding throughout: the tests expect those bytes to survive a round trip and to count in
 * equality.
 */
#include "Common/ASN1/AlgorithmIdentifier.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Support/OpenSSL.h"
#include "Support/Throws.h"

using namespace ZARNBase;
using Encoding = AlgorithmIdentifier::ParameterEncoding;

namespace {

std::string Encoded(const AlgorithmIdentifier& identifier)
{
    return ToHex(DEREncoder().Encode(identifier).TakeContents());
}

AlgorithmIdentifier Decoded(const ByteVector& der)
{
    AlgorithmIdentifier identifier;
    // ExpectEnd refuses bytes after the identifier, so a test input must be exactly one item.
    BERDecoder(der).Decode(identifier).ExpectEnd();
    return identifier;
}

/// OpenSSL's X509_ALGOR for the OID with NULL or no parameters.
ByteVector OpenSSLIdentifier(const char* dotted, bool withNull)
{
    X509_ALGOR* algorithm = X509_ALGOR_new();
    // X509_ALGOR_set0 takes over the object from OBJ_txt2obj, so the single X509_ALGOR_free below
    // releases both. V_ASN1_NULL writes 05 00, while V_ASN1_UNDEF leaves the parameters out.
    OpenSSL::Check(X509_ALGOR_set0(algorithm, OBJ_txt2obj(dotted, 1), withNull ? V_ASN1_NULL : V_ASN1_UNDEF, nullptr));
    const ByteVector der = OpenSSL::Encode(i2d_X509_ALGOR, algorithm);
    X509_ALGOR_free(algorithm);
    return der;
}

} // namespace

TEST(AlgorithmIdentifier, WritesNullOrNoParametersAsOpenSSLDoes)
{
    const OID rsa("1.2.840.113549.1.1.1");
    EXPECT_EQ(Encoded({rsa, Encoding::NullParameters}), "300D06092A864886F70D0101010500");
    // The OID item takes 2 + 9 = 11 octets, hence length 0B; the NULL above adds two and makes it
    // 0D.
    EXPECT_EQ(Encoded({rsa, Encoding::NoParameters}), "300B06092A864886F70D010101");
    for (const char* dotted : {"1.2.840.113549.1.1.11", "1.2.840.10045.4.3.2", "2.16.840.1.101.3.4.2.1"}) {
        EXPECT_EQ(Encoded({OID(dotted), Encoding::NullParameters}), ToHex(OpenSSLIdentifier(dotted, true)));
        EXPECT_EQ(Encoded({OID(dotted), Encoding::NoParameters}), ToHex(OpenSSLIdentifier(dotted, false)));
    }
    // Parameters given as bytes follow the OID unchanged: 9 octets for the key OID and 10 for the
    // curve OID give 19, or 0x13.
    EXPECT_EQ(Encoded({"ECDSA", FromHex("06082A8648CE3D030107")}), "301306072A8648CE3D020106082A8648CE3D030107");
    EXPECT_THROW_TEXT(Encoded({}), std::invalid_argument, "OID is invalid");
}

TEST(AlgorithmIdentifier, KeepsTheWholeEncodingOfTheParameters)
{
    const AlgorithmIdentifier bare = Decoded(FromHex("300B06092A864886F70D010101"));
    EXPECT_EQ(bare.oid, OID("1.2.840.113549.1.1.1"));
    EXPECT_TRUE(bare.parameters.empty());

    const char* parameters = "3006020101020102";
    // Length 0x11 is 9 octets of OID and 8 of nested SEQUENCE, whose own header must be kept too.
    const AlgorithmIdentifier withSequence = Decoded(FromHex(std::string("30110607") + "2A8648CE3D0201" + parameters));
    EXPECT_EQ(ToHex(withSequence.parameters), parameters);
    EXPECT_EQ(Encoded(withSequence), std::string("30110607") + "2A8648CE3D0201" + parameters);

    // In BER with an indefinite length, the end-of-contents octets are no parameter.
    const AlgorithmIdentifier indefinite = Decoded(FromHex("308006092A864886F70D01010105000000"));
    EXPECT_EQ(ToHex(indefinite.parameters), "0500");
    EXPECT_EQ(indefinite, AlgorithmIdentifier(OID("1.2.840.113549.1.1.1"), Encoding::NullParameters));

    EXPECT_THROW_TEXT(Decoded(FromHex("3003020100")), BERBadTag,
                      "Decoding error - BER - Error decoding OID - unknown tag - 2/0");
}

TEST(AlgorithmIdentifier, DiffersByOIDOrParameterBytes)
{
    const OID sha1("1.3.14.3.2.26");
    EXPECT_EQ(AlgorithmIdentifier(sha1, Encoding::NullParameters), AlgorithmIdentifier(sha1, FromHex("0500")));
    EXPECT_NE(AlgorithmIdentifier(sha1, Encoding::NullParameters), AlgorithmIdentifier(sha1, Encoding::NoParameters));
    // The parameters are compared without being parsed: 05 01 lacks the content octet that it
    // announces, yet it is simply a different value.
    EXPECT_NE(AlgorithmIdentifier(sha1, FromHex("0500")), AlgorithmIdentifier(sha1, FromHex("0501")));
    EXPECT_NE(AlgorithmIdentifier(sha1, Encoding::NoParameters),
              AlgorithmIdentifier(OID("1.3.14.3.2.27"), Encoding::NoParameters));
    EXPECT_EQ(AlgorithmIdentifier("SHA-1", FromHex("0500")).oid, sha1);
    EXPECT_THROW_TEXT(AlgorithmIdentifier("SHA-160", {}), SearchError, "No OID found for SHA-160");
}
