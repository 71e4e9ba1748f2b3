#include "X509Fixtures.h"

#include <gmock/gmock.h>
#include <openssl/x509v3.h>

using namespace Fixture;

namespace {

Handle<ICPCertificate> CertificateOf(ByteView der)
{
    return Decoded<ICPCertificate>(EntityType::CPCertificate, der);
}

std::string Text(StatusCode (ZARN_CALL ICPCertificateNames::*get)(char*), ICPCertificateNames* names)
{
    char text[300] = "unchanged";
    Require((names->*get)(text));
    return text;
}

std::string FileNameOf(ICPCertificate* certificate)
{
    char name[198];
    Require(certificate->GetFileName(name));
    return name;
}

ByteVector BytesOf(const ASN1_OCTET_STRING* string)
{
    return {ASN1_STRING_get0_data(string), ASN1_STRING_get0_data(string) + ASN1_STRING_length(string)};
}

const ByteVector LongSerial = FromHex("8F0102030405060708090A0B0C0D0E0F10111213");

} // namespace

TEST(Certificate, ReadsTheFieldsAsOpenSSLReadsThem)
{
    const Authority authority("Test CA");
    const auto key = NewECKey("brainpoolP256r1");
    CertificateSpecification specification;
    specification.subject = {
        {"CN", "Document Signer 7"}, {"C", "UA"}, {"ST", "Kyivska"}, {"L", "Kyiv"}, {"O", "Org"}, {"OU", "Unit"},
        {"serialNumber", "42"}};
    specification.serial = LongSerial;
    specification.extensions = {
        {NID_basic_constraints, "critical,CA:FALSE"},   {NID_key_usage, "critical,digitalSignature"},
        {NID_ext_key_usage, "serverAuth,1.2.3.4.5"},    {NID_subject_key_identifier, "hash"},
        {NID_authority_key_identifier, "keyid:always"}, {NID_subject_alt_name, "DNS:ds.example,email:ds@example.org"}};
    specification.usageNotBefore = Start;
    specification.usageNotAfter = Start + 100 * 86400;
    const auto made = MakeCertificate(specification, key.get(), authority.key.get(), authority.certificate.get());
    const ByteVector der = DER(made.get());
    const auto oracle = OpenSSL::Decode(d2i_X509, der);
    ASSERT_TRUE(oracle);

    const auto certificate = CertificateOf(der);
    EXPECT_EQ(Encoded(certificate), der);
    Blob bytes;
    ASSERT_EQ(certificate->GetSerialNumber(bytes.Out()), Status::Ok);
    EXPECT_EQ(bytes.Bytes(), MagnitudeOf(X509_get0_serialNumber(oracle.get())));
    uint32_t serialValue = 0;
    ASSERT_EQ(certificate->GetSerialNumberValue(&serialValue), Status::Ok);
    EXPECT_EQ(serialValue, 0x10111213U);
    HostTime notBefore{}, notAfter{};
    ASSERT_EQ(certificate->GetValidity(&notBefore, &notAfter), Status::Ok);
    EXPECT_EQ(ToText(notBefore), ToText(TimeOf(X509_get0_notBefore(oracle.get()))));
    EXPECT_EQ(ToText(notAfter), ToText(TimeOf(X509_get0_notAfter(oracle.get()))));
    ASSERT_EQ(certificate->GetAuthorityKeyIdentifier(bytes.Out()), Status::Ok);
    EXPECT_EQ(bytes.Bytes(), BytesOf(X509_get0_authority_key_id(oracle.get())));
    EXPECT_EQ(bytes.Bytes(), BytesOf(X509_get0_subject_key_id(authority.certificate.get())));
    ASSERT_EQ(certificate->GetSubjectKeyIdentifier(bytes.Out()), Status::Ok);
    EXPECT_EQ(bytes.Bytes(), BytesOf(X509_get0_subject_key_id(oracle.get())));

    char algorithm[257] = {};
    int32_t bits = 0;
    ASSERT_EQ(certificate->GetPublicKey(algorithm, &bits, bytes.Out()), Status::Ok);
    EXPECT_STREQ(algorithm, "ECDSA");
    EXPECT_EQ(bits, EVP_PKEY_get_bits(key.get()));
    const ASN1_BIT_STRING* keyBits = X509_get0_pubkey_bitstr(oracle.get());
    EXPECT_EQ(bytes.Bytes(), BytesOf(keyBits));

    uint32_t usage = 0;
    ASSERT_EQ(certificate->GetKeyUsage(&usage), Status::Ok);
    EXPECT_EQ(usage, KeyUsageOf(oracle.get()));
    EXPECT_EQ(usage, KeyUsageBit::DigitalSignature);
    char purpose[257];
    ASSERT_EQ(certificate->GetExtendedKeyUsage(0, purpose), Status::Ok);
    EXPECT_STREQ(purpose, "1.3.6.1.5.5.7.3.1");
    ASSERT_EQ(certificate->GetExtendedKeyUsage(1, purpose), Status::Ok);
    EXPECT_STREQ(purpose, "1.2.3.4.5");
    EXPECT_EQ(certificate->GetExtendedKeyUsage(2, purpose), Status::EndOfList);
    int32_t type = 0;
    ASSERT_EQ(certificate->GetCertificateType(&type), Status::Ok);
    EXPECT_EQ(type, CertificateTypeId::EndOwner);

    int32_t hasStart = 0, hasEnd = 0;
    HostTime usageStart{}, usageEnd{};
    ASSERT_EQ(certificate->GetPrivateKeyUsagePeriod(&hasStart, &hasEnd, &usageStart, &usageEnd), Status::Ok);
    EXPECT_EQ(hasStart, 1);
    EXPECT_EQ(hasEnd, 1);
    EXPECT_EQ(ToText(usageStart), ToText(TimeAt(specification.usageNotBefore)));
    EXPECT_EQ(ToText(usageEnd), ToText(TimeAt(specification.usageNotAfter)));

    Handle<ICPCertificateNames> names;
    ASSERT_EQ(certificate->GetSubjectNames(names.Out()), Status::Ok);
    EXPECT_EQ(Text(&ICPCertificateNames::GetCommonName, names), "Document Signer 7");
    EXPECT_EQ(Text(&ICPCertificateNames::GetSerialNumber, names), "42");
    EXPECT_EQ(Text(&ICPCertificateNames::GetDNSName, names), "ds.example");
    EXPECT_EQ(Text(&ICPCertificateNames::GetEMail, names), "ds@example.org");
    char country[3], state[129], locality[129], organization[65], unit[65];
    ASSERT_EQ(names->GetLocation(country, state, locality), Status::Ok);
    ASSERT_EQ(names->GetOrganization(organization, unit), Status::Ok);
    EXPECT_THAT((std::vector<std::string>{country, state, locality, organization, unit}),
                testing::ElementsAre("UA", "Kyivska", "Kyiv", "Org", "Unit"));
    ASSERT_EQ(certificate->GetIssuerNames(names.Out()), Status::Ok);
    EXPECT_EQ(Text(&ICPCertificateNames::GetCommonName, names), "Test CA");
    EXPECT_EQ(Text(&ICPCertificateNames::GetDNSName, names), "");
    EXPECT_EQ(Text(&ICPCertificateNames::GetEMail, names), "");
    EXPECT_EQ(FileNameOf(certificate), "Document Signer 7-" + ToHex(LongSerial) + ".cer");
}

TEST(Certificate, VerifiesUnderItsIssuerAloneAndSelfSignedUnderItself)
{
    const Authority authority("Test CA");
    const Authority stranger("Test CA", NewRSAKey());
    const auto key = NewECKey();
    const auto certificate =
        CertificateOf(DER(MakeCertificate({}, key.get(), authority.key.get(), authority.certificate.get()).get()));
    const auto issuer = CertificateOf(authority.der);
    const auto other = CertificateOf(stranger.der);
    const auto empty = Create<ICPCertificate>(EntityType::CPCertificate);

    EXPECT_EQ(certificate->Verify(issuer), Status::Ok);
    EXPECT_EQ(certificate->Verify(other), Status::WrongSignature);
    EXPECT_EQ(certificate->Verify(nullptr), Status::WrongSignature);
    EXPECT_EQ(certificate->Verify(empty), Status::WrongState);
    EXPECT_EQ(issuer->Verify(nullptr), Status::Ok);
    EXPECT_EQ(other->Verify(nullptr), Status::Ok);
    EXPECT_EQ(empty->Verify(issuer), Status::WrongState);
}

TEST(Certificate, DecodesOnlyTimesFrom1950To2100)
{
    const Authority authority("Test CA");
    const auto key = NewECKey();
    const struct {
        const char* notBefore;
        const char* notAfter;
        StatusCode decoded;
    } cases[] = {
        {"19500101000000Z", "21001231235959Z", Status::Ok},
        {"19491231235959Z", "20300101000000Z", Status::WrongFormat},
        {"20240101000000Z", "21010101000000Z", Status::WrongFormat},
        // RFC 5280, 4.1.2.5: a certificate without a well-defined expiration date.
        {"20240101000000Z", "99991231235959Z", Status::WrongFormat},
    };
    const auto certificate = Create<ICPCertificate>(EntityType::CPCertificate);
    for (const auto& example : cases) {
        SCOPED_TRACE(std::string(example.notBefore) + " to " + example.notAfter);
        const auto made = MakeCertificate({}, key.get(), authority.key.get(), authority.certificate.get());
        for (const auto& [text, set] :
             {std::pair{example.notBefore, &X509_set1_notBefore}, std::pair{example.notAfter, &X509_set1_notAfter}}) {
            const auto time = OpenSSL::Own(ASN1_TIME_new());
            OpenSSL::Check(ASN1_TIME_set_string_X509(time.get(), text));
            OpenSSL::Check(set(made.get(), time.get()));
        }
        OpenSSL::Check(X509_sign(made.get(), authority.key.get(), EVP_sha256()));
        const ByteVector der = DER(made.get());
        ASSERT_TRUE(OpenSSL::Decode(d2i_X509, der));
        EXPECT_EQ(certificate->Decode(In(der)), example.decoded);
    }
}

TEST(Certificate, AnswersWrongStateUntilItHoldsACertificate)
{
    const auto certificate = Create<ICPCertificate>(EntityType::CPCertificate);
    Blob blob;
    uint32_t number = 0;
    int32_t integer = 0;
    HostTime time{};
    char text[300];
    Handle<ICPCertificateNames> names;
    const auto expectEmpty = [&] {
        EXPECT_EQ(certificate->Encode(blob.Out()), Status::WrongState);
        EXPECT_EQ(certificate->Verify(nullptr), Status::WrongState);
        EXPECT_EQ(certificate->GetIssuerNames(names.Out()), Status::WrongState);
        EXPECT_EQ(certificate->GetSerialNumber(blob.Out()), Status::WrongState);
        EXPECT_EQ(certificate->GetSerialNumberValue(&number), Status::WrongState);
        EXPECT_EQ(certificate->GetValidity(&time, &time), Status::WrongState);
        EXPECT_EQ(certificate->GetAuthorityKeyIdentifier(blob.Out()), Status::WrongState);
        EXPECT_EQ(certificate->GetSubjectNames(names.Out()), Status::WrongState);
        EXPECT_EQ(certificate->GetSubjectKeyIdentifier(blob.Out()), Status::WrongState);
        EXPECT_EQ(certificate->GetPublicKey(text, &integer, blob.Out()), Status::WrongState);
        EXPECT_EQ(certificate->GetKeyUsage(&number), Status::WrongState);
        EXPECT_EQ(certificate->GetExtendedKeyUsage(0, text), Status::WrongState);
        EXPECT_EQ(certificate->GetCertificateType(&integer), Status::WrongState);
        EXPECT_EQ(certificate->CheckValidity(nullptr, &integer), Status::WrongState);
        EXPECT_EQ(certificate->GetPrivateKeyUsagePeriod(&integer, &integer, &time, &time), Status::WrongState);
        EXPECT_EQ(certificate->GetFileName(text), Status::WrongState);
        EXPECT_EQ(names, nullptr);
        EXPECT_EQ(blob.Bytes(), ByteVector());
    };
    expectEmpty();

    const Authority authority("Test CA");
    ASSERT_EQ(certificate->Decode(In(authority.der)), Status::Ok);
    const HostBlob noBytes{0, const_cast<uint8_t*>(authority.der.data())};
    EXPECT_EQ(certificate->Decode(&noBytes), Status::WrongParameter);
    EXPECT_EQ(certificate->Decode(nullptr), Status::WrongParameter);
    EXPECT_EQ(certificate->GetSerialNumber(blob.Out()), Status::Ok) << "kept";

    EXPECT_EQ(certificate->Decode(In(ToBytes("not a certificate"))), Status::WrongFormat);
    expectEmpty();
}

TEST(Certificate, DecodesPEMUnderEitherLabel)
{
    const Authority authority("Test CA");
    for (const char* label : {"CERTIFICATE", "X509 CERTIFICATE"}) {
        const auto certificate = CertificateOf(ToBytes(PEM(authority.der, label)));
        EXPECT_EQ(Encoded(certificate), authority.der) << label;
    }
    const auto certificate = Create<ICPCertificate>(EntityType::CPCertificate);
    EXPECT_EQ(certificate->Decode(In(ToBytes(PEM(authority.der, "X509 CRL")))), Status::WrongFormat);
}

TEST(Certificate, RefusesEveryTruncationAndEveryChangeToASignedByte)
{
    const Authority authority("Test CA");
    const auto key = NewECKey();
    const auto made = MakeCertificate({}, key.get(), authority.key.get(), authority.certificate.get());
    const ByteVector der = DER(made.get());
    const auto issuer = CertificateOf(authority.der);
    const auto certificate = Create<ICPCertificate>(EntityType::CPCertificate);
    Blob serial;

    for (size_t length = 1; length < der.size(); ++length) {
        ASSERT_EQ(certificate->Decode(In(ByteView(der).first(length))), Status::WrongFormat) << length;
        ASSERT_EQ(certificate->GetSerialNumber(serial.Out()), Status::WrongState) << length;
    }

    // The signed part follows the outer SEQUENCE's tag and length.
    const size_t tbsStart = der[1] < 0x80 ? 2 : 2 + (der[1] & 0x7F);
    const size_t tbsLength = static_cast<size_t>(i2d_re_X509_tbs(made.get(), nullptr));
    for (size_t at = tbsStart; at < tbsStart + tbsLength; ++at) {
        for (const uint8_t flip : {uint8_t{0x01}, uint8_t{0x80}}) {
            ByteVector altered = der;
            altered[at] ^= flip;
            const StatusCode decoded = certificate->Decode(In(altered));
            if (decoded == Status::Ok) {
                EXPECT_EQ(certificate->Verify(issuer), Status::WrongSignature) << at;
            } else {
                EXPECT_EQ(decoded, Status::WrongFormat) << at;
                EXPECT_EQ(certificate->GetSerialNumber(serial.Out()), Status::WrongState) << at;
            }
        }
    }
}

TEST(Certificate, CountsAsACAByBasicConstraintsAndKeyUsageTogether)
{
    struct Example {
        std::vector<Extension> extensions;
        int32_t type;
    };
    const Example examples[] = {
        {{{NID_basic_constraints, "critical,CA:TRUE"}, {NID_key_usage, "keyCertSign"}}, CertificateTypeId::Issuer},
        {{{NID_basic_constraints, "critical,CA:TRUE"}}, CertificateTypeId::Issuer},
        {{{NID_basic_constraints, "critical,CA:TRUE"}, {NID_key_usage, "digitalSignature,cRLSign"}},
         CertificateTypeId::EndOwner},
        {{{NID_basic_constraints, "CA:FALSE"}, {NID_key_usage, "keyCertSign"}}, CertificateTypeId::EndOwner},
        {{}, CertificateTypeId::EndOwner},
    };
    const auto key = NewECKey();
    for (const Example& example : examples) {
        CertificateSpecification specification;
        specification.extensions = example.extensions;
        const auto certificate = CertificateOf(DER(MakeCertificate(specification, key.get(), key.get()).get()));
        int32_t type = 0;
        ASSERT_EQ(certificate->GetCertificateType(&type), Status::Ok);
        EXPECT_EQ(type, example.type) << example.extensions.size();
    }
}

TEST(Certificate, ChecksValidityWithBothEndsIncluded)
{
    const auto key = NewECKey();
    const auto certificate = CertificateOf(DER(MakeCertificate({}, key.get(), key.get()).get()));
    struct Example {
        int64_t at;
        int32_t result;
    };
    for (const auto& [at, expected] :
         {Example{Start - 1, 1}, Example{Start, 0}, Example{End, 0}, Example{End + 1, 1}}) {
        const HostTime time = TimeAt(at);
        int32_t result = -1;
        ASSERT_EQ(certificate->CheckValidity(&time, &result), Status::Ok);
        EXPECT_EQ(result, expected) << ToText(time);
    }
    CertificateSpecification current;
    const int64_t now = std::time(nullptr);
    current.notBefore = now - 86400;
    current.notAfter = now + 86400;
    const auto valid = CertificateOf(DER(MakeCertificate(current, key.get(), key.get()).get()));
    int32_t result = -1;
    ASSERT_EQ(valid->CheckValidity(nullptr, &result), Status::Ok);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(certificate->CheckValidity(nullptr, &result), Status::Ok);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(certificate->CheckValidity(nullptr, nullptr), Status::WrongParameter);
}

TEST(Certificate, GivesTheSizeOfAnRSAModulusAndReportsWhatIsMissing)
{
    const auto key = NewRSAKey(2048);
    const auto certificate = CertificateOf(DER(MakeCertificate({}, key.get(), key.get()).get()));
    int32_t bits = 0;
    ASSERT_EQ(certificate->GetPublicKey(nullptr, &bits, nullptr), Status::Ok);
    EXPECT_EQ(bits, 2048);
    EXPECT_EQ(certificate->GetPublicKey(nullptr, nullptr, nullptr), Status::WrongParameter);

    Blob blob;
    EXPECT_EQ(certificate->GetAuthorityKeyIdentifier(blob.Out()), Status::FieldMissing);
    EXPECT_EQ(certificate->GetSubjectKeyIdentifier(blob.Out()), Status::FieldMissing);
    uint32_t usage = 1;
    ASSERT_EQ(certificate->GetKeyUsage(&usage), Status::Ok);
    EXPECT_EQ(usage, 0U);
    char purpose[257];
    EXPECT_EQ(certificate->GetExtendedKeyUsage(0, purpose), Status::EndOfList);
    int32_t hasStart = -1, hasEnd = -1;
    HostTime start{}, end{};
    EXPECT_EQ(certificate->GetPrivateKeyUsagePeriod(&hasStart, &hasEnd, &start, &end), Status::FieldMissing);
    EXPECT_EQ(hasStart, 0);
    EXPECT_EQ(hasEnd, 0);
    EXPECT_EQ(certificate->GetPrivateKeyUsagePeriod(&hasStart, nullptr, &start, &end), Status::WrongParameter);

    CertificateSpecification endOnly;
    endOnly.usageNotAfter = End;
    const auto withEnd = CertificateOf(DER(MakeCertificate(endOnly, key.get(), key.get()).get()));
    ASSERT_EQ(withEnd->GetPrivateKeyUsagePeriod(&hasStart, &hasEnd, &start, &end), Status::Ok);
    EXPECT_EQ(hasStart, 0);
    EXPECT_EQ(hasEnd, 1);
    EXPECT_EQ(ToText(end), ToText(TimeAt(End)));
}

// A common name is outside input: it must not reach beyond the store's folder, nor past the host's buffer.
TEST(Certificate, MakesFileNamesFitForAFolder)
{
    struct Example {
        std::vector<NameEntry> subject;
        std::string fileName;
    };
    const std::string longName(100, 'A');
    const Example examples[] = {
        {{{"CN", "Test CA"}}, "Test CA-01A2.cer"},
        {{{"CN", "../../etc/passwd"}}, ".._.._etc_passwd-01A2.cer"},
        {{{"CN", "a\\b:c*d?e\"f<g>h|i"}}, "a_b_c_d_e_f_g_h_i-01A2.cer"},
        {{{"CN", "tab\there\nand\x7F", V_ASN1_UTF8STRING}}, "tab_here_and_-01A2.cer"},
        {{{"CN", "NUL.txt"}}, "NUL_txt-01A2.cer"},
        {{{"CN", longName, V_ASN1_UTF8STRING}}, std::string(64, 'A') + "-01A2.cer"},
        {{{"C", "UA"}}, "-01A2.cer"},
    };
    const auto key = NewECKey();
    for (const Example& example : examples) {
        CertificateSpecification specification;
        specification.subject = example.subject;
        const auto certificate = CertificateOf(DER(MakeCertificate(specification, key.get(), key.get()).get()));
        EXPECT_EQ(FileNameOf(certificate), example.fileName);
    }

    // The longest name fills the documented buffer exactly.
    CertificateSpecification longest;
    longest.subject = {{"CN", longName, V_ASN1_UTF8STRING}};
    longest.serial = ByteVector(64, 0x7E);
    const auto certificate = CertificateOf(DER(MakeCertificate(longest, key.get(), key.get()).get()));
    std::vector<char> buffer(198 + 16, '\x5A');
    ASSERT_EQ(certificate->GetFileName(buffer.data()), Status::Ok);
    EXPECT_EQ(std::string(buffer.data()), std::string(64, 'A') + '-' + ToHex(longest.serial) + ".cer");
    EXPECT_EQ(std::string(buffer.begin() + 198, buffer.end()), std::string(16, '\x5A'));

    longest.serial.push_back(0x7E);
    const auto tooLong = CertificateOf(DER(MakeCertificate(longest, key.get(), key.get()).get()));
    EXPECT_EQ(tooLong->GetFileName(buffer.data()), Status::FieldTooLong);
    Blob serial;
    EXPECT_EQ(tooLong->GetSerialNumber(serial.Out()), Status::FieldTooLong);
    uint32_t value = 0;
    ASSERT_EQ(tooLong->GetSerialNumberValue(&value), Status::Ok);
    EXPECT_EQ(value, 0x7E7E7E7EU);
}

TEST(Certificate, WritesAKeyUsageOfNoDefinedBitAndAnswersWrongFormat)
{
    const auto key = NewECKey();
    CertificateSpecification specification;
    specification.extensions = {{NID_key_usage, "critical,DER:03:03:00:00:40"}}; // Only the tenth bit.
    const auto certificate = CertificateOf(DER(MakeCertificate(specification, key.get(), key.get()).get()));
    uint32_t usage = 0;
    EXPECT_EQ(certificate->GetKeyUsage(&usage), Status::WrongFormat);
    EXPECT_EQ(usage, 0x0040U);
}
