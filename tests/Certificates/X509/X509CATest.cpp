/*
 * Checks that what our CA code issues, namely self-signed certificates, requests, signed
 * certificates and CRLs, is accepted by OpenSSL with the meaning intended. Our objects cross over
 * as DER: Theirs decodes a certificate for OpenSSL, and OpenSSLVerdict builds a store and runs a
 * whole chain verification. Requests are made from X509CertificateParameters and a key, and X509CA
 * signs them with the key of its CA certificate. Each verdict uses a store of its own, so no
 * certificate or CRL carries over from one check to the next. Validity times are relative to the
 * clock, because OpenSSL verifies against the present.
 */
#include "Certificates/X509/X509CA.h"

#include "Common/Runtime/Clock.h"
#include "Common/Runtime/PseudoRNG.h"
#include "IssuingOracle.h"
#include "Support/Throws.h"

#include <openssl/x509v3.h>

using namespace ZARNBase;
using testing::HasSubstr;

namespace {

RandomNumberGenerator& Generator()
{
    return GlobalPseudoRNG;
}

// OpenSSL sees only the encoded bytes, so an error in our encoding shows even if our own object
// reads well.
OpenSSL::Ptr<X509> Theirs(const X509Certificate& certificate)
{
    return OpenSSL::Decode(d2i_X509, ToVector(certificate.BEREncode()));
}

// Comparing the DER is stricter than X509_NAME_cmp, which overlooks differences in case, spacing
// and string type.
ByteVector NameBytes(const X509_NAME* name)
{
    return OpenSSL::Encode(i2d_X509_NAME, const_cast<X509_NAME*>(name));
}

// The path limit is set even when the parameters ask for no CA. For a CA it must appear in the
// certificate, where a test expects 2.
X509CertificateParameters Names(const char* names, bool isCA = false)
{
    X509CertificateParameters parameters(names);
    parameters.isCA = isCA;
    parameters.pathLimit = 2;
    return parameters;
}

// The names stand in the order common name, country, organization, unit. Two roots of different
// kinds share the default name but not the key.
X509Certificate Root(const std::string& kind, const char* names = "Test Root/DE/ZARN/Testing")
{
    return CreateSelfSignedCertificate(Names(names, true), *KeyPair(kind).ours, "SHA-256", 1, Generator());
}

/// X509_verify_cert's answer for the leaf, with these CRLs to check against when there are any.
int OpenSSLVerdict(const X509Certificate& root, const std::vector<const X509Certificate*>& intermediates,
                   const X509Certificate& leaf, const std::vector<const X509CRL*>& crls = {})
{
    const OpenSSL::Ptr<X509_STORE> store = OpenSSL::Own(X509_STORE_new());
    const OpenSSL::Ptr<X509> trusted = Theirs(root);
    // The store takes its own reference to the certificate, and likewise to each CRL below. The
    // local owners still free theirs.
    OpenSSL::Check(X509_STORE_add_cert(store.get(), trusted.get()));
    std::vector<OpenSSL::Ptr<X509_CRL>> lists;
    for (const X509CRL* crl : crls) {
        lists.push_back(OpenSSL::Decode(d2i_X509_CRL, ToVector(crl->BEREncode())));
        OpenSSL::Check(X509_STORE_add_crl(store.get(), lists.back().get()));
    }
    // With this flag a missing CRL is itself an error, so it is set only when there are lists to
    // check against.
    if (!crls.empty()) X509_STORE_set_flags(store.get(), X509_V_FLAG_CRL_CHECK);
    // The intermediates are only offered for building the path and are not trust anchors. The
    // stack holds bare pointers, while `owned` keeps the certificates alive until after the
    // verification.
    STACK_OF(X509)* chain = sk_X509_new_null();
    std::vector<OpenSSL::Ptr<X509>> owned;
    for (const X509Certificate* certificate : intermediates) {
        owned.push_back(Theirs(*certificate));
        sk_X509_push(chain, owned.back().get());
    }
    const OpenSSL::Ptr<X509> target = Theirs(leaf);
    const OpenSSL::Ptr<X509_STORE_CTX> context = OpenSSL::Own(X509_STORE_CTX_new());
    OpenSSL::Check(X509_STORE_CTX_init(context.get(), store.get(), target.get(), chain));
    const int verified = X509_verify_cert(context.get());
    const int error = X509_STORE_CTX_get_error(context.get());
    // This frees the stack alone. Freeing its elements too would free them twice, since `owned`
    // has them.
    sk_X509_free(chain);
    // Callers get X509_V_OK for success only. Otherwise they get the reason, such as
    // X509_V_ERR_CERT_REVOKED.
    return verified == 1 ? X509_V_OK : error;
}

uint32_t OpenSSLKeyUsage(const X509Certificate& certificate)
{
    const OpenSSL::Ptr<X509> theirs = Theirs(certificate);
    // Without the extension X509_get_key_usage returns a value with all bits set, meaning no
    // restriction. Here that case becomes 0, so 0 tells that no usage is written.
    return (X509_get_extension_flags(theirs.get()) & EXFLAG_KUSAGE) ? X509_get_key_usage(theirs.get()) : 0;
}

/// A CA's certificate that OpenSSL makes for our key, with a name that the seven attributes cannot write again:
/// the common name first, in UTF-8 and beyond ASCII, and a domain component.
X509Certificate OpenSSLRoot(const SharedKey& key)
{
    const OpenSSL::Ptr<X509> certificate = OpenSSL::Own(X509_new());
    OpenSSL::Check(X509_set_version(certificate.get(), X509_VERSION_3));
    OpenSSL::Check(ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 99));
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the "f" would be read as part of \xBC.
    const OpenSSL::Ptr<X509_NAME> name = NameOf({{"CN", "Pr\xC3\xBC"
                                                        "fstelle"},
                                                 {"DC", "example"},
                                                 {"C", "DE"}});
    OpenSSL::Check(X509_set_subject_name(certificate.get(), name.get()));
    OpenSSL::Check(X509_set_issuer_name(certificate.get(), name.get()));
    const int64_t now = SystemTimeSeconds();
    // Starting an hour ago keeps the certificate valid now. X509_set1_notBefore copies the time,
    // so the temporary may be freed at the end of the line.
    OpenSSL::Check(X509_set1_notBefore(certificate.get(), TimeOf(now - 3600).get()));
    OpenSSL::Check(X509_set1_notAfter(certificate.get(), TimeOf(now + 86400 * 365).get()));
    OpenSSL::Check(X509_set_pubkey(certificate.get(), key.theirs.get()));
    X509V3_CTX context;
    // The "hash" identifier is computed from the public key in this certificate, so the key has to
    // be set before the extensions are made.
    X509V3_set_ctx(&context, certificate.get(), certificate.get(), nullptr, nullptr, 0);
    const std::pair<int, const char*> extensions[] = {
        {NID_basic_constraints, "critical,CA:TRUE"},
        {NID_key_usage, "critical,keyCertSign,cRLSign"},
        {NID_subject_key_identifier, "hash"},
    };
    for (const auto& [nid, value] : extensions) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        OpenSSL::Check(extension != nullptr);
        OpenSSL::Check(X509_add_ext(certificate.get(), extension, -1));
        X509_EXTENSION_free(extension);
    }
    // Signing comes last, since it covers the names, times, key and extensions above.
    OpenSSL::Check(X509_sign(certificate.get(), key.theirs.get(), EVP_sha256()));
    return X509Certificate(OpenSSL::Encode(i2d_X509, certificate.get()));
}

} // namespace

TEST(X509CertificateParameters, TakesUpToFourNamesAndChecksNamesCountryAndTimes)
{
    const X509CertificateParameters fresh;
    EXPECT_TRUE(fresh.commonName.empty() && fresh.country.empty() && !fresh.HasNames());
    // The default validity is 365 days of 86400 seconds, which makes 31536000.
    EXPECT_EQ(fresh.end.ToTime() - fresh.start.ToTime(), 31536000);
    // The start is taken from the clock a moment before the comparison, hence the two seconds of
    // tolerance.
    EXPECT_LE(std::abs(fresh.start.ToTime() - SystemTimeSeconds()), 2);

    const X509CertificateParameters named("Name/DE/Organization/Unit");
    EXPECT_EQ(named.commonName + "|" + named.country + "|" + named.organization + "|" + named.organizationalUnit,
              "Name|DE|Organization|Unit");
    // The constructor itself refuses a fifth name. The errors below come only when Check is
    // called.
    EXPECT_THROW_TEXT(X509CertificateParameters("a/b/c/d/e"), std::invalid_argument,
                      "X.509 certificate - too many names - a/b/c/d/e");

    EXPECT_THROW_TEXT(X509CertificateParameters("Name").Check(), EncodingError,
                      "Encoding error - X.509 certificate - name and country must be set");
    EXPECT_THROW_TEXT(X509CertificateParameters("Name/DEU").Check(), EncodingError,
                      "Encoding error - X.509 certificate - invalid country code - DEU");
    X509CertificateParameters timeless("Name/DE");
    // An end equal to the start is already refused; the end has to lie later.
    timeless.end = timeless.start;
    EXPECT_THROW_TEXT(timeless.Check(), EncodingError,
                      "Encoding error - X.509 certificate -  invalid time constraints");
    EXPECT_NO_THROW(X509CertificateParameters("Name/DE").Check());
}

TEST(X509CA, MakesSelfSignedCertificatesThatOpenSSLVerifies)
{
    for (const char* kind : {"RSA", "ECDSA"}) {
        SCOPED_TRACE(kind);
        const X509Certificate root = Root(kind);
        const OpenSSL::Ptr<X509> theirs = Theirs(root);
        ASSERT_NE(theirs, nullptr);
        EXPECT_EQ(X509_verify(theirs.get(), X509_get0_pubkey(theirs.get())), 1);
        // X509_check_ca answers 1 for a version 3 certificate whose basic constraints say CA, and
        // other nonzero values for weaker evidence. The exact 1 is therefore required.
        EXPECT_EQ(X509_check_ca(theirs.get()), 1);
        EXPECT_EQ(OpenSSLKeyUsage(root), static_cast<uint32_t>(KU_KEY_CERT_SIGN | KU_CRL_SIGN));
        EXPECT_EQ(X509_NAME_cmp(X509_get_subject_name(theirs.get()), X509_get_issuer_name(theirs.get())), 0);
        // The root is both the trust anchor and the certificate to verify, a chain of one.
        EXPECT_EQ(OpenSSLVerdict(root, {}, root), X509_V_OK);
        EXPECT_TRUE(root.IsCA());
        EXPECT_EQ(root.SubjectDN().GetAttribute("Organizational Unit"), std::vector<std::string>{"Testing"});
    }
}

TEST(X509CA, ChoosesTheKeyUsageAndWritesNegativeSerialsAsTheirUnsigned32BitPattern)
{
    const PrivateKey& key = *KeyPair("RSA").ours;
    X509CertificateParameters parameters("End/DE");
    // No constraints are set, so the certificate lists all that an RSA key can do apart from the
    // signing of certificates and CRLs, which belongs to a CA.
    const X509Certificate all = CreateSelfSignedCertificate(parameters, key, "SHA-256", -1, Generator());
    EXPECT_EQ(OpenSSLKeyUsage(all), static_cast<uint32_t>(KU_DIGITAL_SIGNATURE | KU_NON_REPUDIATION |
                                                          KU_KEY_ENCIPHERMENT | KU_DATA_ENCIPHERMENT));
    // The serial -1 has the 32-bit pattern FFFFFFFF and is written as the positive number
    // 4294967295. In DER that takes a leading zero octet, without which OpenSSL would read a
    // negative number.
    EXPECT_EQ(ToHex(ToVector(all.SerialNumber())), "FFFFFFFF");
    const OpenSSL::Ptr<BIGNUM> serial =
        OpenSSL::Own(ASN1_INTEGER_to_BN(X509_get0_serialNumber(Theirs(all).get()), nullptr));
    EXPECT_EQ(ToHex(OpenSSL::BytesOf(serial.get())), "FFFFFFFF");
    EXPECT_FALSE(BN_is_negative(serial.get()));

    // The usage written is what the constraints and the abilities of the key have in common. Here
    // nothing is left, and the certificate is still made.
    parameters.SetKeyConstraints(KeyUsageBit::KeyAgreement); // Which an RSA key cannot do.
    EXPECT_EQ(OpenSSLKeyUsage(CreateSelfSignedCertificate(parameters, key, "SHA-256", 2, Generator())), 0U);
}

TEST(X509CA, MakesRequestsThatOpenSSLVerifiesWithTheChallengePasswordFirst)
{
    for (const char* kind : {"RSA", "ECDSA"}) {
        SCOPED_TRACE(kind);
        X509CertificateParameters parameters("Requester/DE");
        parameters.challengePassword = "secret";
        parameters.email = "mail@example.org";
        const PKCS10Request request = CreatePKCS10Request(parameters, *KeyPair(kind).ours, "SHA-256", Generator());
        const OpenSSL::Ptr<X509_REQ> theirs = OpenSSL::Decode(d2i_X509_REQ, ToVector(request.BEREncode()));
        ASSERT_NE(theirs, nullptr);
        EXPECT_EQ(X509_REQ_verify(theirs.get(), X509_REQ_get0_pubkey(theirs.get())), 1);
        // The two attributes are the challenge password and the extension request, which carries
        // the extensions counted below.
        ASSERT_EQ(X509_REQ_get_attr_count(theirs.get()), 2);
        EXPECT_EQ(OBJ_obj2nid(X509_ATTRIBUTE_get0_object(X509_REQ_get_attr(theirs.get(), 0))),
                  NID_pkcs9_challengePassword);
        STACK_OF(X509_EXTENSION)* extensions = X509_REQ_get_extensions(theirs.get());
        ASSERT_NE(extensions, nullptr);
        EXPECT_EQ(sk_X509_EXTENSION_num(extensions), 3); // Basic constraints, key usage, alternative name.
        // X509_REQ_get_extensions builds a new stack with new extensions, so both have to be
        // freed.
        sk_X509_EXTENSION_pop_free(extensions, X509_EXTENSION_free);
        EXPECT_EQ(request.SubjectInfo("PKCS9.ChallengePassword"), std::vector<std::string>{"secret"});
        // The address from the parameters ends up among the alternative names, and once only.
        EXPECT_EQ(request.SubjectAlternativeName().Contents().count("RFC822"), 1U);
    }
    // Without names there is nothing to check.
    X509CertificateParameters nameless;
    // With names set, equal times make Check throw, as a test above shows. Parameters without
    // names pass.
    nameless.end = nameless.start;
    EXPECT_NO_THROW(CreatePKCS10Request(nameless, *KeyPair("ECDSA").ours, "SHA-256", Generator()));
}

TEST(X509CA, IssuesChainsThatOpenSSLVerifies)
{
    // The chain alternates the algorithms: an RSA root signs an ECDSA intermediate, which signs an
    // RSA leaf. Each key thus has to sign for a key of the other kind.
    const X509Certificate root = Root("RSA");
    X509CA rootCA(root, *KeyPair("RSA").ours, "SHA-256");
    X509CertificateParameters subCA = Names("Intermediate/DE", true);
    const PKCS10Request subRequest = CreatePKCS10Request(subCA, *KeyPair("ECDSA").ours, "SHA-256", Generator());
    const X509Certificate intermediate =
        rootCA.SignRequest(subRequest, Generator(), 2, subCA.start, subCA.end, X509Time(), X509Time(), subCA);
    EXPECT_TRUE(intermediate.IsCA());
    // The issued certificate points to its issuer by the issuer's own subject key identifier,
    // which helps a verifier to pick the right CA when names are equal.
    EXPECT_EQ(intermediate.AuthorityKeyID(), root.SubjectKeyID());

    X509CA intermediateCA(intermediate, *KeyPair("ECDSA").ours, "SHA-256");
    X509CertificateParameters end("Leaf/DE");
    end.AddExtendedKeyUsage("PKIX.ClientAuth");
    const PKCS10Request leafRequest = CreatePKCS10Request(end, *KeyPair("RSA 2").ours, "SHA-256", Generator());
    const X509Certificate leaf =
        intermediateCA.SignRequest(leafRequest, Generator(), 3, end.start, end.end, X509Time(), X509Time(), end);
    EXPECT_FALSE(leaf.IsCA());
    EXPECT_EQ(leaf.ExtendedKeyUsage(), std::vector<std::string>{"PKIX.ClientAuth"});
    EXPECT_EQ(OpenSSLVerdict(root, {&intermediate}, leaf), X509_V_OK);
    // This other root has the same name as the real one but a different key. The failure thus
    // shows that the signature counts and not only the name.
    EXPECT_NE(OpenSSLVerdict(Root("RSA 2"), {&intermediate}, leaf), X509_V_OK);
}

TEST(X509CA, MakesACACertificateOnlyWhenRequestAndPropertiesBothSaySo)
{
    X509CA ca(Root("ECDSA"), *KeyPair("ECDSA").ours, "SHA-256");
    const X509CertificateParameters asksCA = Names("Sub/DE", true);
    // The same names without the wish for a CA. The requests and properties are then combined in
    // three ways.
    const X509CertificateParameters asksNone = Names("Sub/DE", false);
    const PKCS10Request caRequest = CreatePKCS10Request(asksCA, *KeyPair("RSA").ours, "SHA-256", Generator());
    const PKCS10Request endRequest = CreatePKCS10Request(asksNone, *KeyPair("RSA").ours, "SHA-256", Generator());
    const auto issue = [&](const PKCS10Request& request, const X509CertificateParameters& properties) {
        return ca.SignRequest(request, Generator(), 5, properties.start, properties.end, X509Time(), X509Time(),
                              properties);
    };
    // The request asks for more than is granted. The CA throws and does not quietly issue an
    // ordinary certificate.
    EXPECT_THROW_TEXT(issue(caRequest, asksNone), std::invalid_argument,
                      "X.509 CA - the request asks for a CA certificate, which the properties do not grant");
    const X509Certificate granted = issue(caRequest, asksCA);
    EXPECT_TRUE(granted.IsCA());
    EXPECT_EQ(granted.PathLimit(), 2U);
    EXPECT_EQ(OpenSSLKeyUsage(granted), static_cast<uint32_t>(KU_KEY_CERT_SIGN | KU_CRL_SIGN));
    // The reverse case is no error: properties that would allow a CA do not make one of a request
    // that did not ask.
    const X509Certificate notAsked = issue(endRequest, asksCA);
    EXPECT_FALSE(notAsked.IsCA());
    EXPECT_EQ(X509_check_ca(Theirs(notAsked).get()), 0);
}

TEST(X509CA, RefusesACertificateThatIsNotACA)
{
    // Parameters ask for no CA unless isCA is set, so this self-signed certificate cannot serve as
    // an issuer, although the key matches it.
    const X509Certificate end = CreateSelfSignedCertificate(X509CertificateParameters("End/DE"), *KeyPair("RSA").ours,
                                                            "SHA-256", 1, Generator());
    EXPECT_THROW_TEXT(X509CA(end, *KeyPair("RSA").ours, "SHA-256"), std::invalid_argument,
                      "X.509 CA - This certificate is not for a CA");
}

TEST(X509CA, NamesItsIssuerExactlyAsTheCACertificateNamesItsSubject)
{
    // This name would not survive being taken apart and written anew. The issuer in the leaf and
    // in the CRL has to be the subject's encoding itself, byte for byte.
    const X509Certificate root = OpenSSLRoot(KeyPair("RSA"));
    X509CA ca(root, *KeyPair("RSA").ours, "SHA-256");
    const X509CertificateParameters end("Leaf/DE");
    const X509Certificate leaf =
        ca.SignRequest(CreatePKCS10Request(end, *KeyPair("ECDSA").ours, "SHA-256", Generator()), Generator(), 7,
                       end.start, end.end, X509Time(), X509Time(), end);
    const ByteVector subject = NameBytes(X509_get_subject_name(Theirs(root).get()));
    EXPECT_EQ(ToHex(NameBytes(X509_get_issuer_name(Theirs(leaf).get()))), ToHex(subject));
    // Path building matches the issuer of the leaf to the subject of the root, then verifies the
    // signature.
    EXPECT_EQ(OpenSSLVerdict(root, {}, leaf), X509_V_OK);

    const int64_t now = SystemTimeSeconds();
    // The list is valid from a minute ago for a day ahead, so it is current when OpenSSL checks it
    // below.
    const X509CRL crl =
        ca.NewCRL({}, 1, static_cast<uint32_t>(now - 60), static_cast<uint32_t>(now + 86400), Generator());
    const OpenSSL::Ptr<X509_CRL> theirs = OpenSSL::Decode(d2i_X509_CRL, ToVector(crl.BEREncode()));
    EXPECT_EQ(ToHex(NameBytes(X509_CRL_get_issuer(theirs.get()))), ToHex(subject));
    EXPECT_EQ(OpenSSLVerdict(root, {}, leaf, {&crl}), X509_V_OK);
}

TEST(X509CA, IssuesCRLsThatOpenSSLVerifiesAndActsOn)
{
    const X509Certificate root = Root("ECDSA");
    X509CA ca(root, *KeyPair("ECDSA").ours, "SHA-256");
    const X509CertificateParameters end("Leaf/DE");
    const PKCS10Request request = CreatePKCS10Request(end, *KeyPair("RSA").ours, "SHA-256", Generator());
    std::vector<X509Certificate> leaves;
    // The serials test the sign bit: 0x7F is the greatest that fits one octet, 0x80 needs a zero
    // octet before it to stay positive, and 0x1234 takes two octets.
    for (const int32_t serial : {0x80, 0x7F, 0x1234}) {
        leaves.push_back(ca.SignRequest(request, Generator(), serial, end.start, end.end, X509Time(), X509Time(), end));
    }
    const int64_t now = SystemTimeSeconds();
    // The first and the third leaf are revoked. The second is left out, so that the verdicts below
    // tell a working list from one that revokes everything or nothing.
    const std::vector<X509CRLEntry> entries = {X509CRLEntry(leaves[0], X509Time(now - 600), 1),
                                               X509CRLEntry(leaves[2], X509Time(now - 300), 0)};
    const X509CRL crl =
        ca.NewCRL(entries, 5, static_cast<uint32_t>(now - 60), static_cast<uint32_t>(now + 86400), Generator());

    const OpenSSL::Ptr<X509_CRL> theirs = OpenSSL::Decode(d2i_X509_CRL, ToVector(crl.BEREncode()));
    ASSERT_NE(theirs, nullptr);
    // The CRL is verified with the key from the root certificate, as a client would do it that
    // holds only that certificate.
    EXPECT_EQ(X509_CRL_verify(theirs.get(), X509_get0_pubkey(Theirs(root).get())), 1);
    EXPECT_EQ(X509_CRL_get_version(theirs.get()), X509_CRL_VERSION_2);
    // This call decodes the extension into a new object, which has to be freed. It gives null if
    // the extension is missing.
    auto* number = static_cast<ASN1_INTEGER*>(X509_CRL_get_ext_d2i(theirs.get(), NID_crl_number, nullptr, nullptr));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(ASN1_INTEGER_get(number), 5);
    ASN1_INTEGER_free(number);
    ASSERT_EQ(sk_X509_REVOKED_num(X509_CRL_get_REVOKED(theirs.get())), 2);

    EXPECT_EQ(crl.AuthorityKeyID(), root.SubjectKeyID());
    ASSERT_EQ(crl.RevokedEntries().size(), 2U);
    // The value comes without the zero octet that keeps 0x80 positive in DER.
    EXPECT_EQ(ToHex(ToVector(crl.RevokedEntries()[0].SerialNumber())), "80");
    EXPECT_EQ(crl.RevokedEntries()[0].Reason(), 1U);

    // The outcomes depend on OpenSSL matching the serials in the list with those in the
    // certificates, so both have to be encoded alike.
    EXPECT_EQ(OpenSSLVerdict(root, {}, leaves[0], {&crl}), X509_V_ERR_CERT_REVOKED);
    EXPECT_EQ(OpenSSLVerdict(root, {}, leaves[1], {&crl}), X509_V_OK);
    EXPECT_EQ(OpenSSLVerdict(root, {}, leaves[2], {&crl}), X509_V_ERR_CERT_REVOKED);

    // The CA object does not carry earlier entries into a new list; the caller passes the full set
    // each time. With this list alone, the leaf revoked above verifies again.
    const X509CRL empty =
        ca.NewCRL({}, 6, static_cast<uint32_t>(now - 60), static_cast<uint32_t>(now + 86400), Generator());
    EXPECT_TRUE(empty.RevokedEntries().empty());
    EXPECT_EQ(OpenSSLVerdict(root, {}, leaves[0], {&empty}), X509_V_OK);
}
