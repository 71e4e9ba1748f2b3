/*
 * Checks the entity that holds a certificate's names, both when it is filled through its setters
 * and when it comes from a decoded certificate. An entity created on its own must be cleared
 * before use, and NewNames does that for most tests. Setters enforce a limit for each text,
 * getters enforce it again for names that were read from a certificate, and the text and the hash
 * are formed from the names together. The last test changes the DER of finished certificates to
 * reach characters that OpenSSL would not write.
 */
#include "Support/TestPKI.h"
#include "X509Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace Fixture;

namespace {

using Getter = StatusCode (ZARN_CALL ICPCertificateNames::*)(char*);
using Setter = StatusCode (ZARN_CALL ICPCertificateNames::*)(const char*);

// Clear is what makes the entity usable; without it the getters and setters answer WrongState.
Handle<ICPCertificateNames> NewNames()
{
    auto names = Create<ICPCertificateNames>(EntityType::CPCertificateNames);
    Require(names->Clear());
    return names;
}

std::string Get(ICPCertificateNames* names, Getter get)
{
    // Holds the longest single name, 256 characters and the terminator, but not every full text.
    // The starting content keeps a getter that writes nothing from passing as an empty name.
    char text[300] = "unchanged";
    Require((names->*get)(text));
    return text;
}

/// CRC-32 of IEEE 802.3, bit by bit.
uint32_t ModelCRC32(std::string_view bytes)
{
    uint32_t crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        // The cast matters where char is signed: a byte from 0x80 up would otherwise be extended
        // with ones and disturb the upper bits.
        crc ^= static_cast<uint8_t>(byte);
        // The shift binds tighter than the exclusive or, and the lowest bit is tested before crc
        // is assigned.
        for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
    }
    return ~crc;
}

} // namespace

TEST(CertificateNames, AnEntityOfItsOwnHasNamesOnlyAfterClear)
{
    const auto names = Create<ICPCertificateNames>(EntityType::CPCertificateNames);
    char text[1025] = "unchanged";
    char other[129] = "unchanged";
    uint32_t hash = 0;
    EXPECT_EQ(names->GetCommonName(text), Status::WrongState);
    // The buffer is emptied even though the call is refused, so a caller who ignores the status
    // does not read old content.
    EXPECT_STREQ(text, "") << "emptied first";
    EXPECT_EQ(names->SetCommonName("x"), Status::WrongState);
    EXPECT_EQ(names->GetLocation(text, other, nullptr), Status::WrongState);
    EXPECT_EQ(names->SetLocation("UA", "x", "y"), Status::WrongState);
    EXPECT_EQ(names->GetSerialNumber(text), Status::WrongState);
    EXPECT_EQ(names->SetSerialNumber("1"), Status::WrongState);
    EXPECT_EQ(names->GetOrganization(text, other), Status::WrongState);
    EXPECT_EQ(names->SetOrganization("O", "U"), Status::WrongState);
    EXPECT_EQ(names->GetDNSName(text), Status::WrongState);
    EXPECT_EQ(names->SetDNSName("a.example"), Status::WrongState);
    EXPECT_EQ(names->GetEMail(text), Status::WrongState);
    EXPECT_EQ(names->SetEMail("a@example.org"), Status::WrongState);
    EXPECT_EQ(names->GetText(text), Status::WrongState);
    EXPECT_EQ(names->GetHash(&hash), Status::WrongState);

    ASSERT_EQ(names->Clear(), Status::Ok);
    for (const Getter get :
         {&ICPCertificateNames::GetCommonName, &ICPCertificateNames::GetSerialNumber, &ICPCertificateNames::GetDNSName,
          &ICPCertificateNames::GetEMail, &ICPCertificateNames::GetText}) {
        EXPECT_EQ(Get(names, get), "");
    }
    EXPECT_EQ(names->GetHash(&hash), 1U);
    // For no bytes the model inverts its starting value and gives 0.
    EXPECT_EQ(hash, ModelCRC32(""));
}

TEST(CertificateNames, KeepEachTextWithinItsLimit)
{
    // The limit counts characters without the terminator.
    struct Field {
        Setter set;
        Getter get;
        size_t limit;
    };
    const Field fields[] = {
        {&ICPCertificateNames::SetCommonName, &ICPCertificateNames::GetCommonName, 64},
        {&ICPCertificateNames::SetSerialNumber, &ICPCertificateNames::GetSerialNumber, 64},
        {&ICPCertificateNames::SetDNSName, &ICPCertificateNames::GetDNSName, 256},
        {&ICPCertificateNames::SetEMail, &ICPCertificateNames::GetEMail, 128},
    };
    const auto names = NewNames();
    for (const auto& [set, get, limit] : fields) {
        SCOPED_TRACE(limit);
        const std::string longest(limit, 'x');
        ASSERT_EQ((names->*set)(longest.c_str()), Status::Ok);
        // A getter may touch no more than the limit and one byte, 65 for a common name, so callers
        // can size their buffers by it.
        std::vector<char> exact(limit + 1, '\x5A');
        ASSERT_EQ((names->*get)(exact.data()), Status::Ok) << "a buffer of the limit and one byte";
        EXPECT_EQ(std::string(exact.data()), longest);
        // A text that is too long is refused, not cut, and the previous one stays. A null pointer,
        // in contrast, empties the field.
        EXPECT_EQ((names->*set)(std::string(limit + 1, 'y').c_str()), Status::FieldTooLong);
        EXPECT_EQ(Get(names, get), longest) << "kept";
        ASSERT_EQ((names->*set)(nullptr), Status::Ok);
        EXPECT_EQ(Get(names, get), "");
    }

    ASSERT_EQ(names->SetLocation("UA", "Kyivska", "Kyiv"), Status::Ok);
    // Each of these calls has one part beyond its limit. The country U of the second would be
    // valid by itself, yet UA is read back below: a call stores all its parts or none.
    EXPECT_EQ(names->SetLocation("UKR", "S", "L"), Status::FieldTooLong);
    EXPECT_EQ(names->SetLocation("U", std::string(129, 's').c_str(), "L"), Status::FieldTooLong);
    EXPECT_EQ(names->SetOrganization("O", std::string(65, 'u').c_str()), Status::FieldTooLong);
    char country[3], state[129], locality[129];
    ASSERT_EQ(names->GetLocation(country, state, locality), Status::Ok);
    EXPECT_EQ((std::vector<std::string>{country, state, locality}), (std::vector<std::string>{"UA", "Kyivska", "Kyiv"}))
        << "nothing stored";
    // A null part is emptied and not left as it was, so Kyivska is gone. In the getter a null
    // pointer skips that part, but at least one must be given.
    ASSERT_EQ(names->SetLocation("UA", nullptr, "Kyiv"), Status::Ok);
    ASSERT_EQ(names->GetLocation(nullptr, state, nullptr), Status::Ok);
    EXPECT_STREQ(state, "");
    EXPECT_EQ(names->GetLocation(nullptr, nullptr, nullptr), Status::WrongParameter);
    EXPECT_EQ(names->GetOrganization(nullptr, nullptr), Status::WrongParameter);
}

TEST(CertificateNames, ShowTheirTextAndHashTheirSixNames)
{
    const auto names = NewNames();
    ASSERT_EQ(names->SetLocation("UA", nullptr, nullptr), Status::Ok);
    // Names that are absent leave neither a label nor a separator.
    EXPECT_EQ(Get(names, &ICPCertificateNames::GetText), "C=UA");

    ASSERT_EQ(names->SetCommonName("Test CA"), Status::Ok);
    ASSERT_EQ(names->SetOrganization("Org", nullptr), Status::Ok);
    EXPECT_EQ(Get(names, &ICPCertificateNames::GetText), "CN=Test CA, C=UA, O=Org");

    ASSERT_EQ(names->SetSerialNumber("7"), Status::Ok);
    ASSERT_EQ(names->SetLocation("UA", "Kyivska", "Kyiv"), Status::Ok);
    ASSERT_EQ(names->SetOrganization("Org", "Unit"), Status::Ok);
    ASSERT_EQ(names->SetDNSName("a.example"), Status::Ok);
    EXPECT_EQ(Get(names, &ICPCertificateNames::GetText),
              "CN=Test CA, Serial=7, C=UA, S=Kyivska, L=Kyiv, O=Org, OU=Unit");
    uint32_t hash = 0;
    ASSERT_EQ(names->GetHash(&hash), 1U);
    // The hash runs over the bare values without labels or separators, in the order common name,
    // country, state, locality, organization, unit.
    EXPECT_EQ(hash, ModelCRC32("Test CAUAKyivskaKyivOrgUnit"));

    // The serial number and the alternative names take no part.
    const auto others = NewNames();
    // Another serial number, and an e-mail address in place of the DNS name; the hash must still
    // come out the same.
    for (const auto& [set, text] : {std::pair{&ICPCertificateNames::SetCommonName, "Test CA"},
                                    std::pair{&ICPCertificateNames::SetSerialNumber, "8"},
                                    std::pair{&ICPCertificateNames::SetEMail, "a@example.org"}}) {
        ASSERT_EQ((others->*set)(text), Status::Ok);
    }
    ASSERT_EQ(others->SetLocation("UA", "Kyivska", "Kyiv"), Status::Ok);
    ASSERT_EQ(others->SetOrganization("Org", "Unit"), Status::Ok);
    uint32_t otherHash = 0;
    ASSERT_EQ(others->GetHash(&otherHash), 1U);
    EXPECT_EQ(otherHash, hash);
    EXPECT_EQ(names->GetHash(nullptr), Status::WrongParameter);

    const std::string longest(64, 'x');
    for (const Setter set : {&ICPCertificateNames::SetCommonName, &ICPCertificateNames::SetSerialNumber}) {
        ASSERT_EQ((names->*set)(longest.c_str()), Status::Ok);
    }
    ASSERT_EQ(names->SetLocation("UA", std::string(128, 's').c_str(), std::string(128, 'l').c_str()), Status::Ok);
    ASSERT_EQ(names->SetOrganization(longest.c_str(), longest.c_str()), Status::Ok);
    // With labels and separators the text comes to 547 characters here, which is more than Get
    // could hold.
    char text[1025];
    ASSERT_EQ(names->GetText(text), Status::Ok) << "the longest names fit";
}

// Names read from a certificate may exceed what a setter takes; a getter then refuses them whole.
TEST(CertificateNames, RefuseToHandOutANameBeyondItsLimit)
{
    const auto key = NewECKey();
    CertificateSpecification specification;
    // The common name is one character over its limit of 64 and the country one over its 2, while
    // the locality is well within its own.
    specification.subject = {
        {"CN", std::string(65, 'c'), V_ASN1_UTF8STRING}, {"C", "UKR", V_ASN1_PRINTABLESTRING}, {"L", "Kyiv"}};
    const auto certificate = Decoded<ICPCertificate>(EntityType::CPCertificate,
                                                     DER(MakeCertificate(specification, key.get(), key.get()).get()));
    Handle<ICPCertificateNames> names;
    ASSERT_EQ(certificate->GetSubjectNames(names.Out()), Status::Ok);
    char text[1025] = "unchanged";
    EXPECT_EQ(names->GetCommonName(text), Status::FieldTooLong);
    EXPECT_STREQ(text, "");
    char locality[129] = "unchanged";
    // Only the locality is asked for, and it would fit, but the country beside it is too long and
    // the call fails as a whole.
    EXPECT_EQ(names->GetLocation(nullptr, nullptr, locality), Status::FieldTooLong);
    EXPECT_STREQ(locality, "");
    // The full text is not bound by the limits of single names and shows both long values uncut.
    ASSERT_EQ(names->GetText(text), Status::Ok);
    EXPECT_EQ(std::string(text), "CN=" + std::string(65, 'c') + ", C=UKR, L=Kyiv");
}

TEST(CertificateNames, GiveTheCharactersOfABMPStringBeyondTheBasicPlaneAsUTF8)
{
    const auto key = TestPKI::NewKey();
    // OpenSSL writes a BMPString of UCS-2 alone, so the common name is written with other characters and then changed;
    // the signature no longer holds, which decoding does not check.
    const auto certificate = [&](std::string_view ucs2) {
        std::string placeholder;
        // Two bytes for each two of the wanted name, 4E01, 4E03 and so on, none of them a
        // surrogate. The equal length lets the bytes be exchanged in place without touching any
        // DER length.
        for (size_t i = 0; i < ucs2.size(); i += 2) placeholder += {'\x4E', static_cast<char>(i + 1)};
        ByteVector der = TestPKI::MakeCertificate({.subject = {{"C", "UA"}, {"CN", placeholder, V_ASN1_BMPSTRING}},
                                                   .issuer = {{"C", "UA"}, {"CN", "CSCA"}},
                                                   .key = key.get()});
        const ByteVector from = ToBytes(placeholder);
        const auto at = std::search(der.begin(), der.end(), from.begin(), from.end());
        if (at == der.end()) throw std::logic_error("no placeholder");
        std::copy(ucs2.begin(), ucs2.end(), at);
        return der;
    };
    // Characters beyond U+FFFF are a pair of surrogates in UTF-16 (RFC 2781, 2.1), and four bytes in UTF-8 (RFC 3629).
    const struct {
        std::string_view ucs2;
        const char* utf8;
    } names[] = {
        {{"\0A\0\xFC\x20\xAC\xD8\x3D\xDE\x00\0B", 12},
         "A\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80"
         "B"},
        {{"\xD8\x00\xDC\x00", 4}, "\xF0\x90\x80\x80"},
        {{"\xDB\xFF\xDF\xFF", 4}, "\xF4\x8F\xBF\xBF"},
        {{"\xFF\xFD", 2}, "\xEF\xBF\xBD"},
    };
    for (const auto& [ucs2, utf8] : names) {
        SCOPED_TRACE(utf8);
        const auto decoded = Decoded<ICPCertificate>(EntityType::CPCertificate, certificate(ucs2));
        Handle<ICPCertificateNames> subject;
        ASSERT_EQ(decoded->GetSubjectNames(subject.Out()), Status::Ok);
        EXPECT_EQ(ToHex(ToBytes(Get(subject, &ICPCertificateNames::GetCommonName))), ToHex(ToBytes(utf8)));
    }
    // A surrogate without its other half is no character: the name, and so the certificate, is malformed.
    for (const std::string_view unpaired :
         {std::string_view("\xD8\x3D\0B", 4), std::string_view("\0A\xDE\x00", 4), std::string_view("\0A\xD8\x3D", 4),
          std::string_view("\xDE\x00\xD8\x3D", 4)}) {
        // In turn: a first half before an ordinary character, a second half after one, a first
        // half at the end, and both halves in the wrong order.
        SCOPED_TRACE(ToHex(ToBytes(unpaired)));
        // Decode is called directly because its status is the result under test.
        auto refused = Create<ICPCertificate>(EntityType::CPCertificate);
        EXPECT_EQ(refused->Decode(In(certificate(unpaired))), Status::WrongFormat);
    }
}
