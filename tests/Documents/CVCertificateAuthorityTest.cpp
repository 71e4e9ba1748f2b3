/*
 * Drives the entity that makes card verifiable certificates and requests, and checks the results
 * with the entities' own Verify, with the certificate store and with OpenSSL through TestPKI. The
 * usual path is this: a root signs itself, a holder's key signs a request, and the issuer's key
 * and certificate turn that request and a set of properties into a certificate, one level at a
 * time down to the inspection system. The properties entity supplies holder reference, dates, role
 * and rights, and has tests of its own for its limits and its DER form.
 */
#include "Support/Host.h"
#include "Support/TestPKI.h"

#include <gmock/gmock.h>

#include <map>

namespace {

using testing::HasSubstr;

// Goes through both steps, Generate and Load: the container written by the first is read back by
// the second, so each key in use has been stored and loaded once.
Handle<ICPPrivateKey> NewKey(uint32_t parameters)
{
    auto key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    Blob container;
    Require(key->Generate(parameters, "", container.Out()));
    Require(key->Load(container, ""));
    return key;
}

// Fills in what a request or certificate takes from its caller. The mnemonic becomes the middle of
// the holder reference: OWNDV gives ZZOWNDV00001. Rights default to both fingerprints and iris, 3
// together. The dates come by value so that their addresses can be passed on.
Handle<ICVCertificateProperties> Properties(const char* mnemonic, uint32_t role, HostTime from, HostTime to,
                                            uint32_t rights = AccessRightBit::Fingerprints | AccessRightBit::Iris)
{
    auto properties = Create<ICVCertificateProperties>(EntityType::CVCertificateProperties);
    Require(properties->SetHolderReference("ZZ", mnemonic, "00001"));
    Require(properties->SetDates(&from, &to));
    Require(properties->SetRole(role));
    Require(properties->SetAccessRights(rights));
    return properties;
}

/// The private key entity that holds an OpenSSL key.
Handle<ICPPrivateKey> Loaded(EVP_PKEY* key)
{
    // Wraps the key as an unencrypted PKCS #8 structure, whose DER Load accepts as it does a
    // container from Generate. The caller keeps the OpenSSL key and can check signatures with it
    // independently of the entity.
    const auto info = OpenSSL::Own(EVP_PKEY2PKCS8(key));
    auto entity = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    Require(entity->Load(In(OpenSSL::Encode(i2d_PKCS8_PRIV_KEY_INFO, info.get())), ""));
    return entity;
}

uint32_t RoleOf(ICVCertificate* certificate)
{
    uint32_t role = 0xFF;
    Require(certificate->GetRole(&role));
    return role;
}

// The longest reference has 2 characters of country, 9 of mnemonic and 5 of sequence number, 16 in
// all, and the buffer adds the terminator.
std::string Holder(ICVCertificate* certificate)
{
    char text[17];
    Require(certificate->GetHolderReference(text));
    return text;
}

} // namespace

// Builds root, document verifier and inspection system afresh for two curves and for RSA, then
// checks the chain link by link and through a store, and that nothing can be issued below its end.
TEST(CVCertificateAuthority, IssuesAChainFromCVCAToInspectionSystemThatTheStoreVerifies)
{
    struct Row {
        uint32_t key;
        uint32_t hash;
    };
    const Row rows[] = {{KeyParametersId::Brainpool256, HashAlgorithmId::SHA256},
                        {KeyParametersId::Brainpool384, HashAlgorithmId::SHA384},
                        {KeyParametersId::RSA1024, HashAlgorithmId::SHA256}};
    auto authority = Create<ICVCertificateAuthority>(EntityType::CVCertificateAuthority);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        auto cvcaKey = NewKey(row.key), dvKey = NewKey(row.key), systemKey = NewKey(row.key);

        Handle<ICVCertificate> cvca, dv, system;
        auto cvcaProperties = Properties("OWNCA", CVCRoleId::CVCA, At(2026, 1, 1), At(2029, 1, 1));
        ASSERT_EQ(authority->CreateSelfSignedCertificate(cvcaKey, cvcaProperties, row.hash, cvca.Out()), Status::Ok);
        // The role sits in the top two bits: 0xC0 for the root, 0x80 for the domestic document
        // verifier, 0 for the inspection system.
        EXPECT_EQ(RoleOf(cvca), 0xC0u);
        // There is no issuer to pass for a root: with null it verifies by itself, and its
        // authority reference is its own holder reference.
        EXPECT_EQ(cvca->Verify(nullptr), Status::Ok);
        char reference[17];
        ASSERT_EQ(cvca->GetAuthorityReference(reference), Status::Ok);
        EXPECT_STREQ(reference, "ZZOWNCA00001");

        Handle<ICVCertificateRequest> dvRequest, systemRequest;
        auto dvProperties = Properties("OWNDV", CVCRoleId::DomesticDV, At(2026, 2, 1), At(2026, 6, 30));
        ASSERT_EQ(authority->CreateRequest(dvKey, dvProperties, row.hash, dvRequest.Out()), Status::Ok);
        // A request needs no certificate to verify: its signature is made with the very key that
        // it presents.
        EXPECT_EQ(dvRequest->Verify(), Status::Ok);
        ASSERT_EQ(authority->IssueCertificate(cvcaKey, cvca, dvRequest, dvProperties, row.hash, dv.Out()), Status::Ok);
        EXPECT_EQ(RoleOf(dv), 0x80u);
        EXPECT_EQ(Holder(dv), "ZZOWNDV00001");
        EXPECT_EQ(dv->Verify(cvca), Status::Ok);

        // Asks for fingerprints alone while the issuer has both rights, so that the 3 read back
        // below can only have come from the issuer.
        auto systemProperties = Properties("OWNIS", CVCRoleId::InspectionSystem, At(2026, 3, 1), At(2026, 4, 30),
                                           AccessRightBit::Fingerprints);
        ASSERT_EQ(authority->CreateRequest(systemKey, systemProperties, row.hash, systemRequest.Out()), Status::Ok);
        ASSERT_EQ(authority->IssueCertificate(dvKey, dv, systemRequest, systemProperties, row.hash, system.Out()),
                  Status::Ok);
        EXPECT_EQ(RoleOf(system), 0u);
        uint32_t rights = 0;
        EXPECT_EQ(system->GetAccessRights(&rights), Status::Ok);
        EXPECT_EQ(rights, 3u); // The issuer's rights pass down, whatever the request asked.
        HostTime effective{}, expiration{};
        ASSERT_EQ(system->GetDates(&effective, &expiration), Status::Ok);
        EXPECT_EQ(ToText(effective), "2026-03-01 00:00:00");

        auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
        Require(store->AddCertificateInMemory(cvca));
        Require(store->AddCertificateInMemory(dv));
        uint32_t status = 99;
        // The certificate's last date is 2026-04-30, which the store takes as the midnight that
        // begins that day: one second later the status is already 5. The verdict is in status; the
        // call itself returns Ok both times.
        const HostTime issued = At(2026, 3, 15), late = At(2026, 4, 30, 0, 0, 1);
        ASSERT_EQ(store->CheckCertificate(system, &issued, &status), Status::Ok);
        EXPECT_EQ(status, 0u);
        ASSERT_EQ(store->CheckCertificate(system, &late, &status), Status::Ok);
        EXPECT_EQ(status, 5u);

        // Under an inspection system nothing is issued.
        Handle<ICVCertificate> refused;
        EXPECT_EQ(
            authority->IssueCertificate(systemKey, system, systemRequest, systemProperties, row.hash, refused.Out()),
            Status::TransformationFailed);

        Handle<ICVCertificateSignedRequest> authenticated;
        ASSERT_EQ(authority->CreateAuthenticatedRequest(systemKey, system, systemRequest, authenticated.Out()),
                  Status::Ok);
        // The outer reference names the signer, here the inspection system itself, which vouches
        // for the request with its own key.
        ASSERT_EQ(authenticated->GetAuthorityReference(reference), Status::Ok);
        EXPECT_STREQ(reference, "ZZOWNIS00001");
        // Outside a chain a key without its domain can only be completed by the curve that its hash suggests,
        // and SHA-384 suggests none.
        const bool completed = row.key != KeyParametersId::Brainpool384;
        EXPECT_EQ(authenticated->Verify(system), completed ? Status::Ok : Status::TransformationFailed);
        EXPECT_EQ(authenticated->Verify(dv), completed ? Status::WrongSignature : Status::TransformationFailed);
        // Unlike the two above, this answer is the same for all three rows: the root's key can be
        // used without help from a chain, so the check reaches the signature and fails there.
        EXPECT_EQ(authenticated->Verify(cvca), Status::WrongSignature);
    }
}

// Unsuitable arguments, such as a wrong role, a hash that is not taken, an empty key or null, give
// WrongParameter. A request with a broken signature or a signing key of the wrong kind gives
// TransformationFailed.
TEST(CVCertificateAuthority, RefusesWhatItCannotMake)
{
    auto authority = Create<ICVCertificateAuthority>(EntityType::CVCertificateAuthority);
    auto key = NewKey(KeyParametersId::Brainpool256);
    auto other = NewKey(KeyParametersId::Brainpool256);
    auto cvcaProperties = Properties("OWNCA", CVCRoleId::CVCA, At(2026, 1, 1), At(2029, 1, 1));
    auto dvProperties = Properties("OWNDV", CVCRoleId::DomesticDV, At(2026, 1, 1), At(2029, 1, 1));
    Handle<ICVCertificate> certificate;
    Handle<ICVCertificateRequest> request;
    // A certificate that signs itself must have the root's role.
    EXPECT_EQ(authority->CreateSelfSignedCertificate(key, dvProperties, HashAlgorithmId::SHA256, certificate.Out()),
              Status::WrongParameter);
    EXPECT_EQ(authority->CreateSelfSignedCertificate(key, cvcaProperties, 6, certificate.Out()),
              Status::WrongParameter);
    EXPECT_EQ(authority->CreateSelfSignedCertificate(Create<ICPPrivateKey>(EntityType::CPPrivateKey), cvcaProperties,
                                                     HashAlgorithmId::SHA256, certificate.Out()),
              Status::WrongParameter);
    ASSERT_EQ(authority->CreateSelfSignedCertificate(key, cvcaProperties, HashAlgorithmId::SHA256, certificate.Out()),
              Status::Ok);
    ASSERT_EQ(authority->CreateRequest(other, dvProperties, HashAlgorithmId::SHA256, request.Out()), Status::Ok);
    Handle<ICVCertificate> issued;
    EXPECT_EQ(
        authority->IssueCertificate(key, certificate, request, cvcaProperties, HashAlgorithmId::SHA256, issued.Out()),
        Status::WrongParameter);
    EXPECT_EQ(authority->IssueCertificate(key, certificate, request, dvProperties, 0, issued.Out()),
              Status::WrongParameter);

    // A request whose signature does not verify gets no certificate.
    Blob der;
    Require(request->Encode(der.Out()));
    ByteVector forged = der.Bytes();
    // The signature is the last element of the request, so one bit flipped in the third byte from
    // the end changes only its value: the tags and lengths stay intact and the request still
    // decodes.
    forged[forged.size() - 3] ^= 0x01;
    auto forgedRequest = Decoded<ICVCertificateRequest>(EntityType::CVCertificateRequest, forged);
    EXPECT_EQ(authority->IssueCertificate(key, certificate, forgedRequest, dvProperties, HashAlgorithmId::SHA256,
                                          issued.Out()),
              Status::TransformationFailed);

    // A link certificate.
    Handle<ICVCertificate> link;
    auto newProperties = Properties("NEWCA", CVCRoleId::CVCA, At(2026, 1, 1), At(2029, 1, 1));
    Handle<ICVCertificate> newRoot;
    ASSERT_EQ(authority->CreateSelfSignedCertificate(other, newProperties, HashAlgorithmId::SHA256, newRoot.Out()),
              Status::Ok);
    // The old root's key signs the new root's certificate: the result keeps the new holder
    // reference and verifies under the old root, so whoever has the old root can go on to the new
    // one.
    ASSERT_EQ(authority->SignCertificate(key, certificate, newRoot, link.Out()), Status::Ok);
    ASSERT_EQ(link->GetAuthorityReference(nullptr), Status::WrongParameter);
    EXPECT_EQ(Holder(link), "ZZNEWCA00001");
    EXPECT_EQ(link->Verify(certificate), Status::Ok);
    EXPECT_EQ(authority->SignCertificate(key, certificate, nullptr, link.Out()), Status::WrongParameter);

    // An RSA key never signs in a scheme of ECDSA: it would apply its private exponent to a bare digest.
    auto rsaKey = NewKey(KeyParametersId::RSA1024);
    Handle<ICVCertificateSignedRequest> authenticated;
    // The certificate passed with the RSA key has a Brainpool key, so the two do not belong
    // together; the same holds for the two calls that follow.
    EXPECT_EQ(authority->SignCertificate(rsaKey, certificate, newRoot, link.Out()), Status::TransformationFailed);
    EXPECT_EQ(authority->CreateAuthenticatedRequest(rsaKey, certificate, request, authenticated.Out()),
              Status::TransformationFailed);
    EXPECT_EQ(
        authority->IssueCertificate(rsaKey, certificate, request, dvProperties, HashAlgorithmId::SHA256, issued.Out()),
        Status::TransformationFailed);
}

TEST(CVCertificateProperties, KeepsItsFieldsAndExchangesThemAsDER)
{
    auto properties = Create<ICVCertificateProperties>(EntityType::CVCertificateProperties);
    EXPECT_EQ(properties->GetType(), 273u);
    // The lengths are checked field by field: the country takes 2 characters, so D fails; 10 are
    // too many for the mnemonic and 6 for the sequence number, which may be shorter than 5.
    EXPECT_EQ(properties->SetHolderReference("DE", "TESTDV", "00001"), Status::Ok);
    EXPECT_EQ(properties->SetHolderReference("DE", "TESTDVTEST", "00001"), Status::WrongParameter);
    EXPECT_EQ(properties->SetHolderReference("D", "TESTDV", "00001"), Status::WrongParameter);
    EXPECT_EQ(properties->SetHolderReference("DE", "TESTDV", "000001"), Status::WrongParameter);
    EXPECT_EQ(properties->SetHolderReference("DE", "TESTDV", nullptr), Status::WrongParameter);
    EXPECT_EQ(properties->SetHolderReference("DE", "TESTDV", "1"), Status::Ok);
    // DEL fits the length, so this is no WrongParameter: the character itself cannot go into the
    // text, and the status is TransformationFailed.
    EXPECT_EQ(properties->SetHolderReference("DE", "TEST\x7F", "1"), Status::TransformationFailed);
    // The value 4 is refused by itself but taken within 7, together with the rights for
    // fingerprints and iris.
    EXPECT_EQ(properties->SetAccessRights(4), Status::WrongParameter);
    EXPECT_EQ(properties->SetAccessRights(7), Status::Ok);
    EXPECT_EQ(properties->SetRole(0x20), Status::WrongParameter);
    EXPECT_EQ(properties->SetRole(CVCRoleId::ForeignDV), Status::Ok);
    const HostTime invalid = At(2026, 2, 30);
    // The two dates fall on either side of 2050, where X.509's rule for times changes from UTCTime
    // with a two-digit year to GeneralizedTime with four.
    const HostTime from = At(2026, 1, 1), to = At(2051, 6, 1, 12, 30, 5);
    EXPECT_EQ(properties->SetDates(&invalid, &to), Status::WrongParameter);
    Require(properties->SetHolderReference("DE", "TESTDV", "00001"));
    Require(properties->SetDates(&from, &to));

    // SEQUENCE { 1, "DETESTDV00001", UTCTime, GeneralizedTime, 0x40, 7 }
    Blob der;
    ASSERT_EQ(properties->Encode(der.Out()), Status::Ok);
    // The outer length 0x38 is 56: 3 for the version, 15 for the reference, 15 for the UTCTime, 17
    // for the GeneralizedTime and 3 each for role and rights.
    EXPECT_EQ(der.Hex(), "3038020101130D" + ToHex(ToBytes("DETESTDV00001")) + "170D" + ToHex(ToBytes("260101000000Z")) +
                             "180F" + ToHex(ToBytes("20510601123005Z")) + "020140020107");
    auto copy = Decoded<ICVCertificateProperties>(EntityType::CVCertificateProperties, der.Bytes());
    EXPECT_EQ(Encoded(copy), der.Bytes());

    // Another version leaves the holder reference alone and resets the rest.
    ByteVector version2 = der.Bytes();
    // Byte 4 is the version's value, after the two header bytes of the SEQUENCE and the two of the
    // INTEGER.
    version2[4] = 0x02;
    EXPECT_EQ(copy->Decode(In(version2)), Status::WrongFormat);
    ByteVector cut = der.Bytes();
    // Takes off the last INTEGER, the rights, while the outer length still announces 56 bytes and
    // only 53 are there.
    cut.resize(cut.size() - 3);
    Blob after;
    ASSERT_EQ(copy->Encode(after.Out()), Status::Ok);
    EXPECT_THAT(after.Hex(), HasSubstr("130D" + ToHex(ToBytes("DETESTDV00001"))));
    // Role 0 and rights 1 are the values after a reset; the ones decoded before were 0x40 and 7.
    EXPECT_THAT(after.Hex(), testing::EndsWith("020100020101"));
    EXPECT_EQ(copy->Decode(In(cut)), Status::WrongFormat);
    ASSERT_EQ(copy->Encode(after.Out()), Status::Ok);
    // This failure empties the holder reference as well. The length 0x29 is 41: 3 for the version,
    // 2 for the empty string, 15 for each date, now both UTCTime, and 3 each for role and rights.
    EXPECT_THAT(after.Hex(), testing::StartsWith("3029020101"
                                                 "1300"));
}

TEST(CVCertificateProperties, GivesANewRecordTheCurrentTimeWhenEncoded)
{
    auto properties = Create<ICVCertificateProperties>(EntityType::CVCertificateProperties);
    const HostTime from = At(2026, 1, 1);
    Require(properties->SetDates(&from, &from));
    Require(properties->Clear());
    Blob first, second;
    ASSERT_EQ(properties->Encode(first.Out()), Status::Ok);
    ASSERT_EQ(properties->Encode(second.Out()), Status::Ok);
    EXPECT_EQ(first.Bytes(), second.Bytes()); // The time is kept after the first encoding.
    const std::string hex = first.Hex();
    // 170D is the header of a UTCTime of 13 characters, which are 26 hex digits. The search for
    // the second date starts behind the first header, and both dates must show the same time.
    const std::string effective = hex.substr(hex.find("170D") + 4, 26);
    EXPECT_EQ(hex.substr(hex.find("170D", hex.find("170D") + 4) + 4, 26), effective);
    EXPECT_THAT(hex, testing::EndsWith("020100020101"));
}

TEST(CVCertificateAuthority, SignsInTheIssuersSchemeAndCertifiesTheRequestersScheme)
{
    // BSI TR-03110-3, C.1: the issuer signs in the scheme of its own certificate; the issued certificate names the
    // scheme that its holder asked for in the request.
    using TestPKI::ECDSAWithSHA1;
    using TestPKI::ECDSAWithSHA256;
    const auto cvcaKey = TestPKI::NewCVKey(), dvKey = TestPKI::NewCVKey();
    const auto cvcaEntity = Loaded(cvcaKey.get()), dvEntity = Loaded(dvKey.get());
    const auto systemEntity = NewKey(KeyParametersId::Brainpool256);
    auto authority = Create<ICVCertificateAuthority>(EntityType::CVCertificateAuthority);
    auto cvcaProperties = Properties("ISSCA", CVCRoleId::CVCA, At(2026, 1, 1), At(2029, 1, 1));
    auto dvProperties = Properties("ISSDV", CVCRoleId::DomesticDV, At(2026, 2, 1), At(2026, 6, 30));
    auto systemProperties = Properties("ISSIS", CVCRoleId::InspectionSystem, At(2026, 3, 1), At(2026, 4, 30));

    Handle<ICVCertificate> cvca, dv, system;
    Handle<ICVCertificateRequest> dvRequest, systemRequest;
    ASSERT_EQ(authority->CreateSelfSignedCertificate(cvcaEntity, cvcaProperties, HashAlgorithmId::SHA256, cvca.Out()),
              Status::Ok);
    ASSERT_EQ(authority->CreateRequest(dvEntity, dvProperties, HashAlgorithmId::SHA1, dvRequest.Out()), Status::Ok);
    // The hash argument does not choose the signature: SHA-1 is passed here, yet the root signs
    // with SHA-256 as its own certificate says. The next issue is the mirror image, SHA-256 passed
    // and SHA-1 used.
    ASSERT_EQ(authority->IssueCertificate(cvcaEntity, cvca, dvRequest, dvProperties, HashAlgorithmId::SHA1, dv.Out()),
              Status::Ok);
    ASSERT_EQ(authority->CreateRequest(systemEntity, systemProperties, HashAlgorithmId::SHA256, systemRequest.Out()),
              Status::Ok);
    ASSERT_EQ(authority->IssueCertificate(dvEntity, dv, systemRequest, systemProperties, HashAlgorithmId::SHA256,
                                          system.Out()),
              Status::Ok);

    EXPECT_TRUE(TestPKI::CVVerifiesUnder(Encoded(dv), cvcaKey.get(), ECDSAWithSHA256));
    EXPECT_FALSE(TestPKI::CVVerifiesUnder(Encoded(dv), cvcaKey.get(), ECDSAWithSHA1));
    EXPECT_TRUE(TestPKI::CVVerifiesUnder(Encoded(system), dvKey.get(), ECDSAWithSHA1));
    // The OID in the public key is the scheme that the holder will sign in, apart from the one
    // that signed the certificate.
    const auto schemeOf = [](ICVCertificate* certificate) {
        char oid[257] = {};
        Require(certificate->GetPublicKey(nullptr, oid, nullptr, nullptr));
        return std::string(oid);
    };
    EXPECT_EQ(schemeOf(dv), ECDSAWithSHA1.oid);
    EXPECT_EQ(schemeOf(system), ECDSAWithSHA256.oid);

    auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    ASSERT_EQ(store->AddCertificateInMemory(cvca), Status::Ok);
    ASSERT_EQ(store->AddCertificateInMemory(dv), Status::Ok);
    // The first moment of the certificate's validity already counts as valid.
    const HostTime issued = At(2026, 3, 1);
    uint32_t status = 99;
    ASSERT_EQ(store->CheckCertificate(system, &issued, &status), Status::Ok);
    EXPECT_EQ(status, 0u);
}

TEST(CVCertificateAuthority, SignsAnAuthenticatedRequestInTheSchemeOfItsSignersCertificate)
{
    // BSI TR-03110-3, C.2: the outer signature is made with the key of the certificate that the outer reference names,
    // and so in that certificate's scheme, whatever the scheme that the new key asks for. Here a document verifier
    // whose key is for ECDSA with SHA-1 vouches for its new key's request for ECDSA with SHA-256.
    using TestPKI::ECDSAWithSHA1;
    using TestPKI::ECDSAWithSHA256;
    const auto cvcaKey = TestPKI::NewCVKey(), dvKey = TestPKI::NewCVKey();
    // The root exists here only as a key and a reference, since nothing in this test verifies the
    // document verifier's certificate itself. With the domain parameters included, the
    // certificate's key can be used outside a chain.
    const ByteVector dvCertificate = TestPKI::MakeCVCertificate({.authority = "ZZOUTCA00001",
                                                                 .holder = "ZZOUTDV00001",
                                                                 .chat = TestPKI::CVRole::DomesticDV | 3,
                                                                 .key = dvKey.get(),
                                                                 .scheme = ECDSAWithSHA1,
                                                                 .withDomain = true,
                                                                 .signer = cvcaKey.get()});
    const auto dv = Decoded<ICVCertificate>(EntityType::CVCertificate, dvCertificate);
    const auto dvEntity = Loaded(dvKey.get());
    auto authority = Create<ICVCertificateAuthority>(EntityType::CVCertificateAuthority);
    Handle<ICVCertificateRequest> request;
    ASSERT_EQ(authority->CreateRequest(NewKey(KeyParametersId::Brainpool256),
                                       Properties("OUTDV", CVCRoleId::DomesticDV, At(2026, 6, 1), At(2027, 6, 1)),
                                       HashAlgorithmId::SHA256, request.Out()),
              Status::Ok);

    Handle<ICVCertificateSignedRequest> made;
    ASSERT_EQ(authority->CreateAuthenticatedRequest(dvEntity, dv, request, made.Out()), Status::Ok);
    EXPECT_TRUE(TestPKI::CVAuthenticationVerifiesUnder(Encoded(made), dvKey.get(), ECDSAWithSHA1));
    EXPECT_FALSE(TestPKI::CVAuthenticationVerifiesUnder(Encoded(made), dvKey.get(), ECDSAWithSHA256));
    EXPECT_EQ(made->Verify(dv), Status::Ok);

    // One that OpenSSL signs verifies in the signer's scheme only.
    const auto signedIn = [&](const TestPKI::CVScheme& scheme) {
        return Decoded<ICVCertificateSignedRequest>(
            EntityType::CVCertificateSignedRequest,
            TestPKI::MakeCVAuthenticatedRequest(Encoded(request), "ZZOUTDV00001", dvKey.get(), scheme));
    };
    EXPECT_EQ(signedIn(ECDSAWithSHA1)->Verify(dv), Status::Ok);
    EXPECT_EQ(signedIn(ECDSAWithSHA256)->Verify(dv), Status::WrongSignature);
}

TEST(CVCertificateAuthority, SignsOnlyWithTheKeyOfTheSignersCertificate)
{
    // What another key signs verifies under no certificate of the signer's reference: nothing is made.
    auto authority = Create<ICVCertificateAuthority>(EntityType::CVCertificateAuthority);
    // The second key is a proper one, the key of the new root and of the request. It is refused
    // below only because the certificate passed with it holds another public key.
    const auto key = NewKey(KeyParametersId::Brainpool256), other = NewKey(KeyParametersId::Brainpool256);
    auto dvProperties = Properties("KEYDV", CVCRoleId::DomesticDV, At(2026, 1, 1), At(2029, 1, 1));
    Handle<ICVCertificate> cvca, newRoot, made;
    Handle<ICVCertificateRequest> request;
    ASSERT_EQ(authority->CreateSelfSignedCertificate(
                  key, Properties("KEYCA", CVCRoleId::CVCA, At(2026, 1, 1), At(2029, 1, 1)), HashAlgorithmId::SHA256,
                  cvca.Out()),
              Status::Ok);
    ASSERT_EQ(authority->CreateSelfSignedCertificate(
                  other, Properties("KEYNC", CVCRoleId::CVCA, At(2026, 1, 1), At(2029, 1, 1)), HashAlgorithmId::SHA256,
                  newRoot.Out()),
              Status::Ok);
    ASSERT_EQ(authority->CreateRequest(other, dvProperties, HashAlgorithmId::SHA256, request.Out()), Status::Ok);
    Handle<ICVCertificateSignedRequest> authenticated;

    EXPECT_EQ(authority->IssueCertificate(other, cvca, request, dvProperties, HashAlgorithmId::SHA256, made.Out()),
              Status::TransformationFailed);
    EXPECT_EQ(authority->SignCertificate(other, cvca, newRoot, made.Out()), Status::TransformationFailed);
    EXPECT_EQ(authority->CreateAuthenticatedRequest(other, cvca, request, authenticated.Out()),
              Status::TransformationFailed);

    // With the certificate's own key, each is made and verifies under it.
    ASSERT_EQ(authority->IssueCertificate(key, cvca, request, dvProperties, HashAlgorithmId::SHA256, made.Out()),
              Status::Ok);
    EXPECT_EQ(made->Verify(cvca), Status::Ok);
    ASSERT_EQ(authority->SignCertificate(key, cvca, newRoot, made.Out()), Status::Ok);
    EXPECT_EQ(made->Verify(cvca), Status::Ok);
    ASSERT_EQ(authority->CreateAuthenticatedRequest(key, cvca, request, authenticated.Out()), Status::Ok);
    EXPECT_EQ(authenticated->Verify(cvca), Status::Ok);
}

TEST(CVCertificateAuthority, RefusesDatesThatACVDateCannotHold)
{
    // A CV date holds two digits of the year, 2000 to 2099 (BSI TR-03110-3): 1999-12-31 would be written as
    // 2099-12-31, 2100-01-02 as 2000-01-02. The seconds of 2150 do not fit the 32 bits either.
    auto authority = Create<ICVCertificateAuthority>(EntityType::CVCertificateAuthority);
    auto cvcaKey = NewKey(KeyParametersId::Brainpool256), dvKey = NewKey(KeyParametersId::Brainpool256);
    Handle<ICVCertificate> cvca;
    ASSERT_EQ(authority->CreateSelfSignedCertificate(
                  cvcaKey, Properties("DATCA", CVCRoleId::CVCA, At(2026, 1, 1), At(2029, 1, 1)),
                  HashAlgorithmId::SHA256, cvca.Out()),
              Status::Ok);
    Handle<ICVCertificateRequest> request;
    // One request serves all rows, for the dates of the issued certificate come from the
    // properties passed with it, not from the request.
    ASSERT_EQ(authority->CreateRequest(dvKey,
                                       Properties("DATDV", CVCRoleId::DomesticDV, At(2026, 1, 1), At(2027, 1, 1)),
                                       HashAlgorithmId::SHA256, request.Out()),
              Status::Ok);
    // Each refused row has one date outside 2000 to 2099 and the other inside; the last row takes
    // the first and the last day that fit.
    const struct {
        HostTime effective, expiration;
        bool taken;
    } rows[] = {
        {At(2026, 1, 1), At(1999, 12, 31), false}, {At(2026, 1, 1), At(2100, 1, 2), false},
        {At(2026, 1, 1), At(2150, 6, 1), false},   {At(1990, 1, 1), At(2030, 1, 1), false},
        {At(2000, 1, 1), At(2099, 12, 31), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(ToText(row.effective) + " to " + ToText(row.expiration));
        Handle<ICVCertificate> self, issued;
        const StatusCode expected = row.taken ? Status::Ok : Status::WrongParameter;
        // The properties entity takes these dates without complaint, as the helper requires; the
        // authority is what refuses them.
        EXPECT_EQ(authority->CreateSelfSignedCertificate(
                      cvcaKey, Properties("DATCA", CVCRoleId::CVCA, row.effective, row.expiration),
                      HashAlgorithmId::SHA256, self.Out()),
                  expected);
        EXPECT_EQ(authority->IssueCertificate(cvcaKey, cvca, request,
                                              Properties("DATDV", CVCRoleId::DomesticDV, row.effective, row.expiration),
                                              HashAlgorithmId::SHA256, issued.Out()),
                  expected);
        if (!row.taken) continue;
        // The casts give both handles one pointer type, as the list needs. Reading the dates back
        // shows that the bounds survive the two-digit year: 2099 does not come back as 1999.
        for (ICVCertificate* made : {static_cast<ICVCertificate*>(self), static_cast<ICVCertificate*>(issued)}) {
            HostTime effective{}, expiration{};
            ASSERT_EQ(made->GetDates(&effective, &expiration), Status::Ok);
            EXPECT_EQ(ToText(effective), ToText(row.effective));
            EXPECT_EQ(ToText(expiration), ToText(row.expiration));
        }
    }
}
