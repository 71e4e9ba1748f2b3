/*
 * Checks how an ICPCertificateProperties entity turns its settings into a DER record and back. The
 * record is a sequence of 22 elements in fixed places, so the tests set values through the
 * interface, encode, split the bytes into Elements and look at a place by its index constant.
 * Other tests go the opposite way: they alter a good encoding, decode it and expect either the
 * same record again or a refusal that leaves the entity cleared. The tests build their own
 * entities and share nothing but the constants and helpers.
 */
#include "Support/DerBuilder.h"
#include "X509Fixtures.h"

#include <gmock/gmock.h>

using namespace Fixture;

namespace {

// The places of the encoding's elements.
constexpr int Version = 0;
// The certificate's serial number, an INTEGER. The serial number among the texts below is another
// value, a part of the name that SetDNSerialNumber sets.
constexpr int Serial = 1;
constexpr int FirstText = 2; // Common name, country, organization, unit, locality, state, serial number, e-mail,
                             // URI, IP address, DNS name, challenge password.
constexpr int NotBefore = 14;
// Either time may be a UTCTime or a GeneralizedTime, depending on its year, so a reader has to ask
// for the element's type.
constexpr int NotAfter = 15;
constexpr int CA = 16;
constexpr int PathLength = 17;
constexpr int KeyUsage = 18;
constexpr int Purposes = 19;
// The last two places belong to version 2 alone: a record of version 0 or 1 ends after Purposes,
// with 20 elements. Each holds a SEQUENCE, which is empty while that end of the usage period is
// not set.
constexpr int UsageNotBefore = 20;
constexpr int UsageNotAfter = 21;

Handle<ICPCertificateProperties> NewProperties()
{
    return Create<ICPCertificateProperties>(EntityType::CPCertificateProperties);
}

// The result is borrowed from the stack and dies with it. OpenSSL gives null for an index out of
// range, so callers check the number of elements first or rely on an encoding known to be
// complete.
const ASN1_TYPE* At(const Elements& elements, int index)
{
    return sk_ASN1_TYPE_value(elements.get(), index);
}

/// Type and bytes of a string element.
std::pair<int, std::string> StringAt(const Elements& elements, int index)
{
    // The string types share one pointer in the union of ASN1_TYPE, so asn1_string reads a
    // PrintableString and a T61String alike. The bytes are copied with their length, so the result
    // outlives the elements.
    const ASN1_TYPE* element = At(elements, index);
    const ASN1_STRING* string = element->value.asn1_string;
    return {ASN1_TYPE_get(element), std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(string)),
                                                static_cast<size_t>(ASN1_STRING_length(string)))};
}

std::vector<std::string> TextsOf(const Elements& elements)
{
    std::vector<std::string> texts;
    // The texts fill the places from 2 to 13, so the result has twelve entries, with the common
    // name at 0 and the DNS name at 10.
    for (int index = FirstText; index < NotBefore; ++index) texts.push_back(StringAt(elements, index).second);
    return texts;
}

HostTime TimeAtElement(const Elements& elements, int index)
{
    // Reading through utctime also works for a GeneralizedTime, as both members of the union point
    // to an ASN1_STRING that carries its own type.
    return TimeOf(At(elements, index)->value.utctime);
}

/// The same encoding with another version and without the elements from `end` on.
ByteVector Rewritten(ByteView encoding, long version, int end)
{
    // With end = UsageNotBefore (20) the loop pops the elements 21 and 20 and leaves 0 to 19; with
    // end = 22 it pops none. A popped element belongs to the caller, hence the free.
    Elements elements = ElementsOf(encoding);
    while (sk_ASN1_TYPE_num(elements.get()) > end) ASN1_TYPE_free(sk_ASN1_TYPE_pop(elements.get()));
    // The version changes inside the parsed element, and the whole sequence is then encoded anew,
    // so its outer length fits the elements that are left.
    ASN1_INTEGER_set(sk_ASN1_TYPE_value(elements.get(), Version)->value.integer, version);
    return DER(elements);
}

} // namespace

// Shows what an entity holds before anything is set. It can be encoded at once, with empty values
// in place of the missing ones.
TEST(CertificateProperties, EncodeFreshPropertiesAndReadThemBack)
{
    const auto properties = NewProperties();
    const ByteVector encoding = Encoded(properties);
    const Elements elements = ElementsOf(encoding);
    // An assertion, since the reads below index into the stack and would get null from a shorter
    // one.
    ASSERT_EQ(sk_ASN1_TYPE_num(elements.get()), 22);
    EXPECT_EQ(IntegerAt(elements, Version), 2U);
    EXPECT_EQ(IntegerAt(elements, Serial), 0U);
    for (int index = FirstText; index < NotBefore; ++index) {
        EXPECT_EQ(StringAt(elements, index), (std::pair<int, std::string>{V_ASN1_PRINTABLESTRING, ""})) << index;
    }
    int days = 0, seconds = 0;
    // Only the distance between the two times is checked, not the dates. It comes in days and
    // seconds, and 365 days of 86400 seconds make 31536000.
    ASSERT_EQ(
        ASN1_TIME_diff(&days, &seconds, At(elements, NotBefore)->value.utctime, At(elements, NotAfter)->value.utctime),
        1);
    EXPECT_EQ(days * 86400 + seconds, 31536000);
    EXPECT_EQ(At(elements, CA)->value.boolean, 0);
    EXPECT_EQ(IntegerAt(elements, PathLength), 0U);
    EXPECT_EQ(IntegerAt(elements, KeyUsage), 0U);
    for (const int index : {Purposes, UsageNotBefore, UsageNotAfter}) {
        // 30 is the tag of a SEQUENCE and 00 its length, so an unset list or period is written as
        // an empty sequence and not left out.
        EXPECT_EQ(ToHex(SequenceAt(elements, index)), "3000") << index;
    }
    // Decoding and encoding again must give the same bytes, so nothing is lost or normalized on
    // the way.
    EXPECT_EQ(Encoded(Decoded<ICPCertificateProperties>(EntityType::CPCertificateProperties, encoding)), encoding);
}

// Sets nearly every kind of value, finds each in its place, and then replaces the texts by those
// of a names entity.
TEST(CertificateProperties, EncodeWhatIsSetInItsPlace)
{
    const auto properties = NewProperties();
    // Neither the byte E9 nor the ampersand belongs to PrintableString, so this text has to be
    // written as a T61String, while a plain "UA" stays a PrintableString.
    ASSERT_EQ(properties->SetCommonName("Caf\xE9 & Co"), Status::Ok);
    // The order is country, state, locality, but the record has the locality before the state:
    // "Kyiv" is expected ahead of "Kyivska".
    ASSERT_EQ(properties->SetLocation("UA", "Kyivska", "Kyiv"), Status::Ok);
    ASSERT_EQ(properties->SetDNSerialNumber("42"), Status::Ok);
    ASSERT_EQ(properties->SetOrganization("Org", "Unit"), Status::Ok);
    ASSERT_EQ(properties->SetDNSName("ca.example"), Status::Ok);
    ASSERT_EQ(properties->SetEMail("ca@example.org"), Status::Ok);
    ASSERT_EQ(properties->SetSerialNumber(-1), Status::Ok);
    // 2600000000 seconds fall in 2052. A UTCTime has two digits for the year and ends with 2049,
    // so this end must become a GeneralizedTime.
    const HostTime start = TimeAt(Start), end = TimeAt(2600000000);
    ASSERT_EQ(properties->SetValidity(&start, &end), Status::Ok);
    ASSERT_EQ(properties->SetKeyUsage(KeyUsageBit::CertificateSigning | KeyUsageBit::CRLSigning), Status::Ok);
    ASSERT_EQ(properties->AddExtendedKeyUsage("PKIX.ServerAuth"), Status::Ok);
    ASSERT_EQ(properties->AddExtendedKeyUsage("1.2.3.4"), Status::Ok);
    ASSERT_EQ(properties->SetCertificateType(CertificateTypeId::Issuer), Status::Ok);
    const HostTime usageEnd = TimeAt(End);
    ASSERT_EQ(properties->SetPrivateKeyUsagePeriod(nullptr, &usageEnd), Status::Ok);

    const ByteVector encoding = Encoded(properties);
    const Elements elements = ElementsOf(encoding);
    // The serial number -1 is taken as 32 bits without a sign: 2^32 - 1 = 4294967295.
    EXPECT_EQ(IntegerAt(elements, Serial), 4294967295U);
    EXPECT_THAT(TextsOf(elements), testing::ElementsAre("Caf\xE9 & Co", "UA", "Org", "Unit", "Kyiv", "Kyivska", "42",
                                                        "ca@example.org", "", "", "ca.example", ""));
    EXPECT_EQ(StringAt(elements, FirstText).first, V_ASN1_T61STRING);
    EXPECT_EQ(StringAt(elements, FirstText + 1).first, V_ASN1_PRINTABLESTRING);
    EXPECT_EQ(ASN1_TYPE_get(At(elements, NotBefore)), V_ASN1_UTCTIME);
    EXPECT_EQ(ASN1_TYPE_get(At(elements, NotAfter)), V_ASN1_GENERALIZEDTIME) << "from 2050 on";
    EXPECT_EQ(ToText(TimeAtElement(elements, NotBefore)), ToText(start));
    EXPECT_EQ(ToText(TimeAtElement(elements, NotAfter)), ToText(end));
    // Compared with 0 and not with 1, because DER writes TRUE as the byte FF.
    EXPECT_NE(At(elements, CA)->value.boolean, 0);
    EXPECT_EQ(IntegerAt(elements, KeyUsage), 0x0600U);
    EXPECT_EQ(ToHex(SequenceAt(elements, Purposes)), "300F"
                                                     "06082B06010505070301"
                                                     "06032A0304");
    EXPECT_EQ(ToHex(SequenceAt(elements, UsageNotBefore)), "3000");
    // A usage time that is set lies one level deeper than the validity times: it is the only
    // element of the SEQUENCE in its place.
    const Elements usageEndTime = ElementsOf(SequenceAt(elements, UsageNotAfter));
    ASSERT_EQ(sk_ASN1_TYPE_num(usageEndTime.get()), 1);
    EXPECT_EQ(ToText(TimeAtElement(usageEndTime, 0)), ToText(usageEnd));

    const auto copy = Decoded<ICPCertificateProperties>(EntityType::CPCertificateProperties, encoding);
    EXPECT_EQ(Encoded(copy), encoding);
    ASSERT_EQ(copy->SetCertificateType(CertificateTypeId::EndOwner), Status::Ok);
    EXPECT_EQ(At(ElementsOf(Encoded(copy)), CA)->value.boolean, 0);

    // Names copied from a names entity replace the texts that they carry.
    const auto names = Create<ICPCertificateNames>(EntityType::CPCertificateNames);
    // A newly created names entity does not count as holding names until Clear has made it an
    // empty name that can be filled.
    EXPECT_EQ(properties->SetNames(names), Status::WrongParameter) << "no names yet";
    EXPECT_EQ(properties->SetNames(nullptr), Status::WrongParameter);
    ASSERT_EQ(names->Clear(), Status::Ok);
    ASSERT_EQ(names->SetCommonName("Other"), Status::Ok);
    ASSERT_EQ(names->SetLocation("PL", nullptr, "Warszawa"), Status::Ok);
    ASSERT_EQ(properties->SetNames(names), Status::Ok);
    // The replacement is complete. The organization, state, e-mail and DNS name set earlier become
    // empty, though the names entity says nothing about them.
    EXPECT_THAT(TextsOf(ElementsOf(Encoded(properties))),
                testing::ElementsAre("Other", "PL", "", "", "Warszawa", "", "", "", "", "", "", ""));
}

TEST(CertificateProperties, RefuseBadArgumentsAndStoreNothing)
{
    const auto properties = NewProperties();
    const HostTime start = TimeAt(Start), end = TimeAt(End);
    ASSERT_EQ(properties->SetValidity(&start, &end), Status::Ok);
    ASSERT_EQ(properties->SetLocation("UA", "Kyivska", "Kyiv"), Status::Ok);
    // The reference for the end of the test: whatever is refused in between must leave these bytes
    // as they are.
    const ByteVector before = Encoded(properties);

    // Each string is one character longer than the limit in its name, for instance 65 against 64.
    const std::string long64(65, 'x'), long128(129, 'x'), long256(257, 'x');
    const HostTime invalid = At(2024, 13, 1);
    // The calls run while the list is being built, in the order of its rows, so all of them are
    // done before the first status is checked. A serial number of 0 is refused here although a
    // fresh entity encodes 0.
    const std::vector<std::pair<std::string, StatusCode>> refusals = {
        {"common name null", properties->SetCommonName(nullptr)},
        {"common name empty", properties->SetCommonName("")},
        {"common name long", properties->SetCommonName(long64.c_str())},
        {"state empty", properties->SetLocation("PL", "", "Warszawa")},
        {"country long", properties->SetLocation("POL", "S", "L")},
        {"locality null", properties->SetLocation("PL", "S", nullptr)},
        {"locality long", properties->SetLocation("PL", "S", long128.c_str())},
        {"serial number empty", properties->SetDNSerialNumber("")},
        {"unit null", properties->SetOrganization("Org", nullptr)},
        {"organization long", properties->SetOrganization(long64.c_str(), "Unit")},
        {"DNS name null", properties->SetDNSName(nullptr)},
        {"DNS name long", properties->SetDNSName(long256.c_str())},
        {"e-mail long", properties->SetEMail(long128.c_str())},
        {"serial 0", properties->SetSerialNumber(0)},
        {"validity null", properties->SetValidity(&start, nullptr)},
        {"validity invalid", properties->SetValidity(&invalid, &end)},
        {"key usage of no bit", properties->SetKeyUsage(0x0040)},
        {"purpose null", properties->AddExtendedKeyUsage(nullptr)},
        {"purpose empty", properties->AddExtendedKeyUsage("")},
        {"purpose long", properties->AddExtendedKeyUsage(long256.c_str())},
        {"type 0", properties->SetCertificateType(0)},
        {"type 3", properties->SetCertificateType(3)},
        {"usage period invalid", properties->SetPrivateKeyUsagePeriod(&start, &invalid)},
    };
    for (const auto& [what, status] : refusals) EXPECT_EQ(status, Status::WrongParameter) << what;
    // A purpose that is well formed but unknown by name gets another status than a missing, empty
    // or overlong one.
    EXPECT_EQ(properties->AddExtendedKeyUsage("No such purpose"), Status::TransformationFailed);
    // This also rules out a half-done call: SetLocation with a good country and an empty state
    // must not leave "PL" behind.
    EXPECT_EQ(Encoded(properties), before);

    // The permitted neighbours of the refused values: no key usage, an empty DNS name, and a
    // common name of exactly 64 characters.
    EXPECT_EQ(properties->SetKeyUsage(KeyUsageBit::CertificateSigning), Status::Ok);
    EXPECT_EQ(properties->SetKeyUsage(0), Status::Ok);
    EXPECT_EQ(properties->SetDNSName(""), Status::Ok);
    EXPECT_EQ(properties->SetCommonName(std::string(64, 'x').c_str()), Status::Ok);
}

// Version and number of elements have to agree: 20 elements for versions 0 and 1, 22 for version
// 2.
TEST(CertificateProperties, ReadEarlierVersionsAndClearOnAnyFault)
{
    const auto properties = NewProperties();
    ASSERT_EQ(properties->SetCommonName("Test CA"), Status::Ok);
    ASSERT_EQ(properties->SetSerialNumber(7), Status::Ok);
    const ByteVector encoding = Encoded(properties);
    const auto copy = NewProperties();

    for (const long version : {0L, 1L}) {
        ASSERT_EQ(copy->Decode(In(Rewritten(encoding, version, UsageNotBefore))), Status::Ok) << version;
        // What was read from an earlier version is written as version 2 with two empty periods,
        // which is just the encoding that the shorter record was made from.
        EXPECT_EQ(Encoded(copy), encoding) << version;
    }
    const std::vector<std::pair<std::string, ByteVector>> faults = {
        {"version 3", Rewritten(encoding, 3, 22)},
        {"version 1 with the periods", Rewritten(encoding, 1, 22)},
        {"version 2 without them", Rewritten(encoding, 2, UsageNotBefore)},
        {"truncated", ByteVector(encoding.begin(), encoding.end() - 1)},
        {"not DER", ToBytes("properties")},
    };
    for (const auto& [what, bytes] : faults) {
        // The good record is read again before each fault, so the emptiness found afterwards comes
        // from this fault and not from the one before.
        ASSERT_EQ(copy->Decode(In(encoding)), Status::Ok);
        EXPECT_EQ(copy->Decode(In(bytes)), Status::WrongFormat) << what;
        const Elements cleared = ElementsOf(Encoded(copy));
        // A failed decoding does not keep the former contents: the serial number 7 and the name
        // are gone, yet the entity can still be encoded.
        EXPECT_EQ(IntegerAt(cleared, Serial), 0U) << what;
        EXPECT_EQ(StringAt(cleared, FirstText).second, "") << what;
    }
    EXPECT_EQ(copy->Decode(nullptr), Status::WrongParameter);
}

// The faults here are finer than a wrong version or length: values that the record's structure
// permits but that an encoding could not reproduce.
TEST(CertificateProperties, RefuseARecordThatTheyCouldNotWriteBackAndClear)
{
    const auto properties = NewProperties();
    ASSERT_EQ(properties->SetCommonName("Test CA"), Status::Ok);
    ASSERT_EQ(properties->SetSerialNumber(7), Status::Ok);
    const HostTime start = TimeAt(Start), end = TimeAt(End);
    ASSERT_EQ(properties->SetValidity(&start, &end), Status::Ok);
    const ByteVector encoding = Encoded(properties);
    const auto utcTime = [](const char* text) { return Tlv(0x17, ToBytes(text)); };
    // Putting in the value that is already there must change nothing. This proves that WithElement
    // and the text form of the time are right, so the refusals below come from the faults.
    ASSERT_EQ(WithElement(encoding, NotBefore, utcTime("240307090500Z")), encoding);

    // In two's complement FE is -2, F9 is -7 and FF is -1, while 0200 is an INTEGER without any
    // byte. The blanks stand in for a digit, so the times keep their length of 13 characters.
    const std::vector<std::pair<std::string, ByteVector>> faults = {
        {"version -2", WithElement(encoding, Version, FromHex("0201FE"))},
        {"serial without content", WithElement(encoding, Serial, FromHex("0200"))},
        {"serial -7", WithElement(encoding, Serial, FromHex("0201F9"))},
        {"path length -1", WithElement(encoding, PathLength, FromHex("0201FF"))},
        {"key usage without content", WithElement(encoding, KeyUsage, FromHex("0200"))},
        {"a blank among the digits of notBefore", WithElement(encoding, NotBefore, utcTime("240307 90500Z"))},
        {"a blank among the digits of notAfter", WithElement(encoding, NotAfter, utcTime("2503070905 0Z"))},
        {"a NULL after the record", Join({encoding, Null})},
    };
    const auto copy = NewProperties();
    for (const auto& [what, bytes] : faults) {
        ASSERT_EQ(copy->Decode(In(encoding)), Status::Ok);
        EXPECT_EQ(copy->Decode(In(bytes)), Status::WrongFormat) << what;
        const Elements cleared = ElementsOf(Encoded(copy));
        EXPECT_EQ(IntegerAt(cleared, Serial), 0U) << what;
        EXPECT_EQ(StringAt(cleared, FirstText).second, "") << what;
    }
    // After all the refusals the same entity still reads a good record in full.
    ASSERT_EQ(copy->Decode(In(encoding)), Status::Ok);
    EXPECT_EQ(Encoded(copy), encoding);
}
