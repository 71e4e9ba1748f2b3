#include "Support/OpenSSL.h"
#include "TestDrives.h"

#include <string>

namespace {

const std::string Password = "pfx password";

Handle<ICPPrivateKey> KeyAndTheirCopy(OpenSSL::Ptr<EVP_PKEY>& theirs, uint32_t id = KeyParametersId::Brainpool256)
{
    Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    Blob container;
    Require(key->Generate(id, "", container.Out()));
    Require(key->Load(container, ""));
    const auto info = OpenSSL::Decode(d2i_PKCS8_PRIV_KEY_INFO, container.Bytes());
    theirs.reset(EVP_PKCS82PKEY(info.get()));
    return key;
}

/// A self-signed certificate of the key.
ByteVector CertificateOf(EVP_PKEY* key)
{
    const auto certificate = OpenSSL::Own(X509_new());
    OpenSSL::Check(X509_set_version(certificate.get(), X509_VERSION_3));
    OpenSSL::Check(ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1));
    X509_NAME* subject = X509_get_subject_name(certificate.get());
    OpenSSL::Check(X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                                              reinterpret_cast<const uint8_t*>("Inspection system"), -1, -1, 0));
    OpenSSL::Check(X509_set_issuer_name(certificate.get(), subject));
    OpenSSL::Check(X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0) != nullptr);
    OpenSSL::Check(X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 86400) != nullptr);
    OpenSSL::Check(X509_set_pubkey(certificate.get(), key));
    OpenSSL::Check(X509_sign(certificate.get(), key, EVP_sha256()));
    return OpenSSL::Encode(i2d_X509, certificate.get());
}

ByteVector RequestOf(EVP_PKEY* key)
{
    const auto request = OpenSSL::Own(X509_REQ_new());
    X509_NAME* subject = X509_REQ_get_subject_name(request.get());
    OpenSSL::Check(X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                                              reinterpret_cast<const uint8_t*>("Inspection system"), -1, -1, 0));
    OpenSSL::Check(X509_REQ_set_pubkey(request.get(), key));
    OpenSSL::Check(X509_REQ_sign(request.get(), key, EVP_sha256()));
    return OpenSSL::Encode(i2d_X509_REQ, request.get());
}

} // namespace

TEST(KeyMatching, TellsWhetherACertificateOrRequestIsOfTheKey)
{
    OpenSSL::Ptr<EVP_PKEY> theirs;
    OpenSSL::Ptr<EVP_PKEY> others;
    const Handle<ICPPrivateKey> key = KeyAndTheirCopy(theirs);
    const Handle<ICPPrivateKey> other = KeyAndTheirCopy(others, KeyParametersId::RSA1024);

    const auto certificate = Decoded<ICPCertificate>(EntityType::CPCertificate, CertificateOf(theirs.get()));
    const auto request = Decoded<ICPCertificateRequest>(EntityType::CPCertificateRequest, RequestOf(theirs.get()));
    EXPECT_EQ(key->MatchCertificate(certificate), Status::Ok);
    EXPECT_EQ(key->MatchCertificateRequest(request), Status::Ok);
    EXPECT_EQ(other->MatchCertificate(certificate), Status::KeyMismatch);
    EXPECT_EQ(other->MatchCertificateRequest(request), Status::KeyMismatch);

    const auto otherCertificate = Decoded<ICPCertificate>(EntityType::CPCertificate, CertificateOf(others.get()));
    EXPECT_EQ(key->MatchCertificate(otherCertificate), Status::KeyMismatch);
    EXPECT_EQ(other->MatchCertificate(otherCertificate), Status::Ok);

    EXPECT_EQ(key->MatchCertificate(Create<ICPCertificate>(EntityType::CPCertificate)), Status::WrongState);
    EXPECT_EQ(key->MatchCertificateRequest(Create<ICPCertificateRequest>(EntityType::CPCertificateRequest)),
              Status::WrongState);
    EXPECT_EQ(key->MatchCertificate(nullptr), Status::WrongParameter);
    EXPECT_EQ(key->MatchCertificateRequest(nullptr), Status::WrongParameter);
    const Handle<ICPPrivateKey> empty = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    EXPECT_EQ(empty->MatchCertificate(certificate), Status::WrongState);
}

TEST(KeyMatching, ExportsTheKeyWithTheCertificatesOfAListAsPKCS12)
{
    OpenSSL::Ptr<EVP_PKEY> theirs;
    const Handle<ICPPrivateKey> key = KeyAndTheirCopy(theirs);
    const ByteVector certificate = CertificateOf(theirs.get());
    const auto list = Create<ICPCertificatesList>(EntityType::CPCertificatesList);

    Blob pfx;
    ASSERT_EQ(key->ExportPKCS12(list, Password.c_str(), pfx.Out()), Status::Ok); // Without certificates.
    ASSERT_EQ(list->AddEncoded(In(certificate)), Status::Ok);
    ASSERT_EQ(key->ExportPKCS12(list, Password.c_str(), pfx.Out()), Status::Ok);

    const auto p12 = OpenSSL::Decode(d2i_PKCS12, pfx.Bytes());
    ASSERT_TRUE(p12);
    EVP_PKEY* parsedKey = nullptr;
    X509* parsedCertificate = nullptr;
    ASSERT_EQ(PKCS12_parse(p12.get(), Password.c_str(), &parsedKey, &parsedCertificate, nullptr), 1);
    const OpenSSL::Ptr<EVP_PKEY> ownedKey(parsedKey);
    const OpenSSL::Ptr<X509> ownedCertificate(parsedCertificate);
    EXPECT_EQ(EVP_PKEY_eq(parsedKey, theirs.get()), 1);
    EXPECT_EQ(ToHex(OpenSSL::Encode(i2d_X509, parsedCertificate)), ToHex(certificate));

    EXPECT_EQ(key->ExportPKCS12(nullptr, Password.c_str(), pfx.Out()), Status::WrongParameter);
    EXPECT_EQ(key->ExportPKCS12(list, nullptr, pfx.Out()), Status::WrongParameter);
    EXPECT_EQ(key->ExportPKCS12(list, Password.c_str(), nullptr), Status::WrongParameter);
    EXPECT_EQ(Create<ICPPrivateKey>(EntityType::CPPrivateKey)->ExportPKCS12(list, "", pfx.Out()), Status::WrongState);
}
