/*
 * Compares the decoding, encoding and ordering of X.509 names with what OpenSSL makes of the same
 * bytes. A table of entries becomes an OpenSSL name, whose DER is both the input of the decoder
 * and the expected output of the encoder. Names put together from host text go the other way, and
 * OpenSSL reads back what was written. The tests also pin down when a name returns the bytes it
 * was decoded from and when it is written anew from its attributes.
 */
#include "Certificates/X509/X509DN.h"

#include "Certificates/X509/NameOracle.h"
#include "Common/ASN1/OIDNames.h"
#include "Support/Throws.h"

using namespace ZARNBase;

namespace {

struct Entry {
    const char* field;
    int type; ///< A V_ASN1_ string type, whose bytes are given as they are.
    // A std::string carries its length, so the zero octets of a BMPString do not end it.
    std::string bytes;
    int set = 0; ///< 1 adds it to the RDN before, as a second value.
};

// The position -1 appends each entry, so the order of the table is the order in the name.
OpenSSL::Ptr<X509_NAME> OpenSSLName(const std::vector<Entry>& entries)
{
    auto name = OpenSSL::Own(X509_NAME_new());
    for (const Entry& entry : entries) {
        OpenSSL::Check(X509_NAME_add_entry_by_txt(name.get(), entry.field, entry.type,
                                                  reinterpret_cast<const uint8_t*>(entry.bytes.data()),
                                                  static_cast<int>(entry.bytes.size()), -1, entry.set));
    }
    return name;
}

ByteVector DER(const X509_NAME* name)
{
    return OpenSSL::Encode(i2d_X509_NAME, name);
}

// The temporary OpenSSL name lives until the end of the full expression, so the pointer is valid
// while DER reads it.
X509DN NameOf(const std::vector<Entry>& entries)
{
    return DecodedName(DER(OpenSSLName(entries).get()));
}

} // namespace

TEST(X509DN, ReadsNamesOfAnyStringTypeAsOpenSSLDoesAndWritesThemBackUnchanged)
{
    // The BMPString has 8 characters of 2 octets, hence the length 16. Without it the string would
    // end at its first octet, which is zero.
    const std::vector<std::vector<Entry>> names = {
        {{"C", V_ASN1_PRINTABLESTRING, "UA"},
         {"O", V_ASN1_UTF8STRING, "Державна міграційна служба"},
         {"CN", V_ASN1_UTF8STRING, "CSCA Україна"}},
        // "Zürich €" in UCS-2, an e-mail address, a value that repeats and a second value in one RDN.
        {{"C", V_ASN1_PRINTABLESTRING, "CH"},
         {"OU", V_ASN1_BMPSTRING, std::string("\0Z\0\xFC\0r\0i\0c\0h\0 \x20\xAC", 16)},
         {"emailAddress", V_ASN1_IA5STRING, "pki@example.ch"},
         {"CN", V_ASN1_UTF8STRING, "Grüezi"},
         {"CN", V_ASN1_UTF8STRING, "Grüezi"},
         {"serialNumber", V_ASN1_PRINTABLESTRING, "002", 1}},
    };
    for (const auto& entries : names) {
        const auto name = OpenSSLName(entries);
        const X509DN decoded = DecodedName(DER(name.get()));
        EXPECT_EQ(AttributesOf(decoded), OpenSSLAttributes(name.get()));
        // Equal bytes mean that string types, order and the repeated CN all survive the decoding.
        EXPECT_EQ(ToHex(EncodedName(decoded)), ToHex(DER(name.get())));
    }
    const X509DN name = NameOf(names[1]);
    // The short key finds X520.CommonName. The encoding holds this CN twice, but equal pairs are
    // kept once in the contents.
    EXPECT_EQ(name.GetAttribute("CommonName"), std::vector<std::string>{"Grüezi"});
    EXPECT_EQ(name.GetAttribute("X520.OrganizationalUnit"), std::vector<std::string>{"Zürich €"});
    EXPECT_EQ(name.Contents().count("PKCS9.EMailAddress"), 1U);
    // EMail is an alias of RFC822, which has no OID here, so the lookup throws instead of giving
    // an empty list.
    EXPECT_THROW_TEXT(name.GetAttribute("EMail"), SearchError, "No OID found for RFC822");
}

// Seven attributes go in and four are written: the second Country repeats the first, and the empty
// Locality and the e-mail address are left out. The rest comes out as country, organization,
// common name and serial number, whatever the order of adding.
TEST(X509DN, WritesANameMadeOfPartsInAFixedOrderAndGivesTheHostsTextBack)
{
    X509DN name;
    name.AddAttribute("X520.CommonName", "M\xFCller CA");
    name.AddAttribute("PKCS9.EMailAddress", "ca@example.de");
    name.AddAttribute("X520.SerialNumber", "7");
    name.AddAttribute("X520.Organization", "Bund");
    name.AddAttribute("X520.Country", "DE");
    name.AddAttribute("X520.Country", "DE");
    name.AddAttribute("X520.Locality", "");
    EXPECT_EQ(name.GetAttribute("CommonName"), std::vector<std::string>{"M\xFC"
                                                                        "ller CA"});

    const ByteVector der = EncodedName(name);
    const auto read = OpenSSL::Decode(d2i_X509_NAME, der);
    ASSERT_TRUE(read);
    // The type follows the characters: 0xFC does not fit a PrintableString, so that value becomes
    // a T61String.
    const std::pair<int, int> expected[] = {
        {NID_countryName, V_ASN1_PRINTABLESTRING},
        {NID_organizationName, V_ASN1_PRINTABLESTRING},
        {NID_commonName, V_ASN1_T61STRING},
        {NID_serialNumber, V_ASN1_PRINTABLESTRING},
    };
    // Asserted because the loop would get null entries from a shorter name.
    ASSERT_EQ(X509_NAME_entry_count(read.get()), 4);
    for (int i = 0; i < 4; ++i) {
        const X509_NAME_ENTRY* entry = X509_NAME_get_entry(read.get(), i);
        EXPECT_EQ(OBJ_obj2nid(X509_NAME_ENTRY_get_object(entry)), expected[i].first);
        EXPECT_EQ(ASN1_STRING_type(X509_NAME_ENTRY_get_data(entry)), expected[i].second);
        // OpenSSL numbers the RDNs from 0, so a set equal to i means one attribute in each RDN.
        EXPECT_EQ(X509_NAME_ENTRY_set(entry), i);
    }
    // OpenSSL reads a T61String as Latin-1.
    EXPECT_EQ(OpenSSLAttributes(read.get()).find("2.5.4.3")->second, "Müller CA");

    // With the e-mail address left out nothing remains, which gives an empty SEQUENCE and no
    // error.
    X509DN onlyMail;
    onlyMail.AddAttribute("PKCS9.EMailAddress", "ca@example.de");
    EXPECT_EQ(ToHex(EncodedName(onlyMail)), "3000");
}

TEST(X509DN, KeepsWhatItDecodedUntilAnAttributeIsAdded)
{
    X509DN name = NameOf({{"CN", V_ASN1_UTF8STRING, "CA"}, {"emailAddress", V_ASN1_IA5STRING, "a@b.c"}});
    const ByteVector original = EncodedName(name);
    // The e-mail address leaves the contents but stays in the kept bytes, so from here on the two
    // differ.
    name.KeepX520Attributes();
    EXPECT_EQ(name.Contents(), (TextMultimap{{"X520.CommonName", "CA"}}));
    EXPECT_EQ(EncodedName(name), original);

    name.AddAttribute("X520.CommonName", "CA");
    EXPECT_EQ(EncodedName(name), original) << "a value that the name has already changes nothing";
    // A new value discards the kept bytes, and the name is written from its contents. Two RDNs of
    // 13 octets make the length 1A, the country comes first though it was added last, and the
    // e-mail address is gone. The CN stays a UTF8String (0C), as it was decoded, although "CA"
    // would fit a PrintableString.
    name.AddAttribute("X520.Country", "DE");
    EXPECT_EQ(ToHex(EncodedName(name)), "301A310B3009060355040613024445310B300906035504030C024341");

    name = NameOf({{"CN", V_ASN1_UTF8STRING, "Grüezi"}});
    name.ForgetEncoding();
    EXPECT_EQ(ToHex(EncodedName(name)), ToHex(DER(OpenSSLName({{"CN", V_ASN1_UTF8STRING, "Grüezi"}}).get())))
        << "a decoded UTF8String keeps its characters when the name is written anew";
}

TEST(X509DN, RefusesMalformedNames)
{
    // SET { SEQUENCE { 2.5.4.3, UniversalString } }
    EXPECT_THROW_TEXT(DecodedName(FromHex("300D310B30090603550403 1C 024341")), std::invalid_argument,
                      "Unknown ASN1 string type 28");
    // The INTEGER 020100 follows type and value inside the attribute's SEQUENCE, where nothing
    // more may stand.
    EXPECT_THROW_TEXT(DecodedName(FromHex("3010310E300C06035504031302434102 0100")), InvalidState,
                      "BER decoder - but data remains");
    // The PrintableString announces two octets, and the input ends there.
    EXPECT_THROW(DecodedName(FromHex("300D310B300906035504031302")), BERDecodingError);
}

TEST(X509DN, EqualsAsOpenSSLComparesAndOrdersStrictlyWeakly)
{
    // The first three rows are one name in different case, spacing and string type. "Tëst" and
    // "TËST" stay different because OpenSSL folds the case of ASCII letters alone. The last two
    // rows hold the same CN values in opposite order, which counts within one attribute type.
    const std::vector<std::vector<Entry>> table = {
        {{"C", V_ASN1_PRINTABLESTRING, "DE"}, {"CN", V_ASN1_PRINTABLESTRING, "Test CA"}},
        {{"C", V_ASN1_PRINTABLESTRING, "de"}, {"CN", V_ASN1_UTF8STRING, "  test   CA "}},
        {{"C", V_ASN1_PRINTABLESTRING, "DE"}, {"CN", V_ASN1_BMPSTRING, std::string("\0T\0e\0s\0t\0 \0C\0A", 14)}},
        {{"C", V_ASN1_PRINTABLESTRING, "DE"}, {"CN", V_ASN1_PRINTABLESTRING, "Test CB"}},
        {{"C", V_ASN1_PRINTABLESTRING, "DE"}, {"CN", V_ASN1_PRINTABLESTRING, "TestCA"}},
        {{"CN", V_ASN1_PRINTABLESTRING, "Test CA"}},
        {{"C", V_ASN1_PRINTABLESTRING, "DE"}, {"O", V_ASN1_PRINTABLESTRING, "Test CA"}},
        {{"C", V_ASN1_PRINTABLESTRING, "DE"}, {"CN", V_ASN1_UTF8STRING, "Tëst CA"}},
        {{"C", V_ASN1_PRINTABLESTRING, "DE"}, {"CN", V_ASN1_UTF8STRING, "TËST CA"}},
        {{"C", V_ASN1_PRINTABLESTRING, "AT"}, {"CN", V_ASN1_PRINTABLESTRING, "Test CA"}},
        {{"C", V_ASN1_PRINTABLESTRING, "DE"},
         {"CN", V_ASN1_PRINTABLESTRING, "Test CA"},
         {"CN", V_ASN1_UTF8STRING, "B"}},
        {{"C", V_ASN1_PRINTABLESTRING, "DE"},
         {"CN", V_ASN1_PRINTABLESTRING, "B"},
         {"CN", V_ASN1_UTF8STRING, "Test CA"}},
    };
    std::vector<OpenSSL::Ptr<X509_NAME>> theirs;
    std::vector<X509DN> ours;
    for (const auto& entries : table) {
        theirs.push_back(OpenSSLName(entries));
        ours.push_back(DecodedName(DER(theirs.back().get())));
    }
    for (size_t i = 0; i < ours.size(); ++i) {
        for (size_t j = 0; j < ours.size(); ++j) {
            SCOPED_TRACE(testing::Message() << "names " << i << " and " << j);
            const bool equal = X509_NAME_cmp(theirs[i].get(), theirs[j].get()) == 0;
            EXPECT_EQ(ours[i] == ours[j], equal);
            // Exactly one of less, greater and equal may hold, since sorted containers take
            // "neither is less" for equality.
            EXPECT_EQ(int{ours[i] < ours[j]} + int{ours[j] < ours[i]} + int{equal}, 1);
            for (size_t k = 0; k < ours.size(); ++k) {
                // Transitivity, tried on all triples of the table; a sorted lookup could miss its
                // entry without it.
                if (ours[i] < ours[j] && ours[j] < ours[k]) {
                    EXPECT_TRUE(ours[i] < ours[k]) << "and " << k;
                }
            }
        }
    }

    // Unlike OpenSSL, the order of different attributes does not count.
    EXPECT_EQ(NameOf({{"CN", V_ASN1_PRINTABLESTRING, "Test CA"}, {"C", V_ASN1_PRINTABLESTRING, "DE"}}), ours[0]);
}

TEST(X509DN, IsMadeFromTheX520PairsOfAHolder)
{
    DataHolder holder;
    holder.Add("X520.CommonName", "A");
    holder.Add("X509.Certificate.Serial", "01");
    holder.Add("PKCS9.EMailAddress", "a@b.c");
    EXPECT_EQ(MakeDN(holder).Contents(), (TextMultimap{{"X520.CommonName", "A"}}));

    // The key contains "X520." but does not begin with it. It is taken all the same, and having no
    // OID it throws.
    holder.Add("XX520.Foo", "B");
    EXPECT_THROW_TEXT(MakeDN(holder), SearchError, "No OID found for XX520.Foo");

    // Aliases are matched with their case, and a name without an alias comes back as it was given.
    EXPECT_EQ(DerefAttributeName("Organizational Unit"), "X520.OrganizationalUnit");
    EXPECT_EQ(DerefAttributeName("Province"), "X520.State");
    EXPECT_EQ(DerefAttributeName("commonname"), "commonname");
}
