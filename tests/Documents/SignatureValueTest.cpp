/*
 * Checks that a certificate, a CRL or a request is accepted only with its signature value in the
 * one permitted encoding: DER for DSA and ECDSA, the length of the modulus for RSA. Each test
 * starts from an object that verifies, cuts out the signature value, writes the same value in
 * another form and puts it back with WithSignatureValue, leaving the signed part alone. OpenSSL
 * has to refuse the result as well. Certificates are judged twice, by Verify and by a certificate
 * store that holds the issuer.
 */
#include "Documents/X509Fixtures.h"
#include "Support/DerBuilder.h"
#include "Support/Host.h"
#include "Support/TestPKI.h"

#include <gtest/gtest.h>

namespace {

// DSA keys need domain parameters first, so there are two rounds: one context generates a 2048-bit
// p with a 256-bit q, and a second, made from those parameters, generates the key. The sizes have
// to be set between paramgen_init and paramgen. Each raw pointer that OpenSSL fills is handed to
// Own at once, which makes it the owner.
OpenSSL::Ptr<EVP_PKEY> NewDSAKey()
{
    const auto context = OpenSSL::Own(EVP_PKEY_CTX_new_from_name(nullptr, "DSA", nullptr));
    OpenSSL::Check(EVP_PKEY_paramgen_init(context.get()));
    OpenSSL::Check(EVP_PKEY_CTX_set_dsa_paramgen_bits(context.get(), 2048));
    OpenSSL::Check(EVP_PKEY_CTX_set_dsa_paramgen_q_bits(context.get(), 256));
    EVP_PKEY* parameters = nullptr;
    OpenSSL::Check(EVP_PKEY_paramgen(context.get(), &parameters));
    const auto owned = OpenSSL::Own(parameters);
    const auto keyContext = OpenSSL::Own(EVP_PKEY_CTX_new_from_pkey(nullptr, owned.get(), nullptr));
    OpenSSL::Check(EVP_PKEY_keygen_init(keyContext.get()));
    EVP_PKEY* key = nullptr;
    OpenSSL::Check(EVP_PKEY_keygen(keyContext.get(), &key));
    return OpenSSL::Own(key);
}

/// The signature value inside the BIT STRING that ends a certificate or a CRL.
ByteVector SignatureValueOf(ByteView signedObject)
{
    const ByteVector bitString = ItemsOf(signedObject).back();
    // A length byte below 0x80 is the length itself; otherwise its low seven bits count the length
    // bytes that follow. 03 47 has a header of 2 bytes, and 03 82 01 01, as for a 2048-bit RSA
    // signature, one of 2 + 2 = 4.
    const size_t header = bitString[1] < 0x80 ? 2 : 2 + (bitString[1] & 0x7F);
    // The extra 1 skips the byte that counts the unused bits of a BIT STRING; WithSignatureValue
    // writes it back as zero.
    return ByteVector(bitString.begin() + static_cast<ptrdiff_t>(header) + 1, bitString.end());
}

ByteVector WithSignatureValue(ByteView signedObject, ByteView value)
{
    return WithLastItem(signedObject, Tlv(0x03, Join({{0x00}, ToVector(value)})));
}

bool CRLVerifiesUnder(ByteView crl, ByteView issuer)
{
    const auto list = OpenSSL::Decode(d2i_X509_CRL, crl);
    const auto signer = OpenSSL::Decode(d2i_X509, issuer);
    // Input that does not parse is stopped here, so that a false result means a refused signature
    // and not an unreadable CRL.
    OpenSSL::Check(list && signer);
    // X509_CRL_verify can also return a negative value on error, hence the comparison with 1. The
    // key is borrowed from `signer`, which has to outlive the call.
    return X509_CRL_verify(list.get(), X509_get0_pubkey(signer.get())) == 1;
}

} // namespace

TEST(SignatureValue, VerifiesCertificatesAndCRLsOnlyWhenTheirDSAOrECDSASignatureIsDER)
{
    TestPKI::Authority ecdsa = TestPKI::Root("ECDSA CA", 1);
    TestPKI::Authority dsa{{{"C", "UA"}, {"CN", "DSA CA"}}, NewDSAKey(), TestPKI::KeyID(2), {}};
    // The authority is created with an empty certificate, which is filled in here. This has to
    // happen before the loop, which decodes it as the issuer.
    dsa.certificate = TestPKI::Renewed(dsa, {});
    for (const TestPKI::Authority* authority : {&ecdsa, &dsa}) {
        SCOPED_TRACE(authority->name.back().value);
        const Handle<ICPCertificate> issuer =
            Decoded<ICPCertificate>(EntityType::CPCertificate, authority->certificate);
        const ByteVector certificateDER = TestPKI::Signer(*authority);
        const ByteVector crlDER = TestPKI::CRLOf(*authority, {{.serial = {0x42}}});
        ASSERT_TRUE(TestPKI::VerifiesUnder(certificateDER, authority->certificate));
        ASSERT_TRUE(CRLVerifiesUnder(crlDER, authority->certificate));
        EXPECT_EQ(Decoded<ICPCertificate>(EntityType::CPCertificate, certificateDER)->Verify(issuer), Status::Ok);
        EXPECT_EQ(Decoded<ICPCRL>(EntityType::CPCRL, crlDER)->Verify(issuer), Status::Ok);

        const auto store = Create<ICPCertificatesStore>(EntityType::CPCertificateStore);
        Require(store->AddCertificateInMemory(issuer));
        HostTime at{};
        ASSERT_TRUE(Library().SecondsToTime(TestPKI::Epoch + TestPKI::Year, &at));
        const auto verdictOf = [&](ICPCertificate* certificate) {
            uint32_t verdict = 99;
            // A bad signature is a verdict and not a failed call, so the status has to be Ok even
            // for the altered certificates.
            Require(store->CheckCertificate(certificate, &at, &verdict, nullptr));
            return verdict;
        };
        EXPECT_EQ(verdictOf(Decoded<ICPCertificate>(EntityType::CPCertificate, certificateDER)),
                  X509StoreStatusId::Verified);

        for (const NamedBytes& form : NonDERForms(SignatureValueOf(certificateDER))) {
            SCOPED_TRACE(form.name);
            const ByteVector certificate = WithSignatureValue(certificateDER, form.bytes);
            ASSERT_FALSE(TestPKI::VerifiesUnder(certificate, authority->certificate));
            // Certificates and CRLs with such a signature still decode and are refused only in
            // verification. Requests, tested below, are refused by Decode itself.
            const auto entity = Decoded<ICPCertificate>(EntityType::CPCertificate, certificate);
            EXPECT_EQ(entity->Verify(issuer), Status::WrongSignature);
            EXPECT_EQ(verdictOf(entity), X509StoreStatusId::SignatureError);
        }
        for (const NamedBytes& form : NonDERForms(SignatureValueOf(crlDER))) {
            SCOPED_TRACE(form.name);
            const ByteVector crl = WithSignatureValue(crlDER, form.bytes);
            ASSERT_FALSE(CRLVerifiesUnder(crl, authority->certificate));
            EXPECT_EQ(Decoded<ICPCRL>(EntityType::CPCRL, crl)->Verify(issuer), Status::WrongSignature);
        }
    }
}

TEST(SignatureValue, DecodesARequestOnlyWhenItsECDSASignatureIsDER)
{
    const auto key = Fixture::NewECKey("brainpoolP256r1");
    const ByteVector requestDER =
        Fixture::DER(Fixture::MakeRequest({{"CN", "Terminal 9"}, {"C", "UA"}}, {}, key.get()).get());
    EXPECT_EQ(Decoded<ICPCertificateRequest>(EntityType::CPCertificateRequest, requestDER)->Verify(), Status::Ok);
    const auto entity = Create<ICPCertificateRequest>(EntityType::CPCertificateRequest);
    for (const NamedBytes& form : NonDERForms(SignatureValueOf(requestDER))) {
        SCOPED_TRACE(form.name);
        const ByteVector request = WithSignatureValue(requestDER, form.bytes);
        const auto theirs = OpenSSL::Decode(d2i_X509_REQ, request);
        // OpenSSL can parse the altered request, so its structure is intact and the refusal below
        // comes from the signature.
        ASSERT_NE(theirs, nullptr);
        ASSERT_NE(X509_REQ_verify(theirs.get(), X509_REQ_get0_pubkey(theirs.get())), 1);
        // A request is read only if its signature verifies under its own key.
        EXPECT_EQ(entity->Decode(In(request)), Status::WrongFormat);
    }
}

TEST(SignatureValue, VerifiesAnRSASignatureOnlyAsLongAsTheModulus)
{
    // RFC 8017, 8.2.2: a signature of another length than the modulus is invalid, even where zeros in front make the
    // same number. A signature that begins with a zero byte also has a form one byte short.
    TestPKI::Authority rsa{{{"C", "UA"}, {"CN", "RSA CA"}}, OpenSSL::Own(EVP_RSA_gen(2048)), TestPKI::KeyID(3), {}};
    rsa.certificate = TestPKI::Renewed(rsa, {});
    const Handle<ICPCertificate> issuer = Decoded<ICPCertificate>(EntityType::CPCertificate, rsa.certificate);
    ByteVector certificateDER;
    // Looks for a signature that begins with a zero byte, roughly one in 256 or more. Each new
    // serial number changes the signed part and so the signature. The empty check comes first,
    // because there is no signature to read before the first round.
    for (uint32_t serial = 1; certificateDER.empty() || SignatureValueOf(certificateDER)[0] != 0; ++serial) {
        // The serial number has two bytes for the counter, so values from 65536 on would repeat
        // earlier ones. Counter 300 gives 40 01 2C; the fixed 0x40 in front keeps the number
        // positive and free of leading zeros.
        ASSERT_LT(serial, 1U << 16);
        certificateDER = TestPKI::Signer(rsa, {0x40, static_cast<uint8_t>(serial >> 8), static_cast<uint8_t>(serial)});
    }
    const ByteVector crlDER = TestPKI::CRLOf(rsa, {{.serial = {0x42}}});
    EXPECT_EQ(Decoded<ICPCertificate>(EntityType::CPCertificate, certificateDER)->Verify(issuer), Status::Ok);
    EXPECT_EQ(Decoded<ICPCRL>(EntityType::CPCRL, crlDER)->Verify(issuer), Status::Ok);

    const auto store = Create<ICPCertificatesStore>(EntityType::CPCertificateStore);
    Require(store->AddCertificateInMemory(issuer));
    HostTime at{};
    ASSERT_TRUE(Library().SecondsToTime(TestPKI::Epoch + TestPKI::Year, &at));
    const ByteVector signature = SignatureValueOf(certificateDER);
    // For a 2048-bit modulus the forms are 257, 258 and 255 bytes long instead of 256, all of the
    // same number. The last one exists only because the loop above found a leading zero.
    const NamedBytes forms[] = {
        {"a zero byte in front", Join({{0x00}, signature})},
        {"two zero bytes in front", Join({{0x00, 0x00}, signature})},
        {"without its leading zero byte", ByteVector(signature.begin() + 1, signature.end())},
    };
    for (const NamedBytes& form : forms) {
        SCOPED_TRACE(form.name);
        const ByteVector certificate = WithSignatureValue(certificateDER, form.bytes);
        ASSERT_FALSE(TestPKI::VerifiesUnder(certificate, rsa.certificate));
        const auto entity = Decoded<ICPCertificate>(EntityType::CPCertificate, certificate);
        EXPECT_EQ(entity->Verify(issuer), Status::WrongSignature);
        uint32_t verdict = 99;
        Require(store->CheckCertificate(entity, &at, &verdict, nullptr));
        EXPECT_EQ(verdict, X509StoreStatusId::SignatureError);
    }
    // Only the longer form is tried on the CRL, since its signature was not chosen to begin with a
    // zero that could be dropped.
    const ByteVector crl = WithSignatureValue(crlDER, Join({{0x00}, SignatureValueOf(crlDER)}));
    ASSERT_FALSE(CRLVerifiesUnder(crl, rsa.certificate));
    EXPECT_EQ(Decoded<ICPCRL>(EntityType::CPCRL, crl)->Verify(issuer), Status::WrongSignature);
}
