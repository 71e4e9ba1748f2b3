/*
 * Tests the CRL properties entity through its COM-like interface: fill it, encode it, and read the
 * result back with OpenSSL or with a second entity. The record is a SEQUENCE of version, CRL
 * number, two update times and the list of revoked certificates, and the tests address these as
 * elements 0 to 4. Faulty records are made by changing one part of a good one. Encoding needs a
 * nonzero number and both times; a record that fails to decode must leave the entity empty.
 */
#include "Support/DerBuilder.h"
#include "X509Fixtures.h"

#include <gtest/gtest.h>
#include <openssl/x509v3.h>

using namespace Fixture;

namespace {

Handle<ICPCRLProperties> NewProperties()
{
    return Create<ICPCRLProperties>(EntityType::CPCRLProperties);
}

// One revoked certificate in comparable form: the serial as hex without its sign byte, the date as
// text, and no reason when the extension is absent.
struct Entry {
    std::string serial;
    std::string date;
    std::optional<long> reason;
    int extensions;

    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& entry)
{
    // Prints -1 for a missing reason, which keeps it apart from reason 0 in a failure message.
    return out << entry.serial << ' ' << entry.date << ' ' << entry.reason.value_or(-1) << ' ' << entry.extensions;
}

/// The revoked certificates of an encoding, as OpenSSL reads them.
std::vector<Entry> EntriesOf(ByteView encoding)
{
    const Elements list = ElementsOf(SequenceAt(ElementsOf(encoding), 4));
    std::vector<Entry> entries;
    for (int index = 0; index < sk_ASN1_TYPE_num(list.get()); ++index) {
        // Each entry is itself the SEQUENCE of serial, date and optional extensions that X.509
        // uses in a CRL, so OpenSSL's reader for revoked entries takes it as it is.
        const ByteVector der = SequenceAt(list, index);
        const uint8_t* in = der.data();
        const std::unique_ptr<X509_REVOKED, decltype(&X509_REVOKED_free)> revoked(
            d2i_X509_REVOKED(nullptr, &in, static_cast<long>(der.size())), X509_REVOKED_free);
        OpenSSL::Check(revoked != nullptr);
        int critical = 0;
        auto* reason =
            static_cast<ASN1_ENUMERATED*>(X509_REVOKED_get_ext_d2i(revoked.get(), NID_crl_reason, &critical, nullptr));
        entries.push_back({ToHex(MagnitudeOf(X509_REVOKED_get0_serialNumber(revoked.get()))),
                           ToText(TimeOf(X509_REVOKED_get0_revocationDate(revoked.get()))),
                           reason ? std::optional<long>(ASN1_ENUMERATED_get(reason)) : std::nullopt,
                           X509_REVOKED_get_ext_count(revoked.get())});
        ASN1_ENUMERATED_free(reason);
    }
    return entries;
}

// Goes through a real self-signed certificate because AddRevokedCertificate takes a certificate
// and not a bare serial. The key is new each time.
Handle<ICPCertificate> CertificateWithSerial(ByteVector serial)
{
    const auto key = NewECKey();
    CertificateSpecification specification;
    specification.serial = std::move(serial);
    return Decoded<ICPCertificate>(EntityType::CPCertificate,
                                   DER(MakeCertificate(specification, key.get(), key.get()).get()));
}

/// The record of CRL number 3, updated at Start and next at End, that revokes serial 05 at Start.
ByteVector OneEntryRecord()
{
    const auto properties = NewProperties();
    // EXPECT is used here because the fatal ASSERT macros need a function that returns void.
    EXPECT_EQ(properties->SetCRLNumber(3), Status::Ok);
    const HostTime thisUpdate = TimeAt(Start), nextUpdate = TimeAt(End);
    EXPECT_EQ(properties->SetUpdateTimes(&thisUpdate, &nextUpdate), Status::Ok);
    EXPECT_EQ(properties->AddRevokedCertificate(CertificateWithSerial({0x05}), &thisUpdate, 1), Status::Ok);
    return Encoded(properties);
}

} // namespace

TEST(CRLProperties, EncodeOnceTheNumberAndBothTimesAreSet)
{
    const auto properties = NewProperties();
    Blob blob;
    // The steps show that neither the number nor the times can be left out: encoding fails on the
    // new entity and again with the number alone. Clone fails under the same condition.
    EXPECT_EQ(properties->Encode(blob.Out()), Status::WrongState);
    ASSERT_EQ(properties->SetCRLNumber(1), Status::Ok);
    EXPECT_EQ(properties->Encode(blob.Out()), Status::WrongState);
    Handle<IZARNSerializableEntity> clone;
    EXPECT_EQ(properties->Clone(clone.Out()), Status::WrongState);

    // Their order is the host's business.
    const HostTime thisUpdate = TimeAt(Start), nextUpdate = TimeAt(Start - 86400);
    // Both times are required in one call; one without the other is refused.
    EXPECT_EQ(properties->SetUpdateTimes(&thisUpdate, nullptr), Status::WrongParameter);
    ASSERT_EQ(properties->SetUpdateTimes(&thisUpdate, &nextUpdate), Status::Ok);
    const ByteVector encoding = Encoded(properties);
    const Elements elements = ElementsOf(encoding);
    ASSERT_EQ(sk_ASN1_TYPE_num(elements.get()), 5);
    // Element 0 is the version and element 1 the CRL number; both happen to be 1 here.
    EXPECT_EQ(IntegerAt(elements, 0), 1U);
    EXPECT_EQ(IntegerAt(elements, 1), 1U);
    EXPECT_EQ(ToText(TimeOf(sk_ASN1_TYPE_value(elements.get(), 2)->value.utctime)), ToText(thisUpdate));
    EXPECT_EQ(ToText(TimeOf(sk_ASN1_TYPE_value(elements.get(), 3)->value.utctime)), ToText(nextUpdate));
    // An entity without revoked certificates still writes the list, as an empty SEQUENCE.
    EXPECT_EQ(ToHex(SequenceAt(elements, 4)), "3000");
    ASSERT_EQ(properties->Clone(clone.Out()), Status::Ok);
    EXPECT_EQ(Encoded(clone), encoding);

    // Setting 0 is accepted but counts as no number, so encoding fails again although both times
    // are still there.
    ASSERT_EQ(properties->SetCRLNumber(0), Status::Ok);
    EXPECT_EQ(properties->Encode(blob.Out()), Status::WrongState);
}

TEST(CRLProperties, KeepRevokedCertificatesInOrderWithTheReasonsOfRFC5280)
{
    const auto properties = NewProperties();
    ASSERT_EQ(properties->SetCRLNumber(7), Status::Ok);
    const HostTime thisUpdate = TimeAt(Start), nextUpdate = TimeAt(End);
    ASSERT_EQ(properties->SetUpdateTimes(&thisUpdate, &nextUpdate), Status::Ok);
    const auto first = CertificateWithSerial({0x01, 0xA2});
    // Twenty bytes with the top bit of the first one set, so DER needs a zero byte in front to
    // keep the number positive. The serial must come back without that byte.
    const auto second = CertificateWithSerial(FromHex("8F0102030405060708090A0B0C0D0E0F10111213"));
    const HostTime date = TimeAt(Start + 60);

    // RFC 5280 leaves 7 unused, and 9 is refused here as well.
    EXPECT_EQ(properties->AddRevokedCertificate(first, &date, 7), Status::WrongParameter);
    EXPECT_EQ(properties->AddRevokedCertificate(first, &date, 9), Status::WrongParameter);
    EXPECT_EQ(properties->AddRevokedCertificate(nullptr, &date, 1), Status::WrongParameter);
    // An empty certificate object has no serial to take over.
    EXPECT_EQ(properties->AddRevokedCertificate(Create<ICPCertificate>(EntityType::CPCertificate), &date, 1),
              Status::WrongParameter);
    EXPECT_EQ(properties->AddRevokedCertificate(first, nullptr, 1), Status::WrongParameter);
    // Added before the first certificate, and that one is then added twice, so the expected list
    // shows that entries are neither sorted nor merged.
    ASSERT_EQ(properties->AddRevokedCertificate(second, &date, 8), Status::Ok);
    // Reason 0 means unspecified and is written by leaving the extension out, so this entry is
    // expected with no reason and no extensions.
    ASSERT_EQ(properties->AddRevokedCertificate(first, &date, 0), Status::Ok);
    ASSERT_EQ(properties->AddRevokedCertificate(first, &date, 6), Status::Ok);

    const ByteVector encoding = Encoded(properties);
    const std::string at = ToText(date);
    const std::vector<Entry> expected = {
        {"8F0102030405060708090A0B0C0D0E0F10111213", at, 8L, 1}, {"01A2", at, std::nullopt, 0}, {"01A2", at, 6L, 1}};
    EXPECT_EQ(EntriesOf(encoding), expected);
    EXPECT_EQ(Encoded(Decoded<ICPCRLProperties>(EntityType::CPCRLProperties, encoding)), encoding);
}

TEST(CRLProperties, RefuseAnotherVersionOrAMalformedEncodingAndClear)
{
    const ByteVector encoding = OneEntryRecord();

    Elements version2 = ElementsOf(encoding);
    // Changes the parsed version in place; the record is encoded again below with everything else
    // the same.
    ASN1_INTEGER_set(sk_ASN1_TYPE_value(version2.get(), 0)->value.integer, 2);
    Elements withoutEntries = ElementsOf(encoding);
    // Popping hands the element over to the caller, so it is freed here. Four elements remain.
    ASN1_TYPE_free(sk_ASN1_TYPE_pop(withoutEntries.get()));
    const std::vector<std::pair<std::string, ByteVector>> faults = {
        {"version 2", DER(version2)},
        {"no entries", DER(withoutEntries)},
        {"truncated", ByteVector(encoding.begin(), encoding.end() - 1)},
        {"not DER", ToBytes("properties")},
    };
    const auto copy = NewProperties();
    Blob blob;
    for (const auto& [what, bytes] : faults) {
        // Each round starts from a good record, so the WrongState after the failed Decode proves
        // that the old content was dropped and not kept beside the error.
        ASSERT_EQ(copy->Decode(In(encoding)), Status::Ok);
        EXPECT_EQ(copy->Decode(In(bytes)), Status::WrongFormat) << what;
        EXPECT_EQ(copy->Encode(blob.Out()), Status::WrongState) << what << ": cleared";
    }
    // A missing blob is a wrong parameter, a different status from a blob with bad content.
    EXPECT_EQ(copy->Decode(nullptr), Status::WrongParameter);
    ASSERT_EQ(copy->Decode(In(encoding)), Status::Ok);
    ASSERT_EQ(copy->Clear(), Status::Ok);
    EXPECT_EQ(copy->Encode(blob.Out()), Status::WrongState);
}

// Covers records whose structure may look readable but whose values this entity could not encode
// again, such as number 0, which Encode refuses. Accepting them would leave an entity that holds
// data but can't write it.
TEST(CRLProperties, RefuseARecordThatTheyCouldNotWriteBackAndClear)
{
    const ByteVector encoding = OneEntryRecord();
    const auto utcTime = [](const char* text) { return Tlv(0x17, ToBytes(text)); };
    // A control for the helpers: putting back the time that is already there must give the same
    // bytes. It shows that element 2 is the update time, and that a refusal below comes from the
    // changed value.
    ASSERT_EQ(WithElement(encoding, 2, utcTime("240307090500Z")), encoding);
    // The outer SEQUENCE is the list and the inner one its single entry, whose serial is an
    // INTEGER of length 0.
    const ByteVector entryWithEmptySerial = Sequence({Sequence({Tlv(0x02, ByteVector{}), utcTime("240307090500Z")})});

    // 0201FF is the integer -1 and 0201FD is -3, both in two's complement. UTCTime has two-digit
    // years, where 50 to 99 mean 1950 to 1999: 700101000000Z is therefore second 0 of Unix time
    // and 500614181000Z lies before it. The last two cases append bytes to a complete record,
    // which must not be ignored.
    const std::vector<std::pair<std::string, ByteVector>> faults = {
        // Version -1, an empty INTEGER for the number, times with blanks in their digits and bytes after the record.
        {"found by the fuzzer",
         FromHex(
             "30210201FF0200B70B303130363820203130365AB70B303130363820203230365A30000000070280050010FFFFFFFF121EFF80")},
        {"version -1", WithElement(encoding, 0, FromHex("0201FF"))},
        {"number without content", WithElement(encoding, 1, FromHex("0200"))},
        {"number 0", WithElement(encoding, 1, FromHex("020100"))},
        {"number -3", WithElement(encoding, 1, FromHex("0201FD"))},
        {"a blank among the digits", WithElement(encoding, 2, utcTime("240307 90500Z"))},
        {"a blank in a year", WithElement(encoding, 3, utcTime("2 0307090500Z"))},
        {"thisUpdate at 0 seconds", WithElement(encoding, 2, utcTime("700101000000Z"))},
        {"nextUpdate at 0 seconds", WithElement(encoding, 3, utcTime("700101000000Z"))},
        {"a time before 1970", WithElement(encoding, 2, utcTime("500614181000Z"))},
        {"a serial without content", WithElement(encoding, 4, entryWithEmptySerial)},
        {"a NULL after the record", Join({encoding, Null})},
        {"end-of-contents after the record", Join({encoding, FromHex("0000")})},
    };
    const auto copy = NewProperties();
    Blob blob;
    for (const auto& [what, bytes] : faults) {
        ASSERT_EQ(copy->Decode(In(encoding)), Status::Ok);
        EXPECT_EQ(copy->Decode(In(bytes)), Status::WrongFormat) << what;
        EXPECT_EQ(copy->Encode(blob.Out()), Status::WrongState) << what << ": cleared";
    }
    // After all the refusals the same entity still takes a good record and writes it back byte for
    // byte.
    ASSERT_EQ(copy->Decode(In(encoding)), Status::Ok);
    EXPECT_EQ(Encoded(copy), encoding);
}
