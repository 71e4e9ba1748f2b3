#include "Documents/CVChains.h"
#include "Support/Cases.h"
#include "Support/DerBuilder.h"
#include "Support/Host.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestPKI.h"
#include "Support/TimeZone.h"

#include <gmock/gmock.h>

namespace {

/// The first foreign document verifier's certificate with another holder reference; its signature no longer holds.
ByteVector WithHolder(const std::string& holder)
{
    const std::string hex = ToHex(Chains()[0].dv);
    const std::string old = "5F200D" + ToHex(ToBytes("ZZB256DV00001"));
    const size_t at = hex.find(old);
    const size_t bodyStart = 16; // 7F2181DF 7F4E8198
    std::string body = hex.substr(bodyStart, at - bodyStart) + ToHex(Tlv(FromHex("5F20"), ToBytes(holder))) +
                       hex.substr(at + old.size());
    const size_t signature = body.find("5F3740");
    const ByteVector bodyBytes = FromHex(body.substr(0, signature));
    const ByteVector rest = FromHex(body.substr(signature));
    ByteVector inner = Tlv(FromHex("7F4E"), bodyBytes);
    inner.insert(inner.end(), rest.begin(), rest.end());
    return Tlv(FromHex("7F21"), inner);
}

} // namespace

TEST(CVCertificate, AnswersWrongStateWhileEmpty)
{
    auto certificate = Create<ICVCertificate>(EntityType::CVCertificate);
    EXPECT_EQ(certificate->GetType(), 275u);
    char text[64];
    uint32_t value = 0;
    int32_t result = 0;
    HostTime a{}, b{};
    Blob blob;
    EXPECT_EQ(certificate->Encode(blob.Out()), Status::WrongState);
    EXPECT_EQ(certificate->Verify(nullptr), Status::WrongState);
    EXPECT_EQ(certificate->GetAuthorityReference(nullptr), Status::WrongState);
    EXPECT_EQ(certificate->GetHolderReferenceParts(text, text, text), Status::WrongState);
    EXPECT_EQ(certificate->GetPublicKey(nullptr, nullptr, nullptr, nullptr), Status::WrongState);
    EXPECT_EQ(certificate->GetDates(&a, &b), Status::WrongState);
    EXPECT_EQ(certificate->GetRole(&value), Status::WrongState);
    EXPECT_EQ(certificate->GetAccessRights(nullptr), Status::WrongState);
    EXPECT_EQ(certificate->CheckValidity(nullptr, &result), Status::WrongState);
    EXPECT_EQ(certificate->GetFileName(text), Status::WrongState);
    EXPECT_EQ(certificate->Decode(nullptr), Status::WrongParameter);
    const std::string pem = "-----BEGIN CERTIFICATE-----\nfCE=\n-----END CERTIFICATE-----\n";
    EXPECT_EQ(certificate->Decode(In(ToBytes(pem))), Status::WrongFormat);
}

TEST(CVCertificate, HandsOutTheFieldsOfEveryForeignChain)
{
    for (const Chain& chain : Chains()) {
        SCOPED_TRACE(chain.name);
        auto cvca = Certificate(chain.cvca);
        auto dv = Certificate(chain.dv);
        auto system = Certificate(chain.system);
        EXPECT_EQ(Encoded(system), chain.system);

        char reference[17], country[3], mnemonic[10], sequence[6];
        ASSERT_EQ(dv->GetAuthorityReference(reference), Status::Ok);
        char holder[17];
        ASSERT_EQ(cvca->GetHolderReference(holder), Status::Ok);
        EXPECT_STREQ(reference, holder);
        ASSERT_EQ(system->GetHolderReferenceParts(country, mnemonic, sequence), Status::Ok);
        EXPECT_STREQ(country, "ZZ");
        EXPECT_EQ(std::string(mnemonic).substr(std::string(mnemonic).size() - 2), "IS");
        EXPECT_STREQ(sequence, "00001");
        ASSERT_EQ(system->GetHolderReference(holder), Status::Ok);
        char fileName[24];
        ASSERT_EQ(system->GetFileName(fileName), Status::Ok);
        EXPECT_EQ(std::string(fileName), std::string(holder) + ".cvcert");

        uint32_t role = 1, rights = 0;
        EXPECT_EQ(cvca->GetRole(&role), Status::Ok);
        EXPECT_EQ(role, 0xC0u);
        EXPECT_EQ(dv->GetRole(&role), Status::Ok);
        EXPECT_EQ(role, 0x80u);
        EXPECT_EQ(system->GetRole(&role), Status::Ok);
        EXPECT_EQ(role, 0u);
        EXPECT_EQ(system->GetAccessRights(&rights), Status::Ok);
        EXPECT_EQ(rights, AccessRightBit::Fingerprints);

        HostTime effective{}, expiration{};
        ASSERT_EQ(system->GetDates(&effective, &expiration), Status::Ok);
        EXPECT_EQ(ToText(effective), "2026-03-01 00:00:00");
        EXPECT_EQ(ToText(expiration), "2033-12-31 00:00:00");
        int32_t result = -1;
        const HostTime first = At(2026, 3, 1), last = At(2033, 12, 31), before = At(2026, 2, 28, 23, 59, 59),
                       after = At(2033, 12, 31, 0, 0, 1);
        EXPECT_EQ(system->CheckValidity(&first, &result), Status::Ok);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(system->CheckValidity(&last, &result), Status::Ok);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(system->CheckValidity(&before, &result), Status::Ok);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(system->CheckValidity(&after, &result), Status::Ok);
        EXPECT_EQ(result, 1);

        EXPECT_EQ(cvca->Verify(nullptr), Status::Ok);
        EXPECT_EQ(dv->Verify(cvca), Status::Ok);
        // Its own key lacks the domain; the 384-bit one cannot even be guessed.
        const bool guessable = chain.name.find("384") == std::string::npos;
        EXPECT_EQ(dv->Verify(nullptr), guessable ? Status::WrongSignature : Status::TransformationFailed);

        char name[257], oid[257];
        int32_t bits = 0;
        Blob key;
        ASSERT_EQ(cvca->GetPublicKey(name, oid, &bits, key.Out()), Status::Ok);
        const bool rsa = chain.name.starts_with("RSA");
        EXPECT_STREQ(name, rsa ? "RSA" : "ECDSA");
        EXPECT_EQ(std::string(oid).substr(0, 22), rsa ? "0.4.0.127.0.7.2.2.2.1." : "0.4.0.127.0.7.2.2.2.2.");
        EXPECT_EQ(bits, chain.name.find("384") != std::string::npos ? 384 : rsa ? 2048 : 256);
        if (!rsa) {
            // The EC point as data object 86 holds it.
            EXPECT_NE(
                ToHex(chain.cvca).find("86" + ToHex(ByteVector{static_cast<uint8_t>(key.Bytes().size())}) + key.Hex()),
                std::string::npos);
        }
    }
}

TEST(CVCertificate, SplitsOnlyReferencesLongEnoughAndNamesFilesSafely)
{
    char country[3], mnemonic[10], sequence[6], fileName[24];
    auto shortest = Certificate(WithHolder("DEX00001"));
    EXPECT_EQ(shortest->GetHolderReferenceParts(country, mnemonic, sequence), Status::Ok);
    EXPECT_STREQ(mnemonic, "X");
    EXPECT_EQ(shortest->GetHolderReferenceParts(nullptr, nullptr, sequence), Status::Ok);
    EXPECT_STREQ(sequence, "00001");

    auto tooShort = Certificate(WithHolder("DE0001"));
    EXPECT_EQ(tooShort->GetHolderReferenceParts(country, mnemonic, sequence), Status::WrongFormat);
    EXPECT_EQ(Certificate(WithHolder("D"))->GetHolderReferenceParts(country, nullptr, nullptr), Status::WrongFormat);

    auto unsafe = Certificate(WithHolder("..\\../ZZ:0001"));
    ASSERT_EQ(unsafe->GetFileName(fileName), Status::Ok);
    EXPECT_STREQ(fileName, ".._.._ZZ_0001.cvcert");
    // Windows opens "NUL.cvcert" or "com1.cvcert" as the device, whatever follows the dot.
    for (const auto& [holder, name] : {std::pair{"NUL", "NUL_.cvcert"},
                                       {"com1", "com1_.cvcert"},
                                       {"AUX ", "AUX _.cvcert"},
                                       {"NUL1", "NUL1.cvcert"}}) {
        SCOPED_TRACE(holder);
        ASSERT_EQ(Certificate(WithHolder(holder))->GetFileName(fileName), Status::Ok);
        EXPECT_STREQ(fileName, name);
    }
    EXPECT_EQ(Certificate(WithHolder("AUX             "))->GetFileName(fileName), Status::FieldTooLong);

    auto tooLong = Certificate(WithHolder("ZZABCDEFGHIJ00001"));
    char holder[17];
    EXPECT_EQ(tooLong->GetHolderReference(holder), Status::FieldTooLong);
    EXPECT_EQ(tooLong->GetFileName(fileName), Status::FieldTooLong);
    EXPECT_EQ(tooLong->GetHolderReferenceParts(country, mnemonic, sequence), Status::FieldTooLong);
}

TEST(CVCertificate, GivesUTCDatesWhateverTheMachinesZone)
{
    for (const char* zone : {"LIT-14", "BIT+12"}) {
        SCOPED_TRACE(zone);
        const TimeZone local(zone);
        auto system = Certificate(Chains()[0].system);
        HostTime effective{}, expiration{};
        EXPECT_EQ(system->GetDates(&effective, &expiration), Status::Ok);
        EXPECT_EQ(ToText(effective), "2026-03-01 00:00:00");
        int32_t result = -1;
        const HostTime first = At(2026, 3, 1), before = At(2026, 2, 28, 23, 59, 59);
        EXPECT_EQ(system->CheckValidity(&first, &result), Status::Ok);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(system->CheckValidity(&before, &result), Status::Ok);
        EXPECT_EQ(result, 1);
    }
}

TEST(CVCertificate, DecodesAgainIntoAClone)
{
    auto dv = Certificate(Chains()[0].dv);
    Handle<IZARNSerializableEntity> copy;
    ASSERT_EQ(dv->Clone(copy.Out()), Status::Ok);
    EXPECT_EQ(Encoded(copy), Chains()[0].dv);
    EXPECT_EQ(dv->Decode(In(FromHex("7F2103010203"))), Status::WrongFormat);
    uint32_t role = 0;
    EXPECT_EQ(dv->GetRole(&role), Status::WrongState);
}

TEST(CVCertificateStore, NamesTheFileOfALongHolderReferenceByItsFirst64Characters)
{
    const std::string holder = "ZZ" + std::string(60, 'A') + "/" + std::string(7, 'B') + "00001";
    TemporaryFolder folder;
    auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    ASSERT_EQ(store->Open(folder.Path().c_str()), Status::Ok);
    ASSERT_EQ(store->AddCertificateEncoded(In(WithHolder(holder))), Status::Ok);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"ZZ" + std::string(60, 'A') + "_B.cvcert"});
    auto reopened = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    ASSERT_EQ(reopened->Open(folder.Path().c_str()), Status::Ok);
    uint32_t count = 0;
    ASSERT_EQ(reopened->GetCertificatesCount(0, 0, &count), Status::Ok);
    EXPECT_EQ(count, 1u);
}

TEST(CVCertificate, RefusesDatesThatAreNoDayOfTheCalendar)
{
    // Six digits YYMMDD (BSI TR-03110-3, D.2.1.3); a chip compares them as they stand, so a date that rolls over to
    // another day would be read otherwise than the chip reads it.
    const auto key = TestPKI::NewCVKey();
    const auto made = [&](ByteVector effective, ByteVector expiration) {
        return TestPKI::MakeCVCertificate({.authority = "ZZDATECA00001",
                                           .holder = "ZZDATECA00001",
                                           .key = key.get(),
                                           .effective = std::move(effective),
                                           .expiration = std::move(expiration)});
    };
    const ByteVector good = {2, 6, 0, 1, 0, 1};
    const struct {
        const char* what;
        ByteVector date;
    } impossible[] = {
        {"month 00", {2, 6, 0, 0, 0, 1}},         {"month 13", {2, 6, 1, 3, 0, 1}},
        {"day 00", {2, 6, 0, 5, 0, 0}},           {"day 32", {2, 6, 0, 1, 3, 2}},
        {"31 April", {2, 6, 0, 4, 3, 1}},         {"30 February", {2, 8, 0, 2, 3, 0}},
        {"29 February 2027", {2, 7, 0, 2, 2, 9}}, {"2030-99-99", {3, 0, 9, 9, 9, 9}},
    };
    for (const auto& row : impossible) {
        SCOPED_TRACE(row.what);
        for (const ByteVector& der : {made(row.date, good), made(good, row.date)}) {
            auto certificate = Create<ICVCertificate>(EntityType::CVCertificate);
            EXPECT_EQ(certificate->Decode(In(der)), Status::WrongFormat);
            auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
            EXPECT_EQ(store->AddCertificateInMemoryEncoded(In(der)), Status::WrongFormat);
            uint32_t count = 99;
            ASSERT_EQ(store->GetCertificatesCount(0, 0, &count), Status::Ok);
            EXPECT_EQ(count, 0u);
        }
    }

    const struct {
        ByteVector date;
        HostTime day;
    } possible[] = {
        {{2, 8, 0, 2, 2, 9}, At(2028, 2, 29)},
        {{0, 0, 0, 2, 2, 9}, At(2000, 2, 29)},
        {{2, 6, 0, 4, 3, 0}, At(2026, 4, 30)},
        {{9, 9, 1, 2, 3, 1}, At(2099, 12, 31)},
    };
    for (const auto& row : possible) {
        SCOPED_TRACE(ToHex(row.date));
        auto certificate = Decoded<ICVCertificate>(EntityType::CVCertificate, made(good, row.date));
        HostTime effective{}, expiration{};
        ASSERT_EQ(certificate->GetDates(&effective, &expiration), Status::Ok);
        EXPECT_EQ(std::tie(expiration.year, expiration.month, expiration.day),
                  std::tie(row.day.year, row.day.month, row.day.day));
    }
}
