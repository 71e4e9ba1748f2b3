/*
 * Issues certificates, requests and CRLs through the library's certificate authority and compares
 * the results with what OpenSSL reads from the same DER. Helpers build keys and properties, PKI
 * turns them into a root and a signer under it, and the tests pass those to OpenSSLVerdict and
 * StoreVerdict, which judge a certificate for the same day. A root has to exist before anything
 * can be issued under it, and a certificate before a CRL can revoke it. Validity, update and
 * checking times are fixed dates, so results do not depend on the clock.
 */
#include "Documents/X509Fixtures.h"
#include "Support/DerBuilder.h"
#include "Support/Host.h"
#include "Support/OpenSSL.h"

#include <gmock/gmock.h>
#include <openssl/x509v3.h>

namespace {

// Default period that Properties sets. It contains the day of checking, so an expired or not yet
// valid certificate is not what decides a verdict.
constexpr HostTime From = At(2026, 1, 1);
constexpr HostTime Until = At(2031, 1, 1);
/// When OpenSSL checks what was issued: inside every period of validity and update.
constexpr int64_t CheckedAt = 1781049600; // 2026-06-10

// A root needs both bits: OpenSSL wants certificate signing in the issuer of a certificate and CRL
// signing in the issuer of a CRL.
constexpr uint32_t AuthorityUsage = KeyUsageBit::CertificateSigning | KeyUsageBit::CRLSigning;

// Generates a key into a container and loads that container back into the same entity, so the
// tests sign with a key that has been through its stored form. The two calls must stay in this
// order.
Handle<ICPPrivateKey> NewKey(uint32_t parameters)
{
    auto key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    Blob container;
    Require(key->Generate(parameters, "", container.Out()));
    Require(key->Load(container, ""));
    return key;
}

// Each call gives a new entity. That matters because self-signing changes the properties it is
// given into an issuer's, which would leak into later steps if they were shared. Location and
// organization are the same for everybody, so the common name is what tells a root's subject from
// a signer's.
Handle<ICPCertificateProperties> Properties(const char* commonName, int32_t serial, int32_t type, uint32_t keyUsage)
{
    auto properties = Create<ICPCertificateProperties>(EntityType::CPCertificateProperties);
    Require(properties->SetCommonName(commonName));
    Require(properties->SetLocation("UA", "Kyiv", "Kyiv"));
    Require(properties->SetOrganization("State Migration Service", "Document PKI"));
    Require(properties->SetSerialNumber(serial));
    Require(properties->SetValidity(&From, &Until));
    Require(properties->SetKeyUsage(keyUsage));
    Require(properties->SetCertificateType(static_cast<uint32_t>(type)));
    return properties;
}

// The update period, 1 June to 1 July 2026, contains the day of checking, and the revocation of 20
// May lies before it, so a listed certificate already counts as revoked. Without a certificate the
// list stays empty. The setter takes a number of 0; it is IssueCRL that refuses it.
Handle<ICPCRLProperties> CRLProperties(int32_t number, ICPCertificate* revoked = nullptr)
{
    auto properties = Create<ICPCRLProperties>(EntityType::CPCRLProperties);
    Require(properties->SetCRLNumber(number));
    const HostTime thisUpdate = At(2026, 6, 1), nextUpdate = At(2026, 7, 1), revokedAt = At(2026, 5, 20);
    Require(properties->SetUpdateTimes(&thisUpdate, &nextUpdate));
    if (revoked) Require(properties->AddRevokedCertificate(revoked, &revokedAt, RevocationReasonId::KeyCompromise));
    return properties;
}

// Serves certificates, requests and CRLs alike. The type is deduced from a raw pointer, and
// deduction does not look through a Handle's conversion, which is why callers holding a Handle
// cast it first.
template <class Entity>
ByteVector DEROf(Entity* entity)
{
    Blob der;
    Require(entity->Encode(der.Out()));
    return der.Bytes();
}

// The result is a separate OpenSSL object decoded from the DER and owned by the caller. Where it
// is used as a temporary, pointers taken from it with a get0 function are valid only until the end
// of that full expression.
OpenSSL::Ptr<X509> ForOpenSSL(ICPCertificate* certificate)
{
    return OpenSSL::Own(OpenSSL::Decode(d2i_X509, DEROf(certificate)).release());
}

/// ICAO Doc 9303-12 has certificates carry a curve's parameters in full, which OpenSSL notes as an error.
int AcceptExplicitCurves(int ok, X509_STORE_CTX* context)
{
    // A nonzero return tells OpenSSL to go on with the verification. Any other error keeps the 0
    // that came in and ends it.
    return ok || X509_STORE_CTX_get_error(context) == X509_V_ERR_EC_KEY_EXPLICIT_PARAMS;
}

/// OpenSSL's verdict on a certificate under the trusted root: X509_V_OK or its error.
int OpenSSLVerdict(ICPCertificate* root, ICPCertificate* leaf, ICPCRL* crl = nullptr)
{
    const auto store = OpenSSL::Own(X509_STORE_new());
    const auto trusted = ForOpenSSL(root);
    // The store takes a reference of its own, so trusted is still released here as usual.
    OpenSSL::Check(X509_STORE_add_cert(store.get(), trusted.get()));
    // The callback and the flags have to be on the store before X509_STORE_CTX_init, which copies
    // them into the context.
    X509_STORE_set_verify_cb(store.get(), AcceptExplicitCurves);
    OpenSSL::Ptr<X509_CRL> list;
    if (crl) {
        list = OpenSSL::Own(OpenSSL::Decode(d2i_X509_CRL, DEROf(crl)).release());
        OpenSSL::Check(X509_STORE_add_crl(store.get(), list.get()));
        // OpenSSL ignores CRLs unless this flag is set, and with the flag it fails a certificate
        // for which it finds none. It is therefore set only along with a list. This flag checks
        // the leaf alone, not the whole chain.
        X509_STORE_set_flags(store.get(), X509_V_FLAG_CRL_CHECK);
    }
    const auto checked = ForOpenSSL(leaf);
    const auto context = OpenSSL::Own(X509_STORE_CTX_new());
    // No intermediate certificates are passed, so the leaf has to be issued directly by the root
    // or be the root itself.
    OpenSSL::Check(X509_STORE_CTX_init(context.get(), store.get(), checked.get(), nullptr));
    X509_STORE_CTX_set_time(context.get(), 0, static_cast<time_t>(CheckedAt));
    const int verified = X509_verify_cert(context.get());
    const int error = X509_STORE_CTX_get_error(context.get());
    // An error the callback let pass stays recorded in the context although the verification
    // succeeded. The return value therefore decides first, and the recorded error counts only
    // after a failure.
    return verified == 1 ? X509_V_OK : error;
}

/// Whether OpenSSL reads a certificate as a CA's (RFC 5280, 4.2.1.9).
uint32_t KeyUsageOf(ICPCertificate* certificate)
{
    // The bits are read from the decoded DER, so they show what was written into the certificate
    // and not what the properties hold.
    return Fixture::KeyUsageOf(ForOpenSSL(certificate).get());
}

/// The library's own verdict on a certificate under the root, with the CRL if one is given.
uint32_t StoreVerdict(ICPCertificate* root, ICPCertificate* certificate, ICPCRL* crl = nullptr)
{
    auto store = Create<ICPCertificatesStore>(EntityType::CPCertificateStore);
    Require(store->AddCertificateInMemory(root));
    if (crl) Require(store->AddCRLInMemory(crl));
    // The same day as CheckedAt, so that both verdicts can be compared.
    const HostTime at = At(2026, 6, 10);
    uint32_t status = 0xFF;
    Require(store->CheckCertificate(certificate, &at, &status, nullptr));
    return status;
}

/// The properties again, with a country of three letters, which only their encoding can carry.
Handle<ICPCertificateProperties> WithThreeLetterCountry(ICPCertificateProperties* properties)
{
    // Works on the encoding: each element of the outer sequence is encoded again, the country is
    // exchanged, and the sequence is wrapped anew so that its length fits. The entity passed in
    // stays as it was.
    const ByteVector der = Encoded(properties);
    const auto elements = Fixture::ElementsOf(der);
    ByteVector contents;
    bool replaced = false;
    for (int i = 0; i < sk_ASN1_TYPE_num(elements.get()); ++i) {
        ASN1_TYPE* element = sk_ASN1_TYPE_value(elements.get(), i);
        ByteVector encoding = OpenSSL::Encode(i2d_ASN1_TYPE, element);
        // Looks for a tag, a length of 2 and the letters UA. The size is tested first, which keeps
        // the three indexes in range, and only the first match is replaced.
        if (!replaced && encoding.size() == 4 && encoding[1] == 2 && encoding[2] == 'U' && encoding[3] == 'A') {
            // Keeps the tag and lets Tlv write the new length: after the tag, 02 55 41 becomes 03
            // 55 41 58.
            encoding = Tlv(encoding[0], ToBytes("UAX"));
            replaced = true;
        }
        contents.insert(contents.end(), encoding.begin(), encoding.end());
    }
    // Without this, a change in the encoding would hand back unchanged properties, and the test
    // would blame the issuing step.
    if (!replaced) throw std::runtime_error("no country in the properties");
    return Decoded<ICPCertificateProperties>(EntityType::CPCertificateProperties, Tlv(0x30, contents));
}

bool IsCAForOpenSSL(ICPCertificate* certificate)
{
    // Any nonzero answer counts as a CA. OpenSSL gives 1 for basic constraints that say so, but
    // also 4 for a certificate that may sign certificates and has no basic constraints. With
    // AuthorityUsage, a false here thus means that the constraints are present and deny it.
    return X509_check_ca(ForOpenSSL(certificate).get()) != 0;
}

// A request made and signed by OpenSSL with a key of its own, so the library has to read one it
// did not write. The wish for a CA is a basic constraints extension; without it the list of
// extensions stays empty.
ByteVector OpenSSLRequest(bool askForCA)
{
    const auto key = Fixture::NewECKey();
    std::vector<Fixture::Extension> extensions;
    if (askForCA) extensions.push_back({NID_basic_constraints, "critical,CA:TRUE"});
    return Fixture::DER(Fixture::MakeRequest({{"CN", "Applicant"}, {"C", "UA"}}, extensions, key.get()).get());
}

/// A root, as a country signing CA is, and a document signer under it, issued by the library.
struct PKI {
    // The steps build on each other: the root signs itself, the signer's key signs a request, and
    // the root's key then signs the certificate for that request. Keys and hash are of the same
    // strength for both parties.
    explicit PKI(uint32_t keyParameters, uint32_t hash)
        : rootKey(NewKey(keyParameters)), signerKey(NewKey(keyParameters))
    {
        // The type is an end owner's on purpose. Self-signing makes the certificate an issuer's
        // whatever the properties say, and the signer could not be issued otherwise.
        auto rootProperties = Properties("Root CA", 1, CertificateTypeId::EndOwner, AuthorityUsage);
        Require(authority->CreateSelfSignedCertificate(rootKey, rootProperties, hash, root.Out()));
        auto signerProperties =
            Properties("Document Signer", 3, CertificateTypeId::EndOwner, KeyUsageBit::DigitalSignature);
        Require(authority->CreateRequest(signerKey, signerProperties, hash, signerRequest.Out()));
        Require(authority->IssueCertificate(rootKey, root, signerRequest, signerProperties, hash, signer.Out()));
    }

    // The issuer's key and certificate go into each call, so one authority can act for the root
    // and, in the tests of refusal, for the signer.
    Handle<ICPCertificateAuthority> authority = Create<ICPCertificateAuthority>(EntityType::CPCertificateAuthority);
    Handle<ICPPrivateKey> rootKey, signerKey;
    Handle<ICPCertificate> root, signer;
    Handle<ICPCertificateRequest> signerRequest;
};

} // namespace

// Runs the whole path for three kinds of key, each with another hash. Both the library and OpenSSL
// judge the results, so an encoding that only the library understands would show.
TEST(CertificateAuthority, IssuesChainsRequestsAndCRLsThatOpenSSLVerifies)
{
    const struct {
        const char* name;
        uint32_t key;
        uint32_t hash;
    } rows[] = {
        {"Brainpool P-256, SHA-256", KeyParametersId::Brainpool256, HashAlgorithmId::SHA256},
        {"Brainpool P-384, SHA-384", KeyParametersId::Brainpool384, HashAlgorithmId::SHA384},
        {"RSA-2048, SHA-512", KeyParametersId::RSA2048, HashAlgorithmId::SHA512},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PKI pki(row.key, row.hash);

        EXPECT_TRUE(IsCAForOpenSSL(pki.root));
        EXPECT_FALSE(IsCAForOpenSSL(pki.signer));
        EXPECT_EQ(OpenSSLVerdict(pki.root, pki.root), X509_V_OK);
        EXPECT_EQ(OpenSSLVerdict(pki.root, pki.signer), X509_V_OK);
        EXPECT_EQ(KeyUsageOf(pki.signer), KeyUsageBit::DigitalSignature);

        const auto read = OpenSSL::Own(
            OpenSSL::Decode(d2i_X509_REQ, DEROf(static_cast<ICPCertificateRequest*>(pki.signerRequest))).release());
        // The request is checked with the key it carries, which shows that the applicant holds the
        // private half. The call returns a reference that has to be released, hence Own.
        const auto requestKey = OpenSSL::Own(X509_REQ_get_pubkey(read.get()));
        EXPECT_EQ(X509_REQ_verify(read.get(), requestKey.get()), 1);

        Handle<ICPCRL> empty, revoking;
        // The first list is empty and the second names the signer. Comparing them shows that the
        // revocation entry makes the difference and not the mere presence of a CRL.
        ASSERT_EQ(pki.authority->IssueCRL(pki.rootKey, pki.root, CRLProperties(1), row.hash, empty.Out()), Status::Ok);
        ASSERT_EQ(
            pki.authority->IssueCRL(pki.rootKey, pki.root, CRLProperties(2, pki.signer), row.hash, revoking.Out()),
            Status::Ok);
        EXPECT_EQ(OpenSSLVerdict(pki.root, pki.signer, empty), X509_V_OK);
        EXPECT_EQ(OpenSSLVerdict(pki.root, pki.signer, revoking), X509_V_ERR_CERT_REVOKED);
        EXPECT_EQ(StoreVerdict(pki.root, pki.signer, empty), X509StoreStatusId::Verified);
        EXPECT_EQ(StoreVerdict(pki.root, pki.signer, revoking), X509StoreStatusId::Revoked);
        const auto crl = OpenSSL::Own(OpenSSL::Decode(d2i_X509_CRL, DEROf(static_cast<ICPCRL*>(revoking))).release());
        // X509_get_pubkey returns a reference of its own, so the key outlives the temporary
        // certificate it comes from.
        const auto issuerKey = OpenSSL::Own(X509_get_pubkey(ForOpenSSL(pki.root).get()));
        EXPECT_EQ(X509_CRL_verify(crl.get(), issuerKey.get()), 1);
        // OpenSSL allocates the decoded extension for the caller and gives null if the CRL has
        // none, so it is owned here and tested before use.
        const std::unique_ptr<ASN1_INTEGER, decltype(&ASN1_INTEGER_free)> number(
            static_cast<ASN1_INTEGER*>(X509_CRL_get_ext_d2i(crl.get(), NID_crl_number, nullptr, nullptr)),
            ASN1_INTEGER_free);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(ASN1_INTEGER_get(number.get()), 2);
    }
}

TEST(CertificateAuthority, TakesNoValidityThatBeginsBefore1970)
{
    // UTCTime reaches back to 1950 (RFC 5280, 4.1.2.5.1); the library's times of validity begin with 1970, give or
    // take the last hours of 1969. What is refused leaves the period that was set before.
    auto properties = Properties("Early", 2, CertificateTypeId::EndOwner, KeyUsageBit::DigitalSignature);
    // The first time is twelve hours and one second before 1970, the latest of the four that must
    // be refused.
    for (const HostTime& from : {At(1969, 12, 31, 11, 59, 59), At(1969, 1, 1), At(1960, 6, 15), At(1950, 1, 1)}) {
        SCOPED_TRACE(from.year);
        EXPECT_EQ(properties->SetValidity(&from, &Until), Status::WrongParameter);
    }
    const auto key = NewKey(KeyParametersId::Brainpool256);
    auto authority = Create<ICPCertificateAuthority>(EntityType::CPCertificateAuthority);
    Handle<ICPCertificate> certificate;
    ASSERT_EQ(authority->CreateSelfSignedCertificate(key, properties, HashAlgorithmId::SHA256, certificate.Out()),
              Status::Ok);
    // 2026-01-01, as the properties were made.
    EXPECT_EQ(ASN1_TIME_cmp_time_t(X509_get0_notBefore(ForOpenSSL(certificate).get()), 1767225600), 0);
}

TEST(CertificateAuthority, GrantsACAOnlyWhereTheRequestAndThePropertiesBothAskForOne)
{
    const auto authorityKey = NewKey(KeyParametersId::Brainpool256);
    auto authority = Create<ICPCertificateAuthority>(EntityType::CPCertificateAuthority);
    Handle<ICPCertificate> root;
    Require(authority->CreateSelfSignedCertificate(authorityKey,
                                                   Properties("Root CA", 1, CertificateTypeId::Issuer, AuthorityUsage),
                                                   HashAlgorithmId::SHA256, root.Out()));

    // A CA request under end owner's properties is an error, not a silent downgrade. The other way
    // round, the request limits the properties: the certificate is issued, but as an end owner's.
    const struct {
        const char* name;
        bool requestAsksForCA;
        int32_t propertiesType;
        StatusCode status;
    } cases[] = {
        {"CA request, end owner's properties", true, CertificateTypeId::EndOwner, Status::TransformationFailed},
        {"CA request, issuer's properties", true, CertificateTypeId::Issuer, Status::Ok},
        {"end owner's request, issuer's properties", false, CertificateTypeId::Issuer, Status::Ok},
        {"end owner's request, end owner's properties", false, CertificateTypeId::EndOwner, Status::Ok},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const auto request =
            Decoded<ICPCertificateRequest>(EntityType::CPCertificateRequest, OpenSSLRequest(example.requestAsksForCA));
        Handle<ICPCertificate> issued;
        // The key usage allows signing in all rows, so OpenSSL's answer about a CA turns on the
        // basic constraints alone.
        ASSERT_EQ(authority->IssueCertificate(authorityKey, root, request,
                                              Properties("Subject", 9, example.propertiesType, AuthorityUsage),
                                              HashAlgorithmId::SHA256, issued.Out()),
                  example.status);
        EXPECT_EQ(static_cast<ICPCertificate*>(issued) != nullptr, example.status == Status::Ok);
        // There is no certificate to look at after a refusal, and the calls below would go through
        // a null pointer.
        if (example.status != Status::Ok) continue;
        // Third row: the request does not ask, so false and true give false, and the type read
        // back must be an end owner's although the properties name an issuer.
        const bool granted = example.requestAsksForCA && example.propertiesType == CertificateTypeId::Issuer;
        EXPECT_EQ(IsCAForOpenSSL(issued), granted);
        int32_t type = 0;
        Require(issued->GetCertificateType(&type));
        EXPECT_EQ(type, granted ? CertificateTypeId::Issuer : CertificateTypeId::EndOwner);
        EXPECT_EQ(OpenSSLVerdict(root, issued), X509_V_OK);
    }
}

TEST(CertificateAuthority, RefusesMissingArgumentsEmptyEntitiesAndIncompletePropertiesBeforeAnyWork)
{
    PKI pki(KeyParametersId::Brainpool256, HashAlgorithmId::SHA256);
    ICPCertificateAuthority& authority = *pki.authority;
    // These three entities are created but never filled, which is a different case from a null
    // pointer. Both must be refused alike.
    auto emptyKey = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    auto emptyCertificate = Create<ICPCertificate>(EntityType::CPCertificate);
    auto emptyRequest = Create<ICPCertificateRequest>(EntityType::CPCertificateRequest);
    auto complete = Properties("Subject", 7, CertificateTypeId::EndOwner, KeyUsageBit::DigitalSignature);
    auto fresh = Create<ICPCertificateProperties>(EntityType::CPCertificateProperties);
    // Has everything else a root needs, so the missing organization is the one reason for its
    // refusal.
    auto withoutOrganization = Create<ICPCertificateProperties>(EntityType::CPCertificateProperties);
    Require(withoutOrganization->SetCommonName("Root CA"));
    Require(withoutOrganization->SetLocation("UA", "Kyiv", "Kyiv"));
    Require(withoutOrganization->SetSerialNumber(1));
    Require(withoutOrganization->SetValidity(&From, &Until));
    Require(withoutOrganization->SetKeyUsage(AuthorityUsage));
    auto crlProperties = CRLProperties(1);
    auto numberless = CRLProperties(0);

    Handle<ICPCertificate> certificate;
    Handle<ICPCertificateRequest> request;
    Handle<ICPCRL> crl;
    ICPPrivateKey* const key = pki.rootKey;
    ICPCertificate* const ca = pki.root;
    ICPCertificateRequest* const applicant = pki.signerRequest;
    const uint32_t sha256 = HashAlgorithmId::SHA256;
    // The calls run while the table is being built, in the order of its rows, and the loop below
    // only compares their results. The rows share three output handles, so the null checks after
    // the loop cover the refused calls together.
    const struct {
        const char* name;
        StatusCode status;
    } cases[] = {
        {"self-signed, hash id 0", authority.CreateSelfSignedCertificate(key, complete, 0, certificate.Out())},
        {"self-signed, hash id 6", authority.CreateSelfSignedCertificate(key, complete, 6, certificate.Out())},
        {"self-signed, no key", authority.CreateSelfSignedCertificate(nullptr, complete, sha256, certificate.Out())},
        {"self-signed, empty key",
         authority.CreateSelfSignedCertificate(emptyKey, complete, sha256, certificate.Out())},
        {"self-signed, no properties", authority.CreateSelfSignedCertificate(key, nullptr, sha256, certificate.Out())},
        {"self-signed, no out", authority.CreateSelfSignedCertificate(key, complete, sha256, nullptr)},
        {"self-signed, fresh properties", authority.CreateSelfSignedCertificate(key, fresh, sha256, certificate.Out())},
        {"self-signed, no organization",
         authority.CreateSelfSignedCertificate(key, withoutOrganization, sha256, certificate.Out())},
        {"request, hash id 0", authority.CreateRequest(key, complete, 0, request.Out())},
        {"request, hash id 6", authority.CreateRequest(key, complete, 6, request.Out())},
        {"request, empty key", authority.CreateRequest(emptyKey, complete, sha256, request.Out())},
        {"request, no properties", authority.CreateRequest(key, nullptr, sha256, request.Out())},
        {"request, no out", authority.CreateRequest(key, complete, sha256, nullptr)},
        {"issue, hash id 0", authority.IssueCertificate(key, ca, applicant, complete, 0, certificate.Out())},
        {"issue, hash id 6", authority.IssueCertificate(key, ca, applicant, complete, 6, certificate.Out())},
        {"issue, empty key", authority.IssueCertificate(emptyKey, ca, applicant, complete, sha256, certificate.Out())},
        {"issue, no CA", authority.IssueCertificate(key, nullptr, applicant, complete, sha256, certificate.Out())},
        {"issue, empty CA",
         authority.IssueCertificate(key, emptyCertificate, applicant, complete, sha256, certificate.Out())},
        {"issue, no request", authority.IssueCertificate(key, ca, nullptr, complete, sha256, certificate.Out())},
        {"issue, empty request",
         authority.IssueCertificate(key, ca, emptyRequest, complete, sha256, certificate.Out())},
        {"issue, no properties", authority.IssueCertificate(key, ca, applicant, nullptr, sha256, certificate.Out())},
        {"issue, properties without serial",
         authority.IssueCertificate(key, ca, applicant, fresh, sha256, certificate.Out())},
        {"issue, no out", authority.IssueCertificate(key, ca, applicant, complete, sha256, nullptr)},
        {"CRL, hash id 0", authority.IssueCRL(key, ca, crlProperties, 0, crl.Out())},
        {"CRL, hash id 6", authority.IssueCRL(key, ca, crlProperties, 6, crl.Out())},
        {"CRL, empty key", authority.IssueCRL(emptyKey, ca, crlProperties, sha256, crl.Out())},
        {"CRL, no CA", authority.IssueCRL(key, nullptr, crlProperties, sha256, crl.Out())},
        {"CRL, empty CA", authority.IssueCRL(key, emptyCertificate, crlProperties, sha256, crl.Out())},
        {"CRL, no properties", authority.IssueCRL(key, ca, nullptr, sha256, crl.Out())},
        {"CRL, number 0", authority.IssueCRL(key, ca, numberless, sha256, crl.Out())},
        {"CRL, no out", authority.IssueCRL(key, ca, crlProperties, sha256, nullptr)},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(example.status, Status::WrongParameter);
    }
    EXPECT_EQ(static_cast<ICPCertificate*>(certificate), nullptr);
    EXPECT_EQ(static_cast<ICPCertificateRequest*>(request), nullptr);
    EXPECT_EQ(static_cast<ICPCRL*>(crl), nullptr);

    // An end owner's certificate issues nothing.
    EXPECT_EQ(authority.IssueCertificate(pki.signerKey, pki.signer, applicant, complete, sha256, certificate.Out()),
              Status::TransformationFailed);
    EXPECT_EQ(authority.IssueCRL(pki.signerKey, pki.signer, crlProperties, sha256, crl.Out()),
              Status::TransformationFailed);
}

// Follows one set of properties through several calls, since self-signing leaves its mark on them.
// The order of the steps is part of the test.
TEST(CertificateAuthority, MakesTheSelfSignedCertificateAndItsPropertiesAnIssuers)
{
    const auto key = NewKey(KeyParametersId::Brainpool256);
    auto authority = Create<ICPCertificateAuthority>(EntityType::CPCertificateAuthority);
    auto properties = Properties("Root CA", 1, CertificateTypeId::EndOwner, AuthorityUsage);
    Handle<ICPCertificate> root;
    ASSERT_EQ(authority->CreateSelfSignedCertificate(key, properties, HashAlgorithmId::SHA256, root.Out()), Status::Ok);
    int32_t type = 0;
    Require(root->GetCertificateType(&type));
    EXPECT_EQ(type, CertificateTypeId::Issuer);

    // The record's own check refuses the country only when issuing.
    EXPECT_EQ(authority->CreateSelfSignedCertificate(key, WithThreeLetterCountry(properties), HashAlgorithmId::SHA256,
                                                     root.Out()),
              Status::TransformationFailed);
    // The handle held a certificate before the refused call and is empty after it, so the root has
    // to be made again for the steps below.
    EXPECT_EQ(static_cast<ICPCertificate*>(root), nullptr);
    ASSERT_EQ(authority->CreateSelfSignedCertificate(key, properties, HashAlgorithmId::SHA256, root.Out()), Status::Ok);

    // The properties now issue a CA under any CA request.
    const auto request = Decoded<ICPCertificateRequest>(EntityType::CPCertificateRequest, OpenSSLRequest(true));
    Handle<ICPCertificate> issued;
    // The properties began as an end owner's, and a CA request under those is refused. Success
    // here shows that self-signing changed them to an issuer's.
    ASSERT_EQ(authority->IssueCertificate(key, root, request, properties, HashAlgorithmId::SHA256, issued.Out()),
              Status::Ok);
    EXPECT_TRUE(IsCAForOpenSSL(issued));
    // Without names, the subject is the request's.
    auto nameless = Create<ICPCertificateProperties>(EntityType::CPCertificateProperties);
    // A serial number, a validity and a key usage are enough to issue under a CA, whereas a
    // self-signed certificate, which has no request to take names from, also needs them in the
    // properties.
    Require(nameless->SetSerialNumber(5));
    Require(nameless->SetValidity(&From, &Until));
    Require(nameless->SetKeyUsage(KeyUsageBit::DigitalSignature));
    ASSERT_EQ(authority->IssueCertificate(
                  key, root, Decoded<ICPCertificateRequest>(EntityType::CPCertificateRequest, OpenSSLRequest(false)),
                  nameless, HashAlgorithmId::SHA256, issued.Out()),
              Status::Ok);
    EXPECT_EQ(Fixture::AttributeOf(X509_get_subject_name(ForOpenSSL(issued).get()), NID_commonName), "Applicant");

    // Empty properties still give a request, with an empty subject.
    Handle<ICPCertificateRequest> bare;
    // The same fresh properties are refused for a self-signed certificate; a request needs neither
    // serial number nor validity.
    ASSERT_EQ(authority->CreateRequest(key, Create<ICPCertificateProperties>(EntityType::CPCertificateProperties),
                                       HashAlgorithmId::SHA256, bare.Out()),
              Status::Ok);
    const auto read =
        OpenSSL::Own(OpenSSL::Decode(d2i_X509_REQ, DEROf(static_cast<ICPCertificateRequest*>(bare))).release());
    EXPECT_EQ(X509_NAME_entry_count(X509_REQ_get_subject_name(read.get())), 0);
}

TEST(CertificateAuthority, WritesANegativeSerialAsItsUnsigned32BitPattern)
{
    PKI pki(KeyParametersId::Brainpool256, HashAlgorithmId::SHA256);
    // DER integers are signed, so a pattern with its top bit set needs a leading zero byte to stay
    // positive: -1 is FFFFFFFF and takes five bytes, 00FFFFFFFF. The largest int32_t, 7FFFFFFF,
    // has that bit clear and takes four.
    const struct {
        int32_t serial;
        const char* integer; // DER, as X.690 writes the unsigned 32-bit pattern.
    } rows[] = {
        {-1, "020500FFFFFFFF"},
        {std::numeric_limits<int32_t>::min(), "02050080000000"},
        {std::numeric_limits<int32_t>::max(), "02047FFFFFFF"},
    };
    // Encodes the number while the temporary certificate that owns it still exists.
    const auto serialOf = [](ICPCertificate* certificate) {
        return ToHex(OpenSSL::Encode(i2d_ASN1_INTEGER, X509_get0_serialNumber(ForOpenSSL(certificate).get())));
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.serial);
        Handle<ICPCertificate> root, issued;
        ASSERT_EQ(pki.authority->CreateSelfSignedCertificate(
                      pki.rootKey, Properties("Root CA", row.serial, CertificateTypeId::Issuer, AuthorityUsage),
                      HashAlgorithmId::SHA256, root.Out()),
                  Status::Ok);
        EXPECT_EQ(serialOf(root), row.integer);
        // Issued under the fixture's root and not the one made above, because the CRL and both
        // verdicts below rely on pki.root.
        ASSERT_EQ(pki.authority->IssueCertificate(pki.rootKey, pki.root, pki.signerRequest,
                                                  Properties("Document Signer", row.serial, CertificateTypeId::EndOwner,
                                                             KeyUsageBit::DigitalSignature),
                                                  HashAlgorithmId::SHA256, issued.Out()),
                  Status::Ok);
        EXPECT_EQ(serialOf(issued), row.integer);

        // A CRL names the certificate by the same number.
        Handle<ICPCRL> crl;
        ASSERT_EQ(pki.authority->IssueCRL(pki.rootKey, pki.root, CRLProperties(1, issued), HashAlgorithmId::SHA256,
                                          crl.Out()),
                  Status::Ok);
        const auto read = OpenSSL::Own(OpenSSL::Decode(d2i_X509_CRL, DEROf(static_cast<ICPCRL*>(crl))).release());
        const STACK_OF(X509_REVOKED)* revoked = X509_CRL_get_REVOKED(read.get());
        // Exactly one entry is expected, and the assertion also guards the access to entry 0.
        ASSERT_EQ(sk_X509_REVOKED_num(revoked), 1);
        EXPECT_EQ(
            ToHex(OpenSSL::Encode(i2d_ASN1_INTEGER, X509_REVOKED_get0_serialNumber(sk_X509_REVOKED_value(revoked, 0)))),
            row.integer);
        // Revocation is looked up by serial number, so both verdicts would miss the entry if the
        // certificate and the CRL wrote it differently.
        EXPECT_EQ(OpenSSLVerdict(pki.root, issued, crl), X509_V_ERR_CERT_REVOKED);
        EXPECT_EQ(StoreVerdict(pki.root, issued, crl), X509StoreStatusId::Revoked);
    }
}

TEST(CertificateAuthority, IssuesNoCertificateThatIsValidAtNoTime)
{
    PKI pki(KeyParametersId::Brainpool256, HashAlgorithmId::SHA256);
    // The second row marks the boundary: a period whose end equals its beginning is refused as
    // well.
    const struct {
        const char* name;
        HostTime start, end;
    } rows[] = {
        {"ends before it begins", Until, From},
        {"ends as it begins", From, From},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto properties = Properties("Subject", 9, CertificateTypeId::EndOwner, KeyUsageBit::DigitalSignature);
        // The setter accepts both periods, as it does not compare the two times. The refusal comes
        // on issuing, with the status of a failed transformation and not of a wrong parameter.
        Require(properties->SetValidity(&row.start, &row.end));
        Handle<ICPCertificate> root, issued;
        EXPECT_EQ(
            pki.authority->CreateSelfSignedCertificate(pki.rootKey, properties, HashAlgorithmId::SHA256, root.Out()),
            Status::TransformationFailed);
        EXPECT_EQ(pki.authority->IssueCertificate(pki.rootKey, pki.root, pki.signerRequest, properties,
                                                  HashAlgorithmId::SHA256, issued.Out()),
                  Status::TransformationFailed);
        EXPECT_EQ(static_cast<ICPCertificate*>(root), nullptr);
        EXPECT_EQ(static_cast<ICPCertificate*>(issued), nullptr);
    }
}
