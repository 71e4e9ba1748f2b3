/*
 * Reads a corpus of country signing certificates through the certificate entity, with OpenSSL's
 * reading of the same bytes as the measure. The case list gives each file name and, under
 * signed_by, the file of its signer. The tests cover agreement field by field, refusal of cut
 * input, and lookup in a store by issuer names and serial number; each is skipped where the corpus
 * is absent.
 */
#include "Support/Cases.h"
#include "X509Fixtures.h"

#include <gtest/gtest.h>
#include <openssl/x509v3.h>

#include <map>

using namespace Fixture;

namespace {

// Copies the bytes out of a string that OpenSSL still owns. Null, OpenSSL's answer for a missing
// extension, becomes an empty vector. The braces choose the constructor from an iterator range,
// since pointers do not convert to bytes.
ByteVector BytesOf(const ASN1_STRING* string)
{
    if (!string) return {};
    return {ASN1_STRING_get0_data(string), ASN1_STRING_get0_data(string) + ASN1_STRING_length(string)};
}

// OpenSSL answers UINT32_MAX when there is no key usage extension, which then does not stand in
// the way. A certificate marked as CA whose usage has only KU_CRL_SIGN counts as no CA here.
bool IsCAByOpenSSL(X509* certificate)
{
    const uint32_t flags = X509_get_extension_flags(certificate);
    const uint32_t usage = X509_get_key_usage(certificate);
    return (flags & EXFLAG_CA) != 0 && (usage == UINT32_MAX || (usage & KU_KEY_CERT_SIGN) != 0);
}

} // namespace

// Country signing certificates in use, each verified under the certificate that the list names, and read as OpenSSL
// reads them.
TEST(CSCACorpus, EveryCertificateDecodesVerifiesUnderItsSignerAndAgreesWithOpenSSL)
{
    SKIP_WITHOUT_CORPUS();
    // Holds each decoded certificate for the whole test, so a signer of many is decoded once and
    // may come later in the list than what it signed. The raw pointers that entityOf returns stay
    // good because the map keeps the handles.
    std::map<std::string, Handle<ICPCertificate>> decoded;
    const auto entityOf = [&](const std::string& name) -> ICPCertificate* {
        auto& entity = decoded[name];
        if (!entity) {
            entity = Create<ICPCertificate>(EntityType::CPCertificate);
            // EXPECT, not ASSERT: an ASSERT returns without a value, which does not compile in a
            // lambda that returns a pointer.
            EXPECT_EQ(entity->Decode(In(ReadCorpusFile("csca/" + name))), Status::Ok) << name;
        }
        return entity;
    };

    const std::vector<Case> cases = ReadCorpusCases("csca.txt");
    for (const Case& example : cases) {
        SCOPED_TRACE(example.Name());
        const ByteVector der = ReadCorpusFile("csca/" + example.Name());
        const auto oracle = OpenSSL::Decode(d2i_X509, der);
        ASSERT_TRUE(oracle);
        ICPCertificate* certificate = entityOf(example.Name());
        EXPECT_EQ(certificate->Verify(entityOf(example.Text("signed_by"))), Status::Ok);
        EXPECT_EQ(Encoded(certificate), der);

        Blob bytes;
        ASSERT_EQ(certificate->GetSerialNumber(bytes.Out()), Status::Ok);
        EXPECT_EQ(bytes.Bytes(), MagnitudeOf(X509_get0_serialNumber(oracle.get())));
        HostTime notBefore{}, notAfter{};
        ASSERT_EQ(certificate->GetValidity(&notBefore, &notAfter), Status::Ok);
        EXPECT_EQ(ToText(notBefore), ToText(TimeOf(X509_get0_notBefore(oracle.get()))));
        EXPECT_EQ(ToText(notAfter), ToText(TimeOf(X509_get0_notAfter(oracle.get()))));

        const ByteVector subjectKeyID = BytesOf(X509_get0_subject_key_id(oracle.get()));
        const StatusCode hasSubjectKeyID = certificate->GetSubjectKeyIdentifier(bytes.Out());
        EXPECT_EQ(hasSubjectKeyID, subjectKeyID.empty() ? Status::FieldMissing : Status::Ok);
        // The blob is used again and again, so for a missing extension it has to come out empty
        // and not with the previous answer.
        EXPECT_EQ(bytes.Bytes(), subjectKeyID);
        const ByteVector authorityKeyID = BytesOf(X509_get0_authority_key_id(oracle.get()));
        const StatusCode hasAuthorityKeyID = certificate->GetAuthorityKeyIdentifier(bytes.Out());
        EXPECT_EQ(hasAuthorityKeyID, authorityKeyID.empty() ? Status::FieldMissing : Status::Ok);
        EXPECT_EQ(bytes.Bytes(), authorityKeyID);

        char algorithm[257] = {};
        int32_t bits = 0;
        ASSERT_EQ(certificate->GetPublicKey(algorithm, &bits, bytes.Out()), Status::Ok);
        EXPECT_EQ(bits, EVP_PKEY_get_bits(X509_get0_pubkey(oracle.get())));
        EXPECT_EQ(bytes.Bytes(), BytesOf(X509_get0_pubkey_bitstr(oracle.get())));
        // A key that is not EC is expected to be named RSA.
        EXPECT_STREQ(algorithm, EVP_PKEY_get_base_id(X509_get0_pubkey(oracle.get())) == EVP_PKEY_EC ? "ECDSA" : "RSA");

        uint32_t usage = 0;
        ASSERT_EQ(certificate->GetKeyUsage(&usage), Status::Ok);
        EXPECT_EQ(usage, KeyUsageOf(oracle.get()));
        int32_t type = 0;
        ASSERT_EQ(certificate->GetCertificateType(&type), Status::Ok);
        EXPECT_EQ(type, IsCAByOpenSSL(oracle.get()) ? CertificateTypeId::Issuer : CertificateTypeId::EndOwner);

        Handle<ICPCertificateNames> names;
        ASSERT_EQ(certificate->GetSubjectNames(names.Out()), Status::Ok);
        const std::optional<std::string> commonName = AttributeOf(X509_get_subject_name(oracle.get()), NID_commonName);
        // Room for 64 characters and the terminator. A missing common name counts as Ok with empty
        // text, so the prefilled word must be overwritten; one of 65 characters or more gives
        // FieldTooLong.
        char text[65] = "unchanged";
        const StatusCode hasCommonName = names->GetCommonName(text);
        if (commonName && commonName->size() > 64) {
            EXPECT_EQ(hasCommonName, Status::FieldTooLong);
        } else {
            EXPECT_EQ(hasCommonName, Status::Ok);
            EXPECT_EQ(text, commonName.value_or(""));
        }
        char country[3] = "?";
        ASSERT_EQ(names->GetLocation(country, nullptr, nullptr), Status::Ok);
        EXPECT_EQ(country, AttributeOf(X509_get_subject_name(oracle.get()), NID_countryName).value_or(""));
    }
}

TEST(CSCACorpus, EveryTruncationOfACertificateInUseLeavesTheEntityEmpty)
{
    SKIP_WITHOUT_CORPUS();
    const std::vector<Case> cases = ReadCorpusCases("csca.txt");
    const auto certificate = Create<ICPCertificate>(EntityType::CPCertificate);
    Blob serial;
    // Takes the certificates at 0, 40, 80 and so on, because each costs nearly one decoding per
    // byte: a file of 1500 bytes takes 1499.
    for (size_t index = 0; index < cases.size(); index += 40) {
        SCOPED_TRACE(cases[index].Name());
        const ByteVector der = ReadCorpusFile("csca/" + cases[index].Name());
        for (size_t length = 1; length < der.size(); ++length) {
            ASSERT_EQ(certificate->Decode(In(ByteView(der).first(length))), Status::WrongFormat) << length;
            ASSERT_EQ(certificate->GetSerialNumber(serial.Out()), Status::WrongState) << length;
        }
    }
}

// Many of them repeat an attribute or have one that the fields of a names entity lack.
TEST(CSCACorpus, EveryCertificateIsFoundByTheIssuerNamesAndSerialNumberThatItHandsOut)
{
    SKIP_WITHOUT_CORPUS();
    for (const Case& example : ReadCorpusCases("csca.txt")) {
        SCOPED_TRACE(example.Name());
        const auto certificate =
            Decoded<ICPCertificate>(EntityType::CPCertificate, ReadCorpusFile("csca/" + example.Name()));
        // A new store for each certificate, so a lookup cannot be answered by another one from the
        // list.
        const auto store = Create<ICPCertificatesStore>(EntityType::CPCertificateStore);
        ASSERT_EQ(store->AddCertificateInMemory(certificate), Status::Ok);
        Handle<ICPCertificateNames> issuer;
        ASSERT_EQ(certificate->GetIssuerNames(issuer.Out()), Status::Ok);
        Blob serial;
        ASSERT_EQ(certificate->GetSerialNumber(serial.Out()), Status::Ok);
        Handle<ICPCertificate> found;
        EXPECT_EQ(store->FindCertificate(issuer, serial, found.Out()), Status::Ok);
    }
}
