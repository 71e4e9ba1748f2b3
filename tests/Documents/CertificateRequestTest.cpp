/*
 * Builds PKCS #10 certificate requests with OpenSSL, decodes them through ICPCertificateRequest
 * and compares what its getters report with what was asked for. The first test reads a request
 * with many extensions, the second settles when a request counts as one for a CA, and the third
 * covers PEM input and refused input. MakeRequest signs with the given key, and decoding checks
 * that signature, so the getters have something to report only after a successful Decode.
 */
#include "X509Fixtures.h"

#include <gtest/gtest.h>
#include <openssl/x509v3.h>

using namespace Fixture;

namespace {

Handle<ICPCertificateRequest> RequestOf(ByteView der)
{
    return Decoded<ICPCertificateRequest>(EntityType::CPCertificateRequest, der);
}

// Takes the getter as a member pointer, so one helper serves several fields. The buffer starts
// with a text of its own, so a getter that succeeds without writing is noticed.
std::string Text(StatusCode (ZARN_CALL ICPCertificateNames::*get)(char*), ICPCertificateNames* names)
{
    char text[300] = "unchanged";
    Require((names->*get)(text));
    return text;
}

const std::vector<NameEntry> Subject = {{"CN", "Terminal 9"}, {"C", "UA"}, {"O", "Border Guard"}};

} // namespace

TEST(CertificateRequest, ReadsWhatTheRequestAsksFor)
{
    const auto key = NewECKey("brainpoolP256r1");
    // Two DNS names and two e-mail addresses are given on purpose, since the names entity has room
    // for one of each.
    const ByteVector der = DER(MakeRequest(Subject,
                                           {{NID_basic_constraints, "CA:FALSE"},
                                            {NID_key_usage, "digitalSignature,keyAgreement"},
                                            {NID_ext_key_usage, "clientAuth,1.2.3.4"},
                                            {NID_subject_alt_name, "DNS:first.example,DNS:last.example,"
                                                                   "email:first@example.org,email:last@example.org"}},
                                           key.get())
                                   .get());
    const auto request = RequestOf(der);
    // The request is given back byte for byte as it was read.
    EXPECT_EQ(Encoded(request), der);
    EXPECT_EQ(request->Verify(), Status::Ok);

    Handle<ICPCertificateNames> names;
    ASSERT_EQ(request->GetSubjectNames(names.Out()), Status::Ok);
    char text[1025];
    ASSERT_EQ(names->GetText(text), Status::Ok);
    EXPECT_STREQ(text, "CN=Terminal 9, C=UA, O=Border Guard");
    // Of several alternative names of one kind, the last one is reported.
    EXPECT_EQ(Text(&ICPCertificateNames::GetDNSName, names), "last.example");
    EXPECT_EQ(Text(&ICPCertificateNames::GetEMail, names), "last@example.org");

    char algorithm[257];
    int32_t bits = 0;
    Blob publicKey;
    ASSERT_EQ(request->GetPublicKey(algorithm, &bits, publicKey.Out()), Status::Ok);
    EXPECT_STREQ(algorithm, "ECDSA");
    EXPECT_EQ(bits, 256);
    // OpenSSL decodes the same bytes as an independent source for the public key.
    const auto oracle = OpenSSL::Decode(d2i_X509_REQ, der);
    const uint8_t* point = nullptr;
    int pointLength = 0;
    OpenSSL::Check(
        X509_PUBKEY_get0_param(nullptr, &point, &pointLength, nullptr, X509_REQ_get_X509_PUBKEY(oracle.get())));
    // The key comes as the bare point from the BIT STRING, without the algorithm identifier around
    // it.
    EXPECT_EQ(publicKey.Bytes(), ByteVector(point, point + pointLength));

    uint32_t usage = 0;
    ASSERT_EQ(request->GetKeyUsage(&usage), Status::Ok);
    EXPECT_EQ(usage, KeyUsageBit::DigitalSignature | KeyUsageBit::KeyAgreement);
    char purpose[257];
    ASSERT_EQ(request->GetExtendedKeyUsage(0, purpose), Status::Ok);
    // The purpose clientAuth is reported by its number, not by its name.
    EXPECT_STREQ(purpose, "1.3.6.1.5.5.7.3.2");
    ASSERT_EQ(request->GetExtendedKeyUsage(1, purpose), Status::Ok);
    EXPECT_STREQ(purpose, "1.2.3.4");
    // The index starts at 0, so 2 is the first one past the two purposes. A caller can count up
    // until EndOfList.
    EXPECT_EQ(request->GetExtendedKeyUsage(2, purpose), Status::EndOfList);
    int32_t type = 0;
    ASSERT_EQ(request->GetCertificateType(&type), Status::Ok);
    EXPECT_EQ(type, CertificateTypeId::EndOwner);
}

TEST(CertificateRequest, AsksForACAByBasicConstraintsAlone)
{
    const auto key = NewRSAKey(2048);
    struct Example {
        std::vector<Extension> extensions;
        int32_t type;
    };
    // The third row is the telling one: keyCertSign without basic constraints still asks for an
    // end owner's certificate. The second shows that a key usage without keyCertSign does not take
    // the CA's type away.
    const Example examples[] = {
        {{{NID_basic_constraints, "critical,CA:TRUE"}}, CertificateTypeId::Issuer},
        {{{NID_basic_constraints, "CA:TRUE"}, {NID_key_usage, "digitalSignature"}}, CertificateTypeId::Issuer},
        {{{NID_key_usage, "keyCertSign"}}, CertificateTypeId::EndOwner},
        {{}, CertificateTypeId::EndOwner},
    };
    for (const Example& example : examples) {
        const auto request = RequestOf(DER(MakeRequest(Subject, example.extensions, key.get()).get()));
        int32_t type = 0;
        ASSERT_EQ(request->GetCertificateType(&type), Status::Ok);
        EXPECT_EQ(type, example.type) << example.extensions.size();
    }

    const auto plain = RequestOf(DER(MakeRequest(Subject, {}, key.get()).get()));
    // Starts at 1, so the 0 expected below must have been written by the call. A request without
    // the extension gives Ok and no bits, not an error.
    uint32_t usage = 1;
    ASSERT_EQ(plain->GetKeyUsage(&usage), Status::Ok);
    EXPECT_EQ(usage, 0U);
    char purpose[257];
    EXPECT_EQ(plain->GetExtendedKeyUsage(0, purpose), Status::EndOfList);
    int32_t bits = 0;
    // The algorithm and the key may be left out with null when only the size is wanted.
    ASSERT_EQ(plain->GetPublicKey(nullptr, &bits, nullptr), Status::Ok);
    EXPECT_EQ(bits, 2048);
}

TEST(CertificateRequest, DecodesPEMAndRefusesAnAlteredSignature)
{
    const auto key = NewECKey();
    const ByteVector der = DER(MakeRequest(Subject, {}, key.get()).get());
    // Both PEM labels in use for requests must lead to the same DER bytes.
    for (const char* label : {"CERTIFICATE REQUEST", "NEW CERTIFICATE REQUEST"}) {
        EXPECT_EQ(Encoded(RequestOf(ToBytes(PEM(der, label)))), der) << label;
    }

    // A request is read only if it verifies under its own key, so a changed signature does not even decode.
    ByteVector altered = der;
    // The signature is the last element, so the third byte from the end lies in it. Flipping one
    // bit leaves the DER lengths intact, and only the check of the signature can fail.
    altered[altered.size() - 3] ^= 0x01;
    const auto request = Create<ICPCertificateRequest>(EntityType::CPCertificateRequest);
    EXPECT_EQ(request->Decode(In(altered)), Status::WrongFormat);
    // The failed Decode leaves the entity empty, and the getters answer WrongState, which is a
    // different matter from the WrongFormat of the input.
    EXPECT_EQ(request->Verify(), Status::WrongState);
    Handle<ICPCertificateNames> names;
    uint32_t usage = 0;
    int32_t type = 0;
    char text[257];
    Blob blob;
    EXPECT_EQ(request->Encode(blob.Out()), Status::WrongState);
    EXPECT_EQ(request->GetSubjectNames(names.Out()), Status::WrongState);
    EXPECT_EQ(request->GetPublicKey(text, &type, blob.Out()), Status::WrongState);
    EXPECT_EQ(request->GetKeyUsage(&usage), Status::WrongState);
    EXPECT_EQ(request->GetExtendedKeyUsage(0, text), Status::WrongState);
    EXPECT_EQ(request->GetCertificateType(&type), Status::WrongState);
    // Tries each proper prefix of a good request, from one byte to all but the last.
    for (size_t length = 1; length < der.size(); ++length) {
        ASSERT_EQ(request->Decode(In(ByteView(der).first(length))), Status::WrongFormat) << length;
    }
}
