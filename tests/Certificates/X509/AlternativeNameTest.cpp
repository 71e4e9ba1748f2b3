/*
 * Tests alternative names, and the generic attribute type, by exchanging DER with OpenSSL and with
 * encodings written by hand. The helpers build OpenSSL name lists in which ownership moves
 * upwards: a string goes into a value or name, and the name into the list, so freeing the list
 * frees everything. Decoded reads one alternative name and insists that nothing follows it. The
 * names are compared as a multimap from kind to text, which hides their order, so order is checked
 * on the encoded bytes.
 */
#include "Certificates/X509/ASN1AlternativeName.h"
#include "Certificates/X509/Attribute.h"
#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Support/OpenSSL.h"
#include "Support/Throws.h"

#include <openssl/x509v3.h>

using namespace ZARNBase;

namespace {

ASN1AlternativeName Decoded(ByteView der)
{
    ASN1AlternativeName name;
    BERDecoder(der).Decode(name).ExpectEnd();
    return name;
}

// Both the string and the name are handed over, by set0 and by push, so neither may be freed here.
void AddName(GENERAL_NAMES* names, int type, std::string_view value)
{
    ASN1_IA5STRING* text = ASN1_IA5STRING_new();
    OpenSSL::Check(ASN1_STRING_set(text, value.data(), static_cast<int>(value.size())));
    GENERAL_NAME* name = GENERAL_NAME_new();
    GENERAL_NAME_set0_value(name, type, text);
    OpenSSL::Check(sk_GENERAL_NAME_push(names, name));
}

// Takes over the value. The 1 makes OBJ_txt2obj accept dotted numbers alone, so a registered name
// would not be resolved.
void AddOtherName(GENERAL_NAMES* names, const char* oid, ASN1_TYPE* value)
{
    GENERAL_NAME* name = GENERAL_NAME_new();
    OpenSSL::Check(GENERAL_NAME_set0_othername(name, OBJ_txt2obj(oid, 1), value));
    OpenSSL::Check(sk_GENERAL_NAME_push(names, name));
}

// Wraps text in the typed value that an other name needs. The type is used twice, for the string
// and for the wrapper, and the two must agree.
ASN1_TYPE* StringValue(int type, std::string_view text)
{
    ASN1_STRING* string = ASN1_STRING_type_new(type);
    OpenSSL::Check(ASN1_STRING_set(string, text.data(), static_cast<int>(text.size())));
    ASN1_TYPE* value = ASN1_TYPE_new();
    // The wrapper now owns the string; the caller owns the wrapper until AddOtherName takes it.
    ASN1_TYPE_set(value, type, string);
    return value;
}

} // namespace

// Nine names go in and five come out. The repeated mail address, the IPv6 address, the registered
// ID and the other name with a boolean are dropped without an error.
TEST(ASN1AlternativeName, ReadsTheNamesThatOpenSSLWritesAndPassesOverTheOthers)
{
    GENERAL_NAMES* names = GENERAL_NAMES_new();
    AddName(names, GEN_EMAIL, "pki@example.org");
    AddName(names, GEN_DNS, "example.org");
    AddName(names, GEN_URI, "http://example.org/ca");
    // The same address again; the names read hold it once.
    AddName(names, GEN_EMAIL, "pki@example.org");
    GENERAL_NAME* ip = a2i_GENERAL_NAME(nullptr, nullptr, nullptr, GEN_IPADD, "192.0.2.200", 0);
    GENERAL_NAME* ipv6 = a2i_GENERAL_NAME(nullptr, nullptr, nullptr, GEN_IPADD, "2001:db8::1", 0);
    // GEN_RID makes a registered ID, a kind that the reader passes over.
    GENERAL_NAME* directory = a2i_GENERAL_NAME(nullptr, nullptr, nullptr, GEN_RID, "1.2.3.4", 0);
    OpenSSL::Check(ip && ipv6 && directory);
    sk_GENERAL_NAME_push(names, ip);
    sk_GENERAL_NAME_push(names, ipv6);
    sk_GENERAL_NAME_push(names, directory);
    AddOtherName(names, "1.3.6.1.4.1.311.20.2.3", StringValue(V_ASN1_UTF8STRING, "ca@example.örg"));
    ASN1_TYPE* number = ASN1_TYPE_new();
    // For a boolean the pointer is not followed; being non-null is what makes the value true.
    OpenSSL::Check(ASN1_TYPE_set1(number, V_ASN1_BOOLEAN, reinterpret_cast<void*>(1)));
    AddOtherName(names, "1.2.3.5", number);
    const ByteVector der = OpenSSL::Encode(i2d_GENERAL_NAMES, names);
    // The names inside are released too, so the encoding has to be taken before this.
    GENERAL_NAMES_free(names);

    const ASN1AlternativeName name = Decoded(der);
    EXPECT_EQ(name.Contents(), (TextMultimap{{"RFC822", "pki@example.org"},
                                             {"DNS", "example.org"},
                                             {"URI", "http://example.org/ca"},
                                             {"IP", "192.0.2.200"},
                                             {"1.3.6.1.4.1.311.20.2.3", "ca@example.örg"}}));

    // Written back, the names that were read are what OpenSSL reads.
    const ByteVector written = ToVector(DEREncoder().Encode(name).TakeContents());
    // The decoding function moves the pointer it is given, so it gets a separate one and the
    // buffer stays reachable.
    const uint8_t* in = written.data();
    GENERAL_NAMES* read = d2i_GENERAL_NAMES(nullptr, &in, static_cast<long>(written.size()));
    ASSERT_TRUE(read);
    EXPECT_EQ(sk_GENERAL_NAME_num(read), 5);
    EXPECT_EQ(sk_GENERAL_NAME_value(read, 0)->type, GEN_EMAIL);
    // The names are written as mail, DNS, URI, IP and then other names, which puts the address at
    // index 3.
    const GENERAL_NAME* address = sk_GENERAL_NAME_value(read, 3);
    EXPECT_EQ(address->type, GEN_IPADD);
    // Four bytes, one per number: 192 is C0, 0 is 00, 2 is 02 and 200 is C8.
    EXPECT_EQ(ToHex({ASN1_STRING_get0_data(address->d.ip), 4}), "C00002C8");
    GENERAL_NAMES_free(read);
    EXPECT_EQ(Decoded(written).Contents(), name.Contents());
}

TEST(ASN1AlternativeName, RefusesAnOtherNameWithoutItsExplicitTag)
{
    // SEQUENCE { [0] { OID 1.2.3, [1] { UTF8String "a" } } }
    EXPECT_THROW_TEXT(Decoded(FromHex("300BA00906022A03A1030C0161")), DecodingError,
                      "Decoding error - Invalid tags on othen name value");
    // An OID with no value after it is accepted but adds nothing, whereas a wrong tag in the
    // value's place is an error.
    EXPECT_EQ(Decoded(FromHex("3006A00406022A03")).HasItems(), false) << "an other name without a value";
    // The data ends after the OID's tag, before its length.
    EXPECT_THROW(Decoded(FromHex("3006A00406")), BERDecodingError);
}

TEST(ASN1AlternativeName, WritesWhatItIsGiven)
{
    ASN1AlternativeName name("ca@example.org", "http://ca", "ca.example.org", "10.0.0.1");
    name.AddOtherName(OID("1.2.3"), "x", ASN1Tag::UTF8String);
    // The address is already there from the constructor; the expected bytes hold it once, as 87 04
    // 0A 00 00 01.
    name.AddAttribute("IP", "10.0.0.1");
    // An entry without a kind leaves no trace in the encoding.
    name.AddAttribute("", "a");
    // The outer length 3C is 60: 16 bytes each for mail and DNS, 11 for the URI, 6 for the address
    // and 11 for the other name.
    EXPECT_EQ(ToHex(DEREncoder().Encode(name).TakeContents()),
              "303C810E6361406578616D706C652E6F7267820E63612E6578616D706C652E6F72678609687474703A2F2F636187040A000001A0"
              "0906022A03A0030C0178");
    EXPECT_THROW_TEXT(DEREncoder().Encode(ASN1AlternativeName("", "", "", "10.0.0")), DecodingError,
                      "Decoding error - Invalid IP-address string 10.0.0");
    // The type is checked when the name is added and not first when it is encoded.
    EXPECT_THROW_TEXT(name.AddOtherName(OID("1.2.3"), "x", 28), std::invalid_argument, "Unknown ASN1 string type 28");
    EXPECT_FALSE(ASN1AlternativeName().HasItems());
}

// From a mixed holder the mail and IP entries are taken, the repeated one once. The subject name
// field and the entry under a bare OID are left behind.
TEST(ASN1AlternativeName, IsMadeFromTheNamesOfAHolder)
{
    DataHolder holder;
    holder.Add("RFC822", "a@b.c");
    holder.Add("RFC822", "a@b.c");
    holder.Add("IP", "1.2.3.4");
    holder.Add("X520.CommonName", "A");
    holder.Add("1.2.3", "other");
    EXPECT_EQ(MakeAlternativeName(holder).Contents(), (TextMultimap{{"IP", "1.2.3.4"}, {"RFC822", "a@b.c"}}));
}

// DER would sort the elements of a SET OF, but here "b" stays before "a" when read and when
// written back, so the bytes do not change.
TEST(Attribute, KeepsItsValuesInTheirOrder)
{
    // SEQUENCE { 1.2.840.113549.1.9.7, SET { PrintableString "b", PrintableString "a" } }
    const ByteVector wellFormed = FromHex("301306092A864886F70D0109073106130162130161");
    Attribute attribute;
    BERDecoder(wellFormed).Decode(attribute).ExpectEnd();
    EXPECT_EQ(OIDToString(attribute.oid), "PKCS9.ChallengePassword");
    // The values are kept as their joined encodings, without the header of the SET around them.
    EXPECT_EQ(ToHex(attribute.values), "130162130161");
    EXPECT_EQ(ToHex(DEREncoder().Encode(attribute).TakeContents()), ToHex(wellFormed));
    // This constructor takes a value that is already encoded and adds the SET header, 31 03, when
    // writing.
    EXPECT_EQ(ToHex(DEREncoder().Encode(Attribute("PKCS9.ChallengePassword", FromHex("130161"))).TakeContents()),
              "301006092A864886F70D0109073103130161");

    // The extra NULL stands after the SET but inside the SEQUENCE, whose length 0x15 includes it.
    EXPECT_THROW_TEXT(BERDecoder(FromHex("301506092A864886F70D01090731061301621301610500")).Decode(attribute),
                      DecodingError, "Decoding error - BER decoder - end structure with data left");
}
