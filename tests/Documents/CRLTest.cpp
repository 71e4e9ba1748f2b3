/*
 * Builds revocation lists with a test authority, decodes them through the ICPCRL entity and
 * compares what its getters answer with what OpenSSL reads from the same DER. The specification
 * that a test fills in decides what the list holds, and MakeCRL signs it for the authority. An
 * entity has to decode successfully before it can be read: after a failed Decode the methods tried
 * here answer WrongState.
 */
#include "X509Fixtures.h"

#include <gmock/gmock.h>
#include <openssl/x509v3.h>

using namespace Fixture;

namespace {

Handle<ICPCRL> CRLOf(ByteView der)
{
    return Decoded<ICPCRL>(EntityType::CPCRL, der);
}

// One revoked entry reduced to text and a number, so that the entity's reading and OpenSSL's can
// be compared as whole vectors, order included. A missing reason is stored as 0, the same as an
// explicit 0.
struct Entry {
    std::string serial;
    std::string date;
    uint32_t reason;

    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& entry)
{
    return out << entry.serial << ' ' << entry.date << ' ' << entry.reason;
}

} // namespace

TEST(CRL, ReadsTheEntriesAndFieldsAsOpenSSLReadsThem)
{
    const Authority authority("Test CA");
    CRLSpecification specification;
    specification.number = 1234;
    // The entries cover a serial number of two bytes, one of 20 bytes whose first byte 8F has its
    // top bit set and so takes a leading zero in DER, no reason at all, an explicit reason of 0,
    // and the reasons 6 and 8.
    specification.revoked = {{{0x01, 0xA2}, Start + 10, std::nullopt},
                             {FromHex("8F0102030405060708090A0B0C0D0E0F10111213"), Start + 20, 1},
                             {{0x05}, Start + 30, 0},
                             {{0x03}, Start + 40, 6},
                             {{0x04}, Start + 50, 8}};
    const ByteVector der = DER(MakeCRL(specification, authority).get());
    const auto oracle = OpenSSL::Decode(d2i_X509_CRL, der);
    ASSERT_TRUE(oracle);

    const auto crl = CRLOf(der);
    EXPECT_EQ(Encoded(crl), der);
    const auto issuer = Decoded<ICPCertificate>(EntityType::CPCertificate, authority.der);
    EXPECT_EQ(crl->Verify(issuer), Status::Ok);

    uint32_t number = 0;
    ASSERT_EQ(crl->GetCRLNumber(&number), Status::Ok);
    EXPECT_EQ(number, 1234U);
    Blob keyID;
    ASSERT_EQ(crl->GetAuthorityKeyIdentifier(keyID.Out()), Status::Ok);
    // The CRL has to name its issuer by the issuer's own subject key identifier. The pointer is
    // borrowed from the certificate.
    const ASN1_OCTET_STRING* subjectKeyID = X509_get0_subject_key_id(authority.certificate.get());
    const std::string keyIDText =
        ToHex({ASN1_STRING_get0_data(subjectKeyID), static_cast<size_t>(ASN1_STRING_length(subjectKeyID))});
    EXPECT_EQ(keyID.Hex(), keyIDText);
    HostTime thisUpdate{}, nextUpdate{};
    ASSERT_EQ(crl->GetUpdateTimes(&thisUpdate, &nextUpdate), Status::Ok);
    EXPECT_EQ(ToText(thisUpdate), ToText(TimeOf(X509_CRL_get0_lastUpdate(oracle.get()))));
    EXPECT_EQ(ToText(nextUpdate), ToText(TimeOf(X509_CRL_get0_nextUpdate(oracle.get()))));

    std::vector<Entry> expected;
    const STACK_OF(X509_REVOKED)* revoked = X509_CRL_get_REVOKED(oracle.get());
    for (int index = 0; index < sk_X509_REVOKED_num(revoked); ++index) {
        const X509_REVOKED* entry = sk_X509_REVOKED_value(revoked, index);
        int critical = 0;
        // OpenSSL returns a newly allocated value, or null where the entry has no reason
        // extension; the null becomes 0 below, and the free at the end of the round accepts null
        // too.
        auto* reason =
            static_cast<ASN1_ENUMERATED*>(X509_REVOKED_get_ext_d2i(entry, NID_crl_reason, &critical, nullptr));
        expected.push_back({ToHex(MagnitudeOf(X509_REVOKED_get0_serialNumber(entry))),
                            ToText(TimeOf(X509_REVOKED_get0_revocationDate(entry))),
                            reason ? static_cast<uint32_t>(ASN1_ENUMERATED_get(reason)) : 0U});
        ASN1_ENUMERATED_free(reason);
    }
    uint32_t count = 0;
    ASSERT_EQ(crl->GetRevokedCount(&count), Status::Ok);
    std::vector<Entry> entries;
    for (uint32_t index = 0; index < count; ++index) {
        Blob serial;
        HostTime date{};
        // None of the entries has the reason 99, so an output left unwritten would show, above all
        // for the first entry, where 0 must be written although the extension is absent.
        uint32_t reason = 99;
        ASSERT_EQ(crl->GetRevokedEntry(index, serial.Out(), &date, &reason), Status::Ok);
        entries.push_back({serial.Hex(), ToText(date), reason});
    }
    EXPECT_EQ(entries, expected);
    // Ties the result to the five entries asked for; equal vectors alone could both be empty.
    EXPECT_EQ(entries.size(), specification.revoked.size());
    Blob serial;
    EXPECT_EQ(crl->GetRevokedEntry(count, serial.Out(), nullptr, nullptr), Status::EndOfList);
    uint32_t reason = 99;
    // Outputs that are not wanted may be null, but a call that wants none is refused. Index 3 is
    // the entry with serial number 03 and reason 6.
    ASSERT_EQ(crl->GetRevokedEntry(3, nullptr, nullptr, &reason), Status::Ok);
    EXPECT_EQ(reason, 6U);
    EXPECT_EQ(crl->GetRevokedEntry(0, nullptr, nullptr, nullptr), Status::WrongParameter);

    Handle<ICPCertificateNames> names;
    ASSERT_EQ(crl->GetIssuerNames(names.Out()), Status::Ok);
    char text[1025];
    ASSERT_EQ(names->GetText(text), Status::Ok);
    EXPECT_STREQ(text, "CN=Test CA, C=UA, O=Test");
    char fileName[198];
    ASSERT_EQ(crl->GetFileName(fileName), Status::Ok);
    EXPECT_EQ(std::string(fileName), "Test CA-" + keyIDText + ".crl");
}

// Both authorities carry the same name, so only the signature can tell them apart: a matching
// issuer name is not enough. A null issuer and one that has decoded nothing are told apart by
// their status.
TEST(CRL, VerifiesUnderItsIssuerAlone)
{
    const Authority authority("Test CA");
    const Authority stranger("Test CA");
    const auto crl = CRLOf(DER(MakeCRL({}, authority).get()));
    const auto empty = Create<ICPCertificate>(EntityType::CPCertificate);
    EXPECT_EQ(crl->Verify(Decoded<ICPCertificate>(EntityType::CPCertificate, authority.der)), Status::Ok);
    EXPECT_EQ(crl->Verify(Decoded<ICPCertificate>(EntityType::CPCertificate, stranger.der)), Status::WrongSignature);
    EXPECT_EQ(crl->Verify(nullptr), Status::WrongParameter);
    EXPECT_EQ(crl->Verify(empty), Status::WrongState);
}

TEST(CRL, DecodesOnlyANextUpdateUpToTheEndOf2100)
{
    constexpr int64_t LastSecondOf2100 = 4133980799; // 2100-12-31 23:59:59 UTC
    const Authority authority("Test CA");
    const auto made = [&](int64_t nextUpdate) {
        CRLSpecification specification;
        specification.nextUpdate = nextUpdate;
        return DER(MakeCRL(specification, authority).get());
    };
    const auto crl = Create<ICPCRL>(EntityType::CPCRL);
    EXPECT_EQ(crl->Decode(In(made(LastSecondOf2100))), Status::Ok);
    const ByteVector later = made(LastSecondOf2100 + 1);
    // OpenSSL reads the later list, so the refusal below comes from the entity's own limit, one
    // second after the last date it takes, and not from malformed DER.
    ASSERT_TRUE(OpenSSL::Decode(d2i_X509_CRL, later));
    EXPECT_EQ(crl->Decode(In(later)), Status::WrongFormat);
}

TEST(CRL, AnswersForWhatTheCRLLacksOrLeavesUndefined)
{
    const Authority authority("Test CA");
    CRLSpecification bare;
    // Without these two extensions the number reads as 0 with Ok, while the key identifier reports
    // FieldMissing and leaves its part of the file name empty.
    bare.number.reset();
    bare.authorityKeyID = false;
    const auto crl = CRLOf(DER(MakeCRL(bare, authority).get()));
    uint32_t value = 99;
    ASSERT_EQ(crl->GetCRLNumber(&value), Status::Ok);
    EXPECT_EQ(value, 0U);
    ASSERT_EQ(crl->GetRevokedCount(&value), Status::Ok);
    EXPECT_EQ(value, 0U);
    EXPECT_EQ(crl->GetRevokedEntry(0, nullptr, nullptr, &value), Status::EndOfList);
    Blob keyID;
    EXPECT_EQ(crl->GetAuthorityKeyIdentifier(keyID.Out()), Status::FieldMissing);
    char fileName[198];
    ASSERT_EQ(crl->GetFileName(fileName), Status::Ok);
    EXPECT_STREQ(fileName, "Test CA-.crl");

    CRLSpecification undefined;
    undefined.revoked = {{{0x07}, Start, 7}, {{0x09}, Start, 9}};
    const auto odd = CRLOf(DER(MakeCRL(undefined, authority).get()));
    for (const uint32_t index : {0U, 1U}) {
        Blob serial;
        HostTime date{};
        uint32_t reason = 0;
        EXPECT_EQ(odd->GetRevokedEntry(index, serial.Out(), &date, &reason), Status::WrongFormat);
        EXPECT_EQ(reason, index == 0 ? 7U : 9U) << "written all the same";
        // The serial numbers were chosen equal to the reasons, 07 with 7 and 09 with 9, so the
        // reason just read gives the expected byte.
        EXPECT_EQ(serial.Bytes(), ByteVector{static_cast<uint8_t>(reason)});
    }
}

TEST(CRL, DecodesPEMUnderEitherLabelAndRefusesEveryTruncation)
{
    const Authority authority("Test CA");
    CRLSpecification specification;
    specification.revoked = {{{0x01}, Start, 1}, {{0x02}, Start, 2}};
    const ByteVector der = DER(MakeCRL(specification, authority).get());
    for (const char* label : {"X509 CRL", "CRL"}) EXPECT_EQ(Encoded(CRLOf(ToBytes(PEM(der, label)))), der) << label;

    const auto crl = Create<ICPCRL>(EntityType::CPCRL);
    uint32_t count = 0;
    // Tries each proper prefix, from one byte to one short of the whole. The entity is reused, and
    // the last failure leaves it empty for the WrongState checks below.
    for (size_t length = 1; length < der.size(); ++length) {
        ASSERT_EQ(crl->Decode(In(ByteView(der).first(length))), Status::WrongFormat) << length;
        ASSERT_EQ(crl->GetRevokedCount(&count), Status::WrongState) << length;
    }
    Blob blob;
    HostTime time{};
    char text[198];
    Handle<ICPCertificateNames> names;
    EXPECT_EQ(crl->Encode(blob.Out()), Status::WrongState);
    EXPECT_EQ(crl->Verify(Decoded<ICPCertificate>(EntityType::CPCertificate, authority.der)), Status::WrongState);
    EXPECT_EQ(crl->GetIssuerNames(names.Out()), Status::WrongState);
    EXPECT_EQ(crl->GetCRLNumber(&count), Status::WrongState);
    EXPECT_EQ(crl->GetAuthorityKeyIdentifier(blob.Out()), Status::WrongState);
    EXPECT_EQ(crl->GetUpdateTimes(&time, &time), Status::WrongState);
    EXPECT_EQ(crl->GetRevokedEntry(0, blob.Out(), &time, &count), Status::WrongState);
    EXPECT_EQ(crl->GetFileName(text), Status::WrongState);
    EXPECT_EQ(crl->Decode(In(authority.der)), Status::WrongFormat) << "a certificate is no CRL";
}
