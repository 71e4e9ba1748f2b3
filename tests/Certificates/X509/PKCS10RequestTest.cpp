/*
 * Checks our reading of PKCS #10 requests against requests that OpenSSL builds and signs.
 * OpenSSLRequest makes one from a key and a RequestForm, whose defaults give a valid request, so
 * each test names only what it wants different. The tests cover the fields read, the defaults
 * without attributes, the refusal of a wrong version or signer, and damaged encodings. The keys
 * come from KeyPair and are shared by all the tests of the run.
 */
#include "Certificates/X509/PKCS10Request.h"

#include "Certificates/X509/X509Keys.h"
#include "IssuingOracle.h"
#include "Support/Throws.h"

#include <openssl/x509v3.h>

using namespace ZARNBase;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// A departure from the ordinary request is set by its field's name, such as {.version = 1}, and
// the other fields keep their defaults.
struct RequestForm {
    int version = X509_REQ_VERSION_1;
    bool attributes = true;
    EVP_PKEY* signingKey = nullptr; // The request's own key if null.
    bool pss = false;
};

/// What OpenSSL signs for the key: an e-mail address and a challenge password, and extensions that ask for a CA.
ByteVector OpenSSLRequest(EVP_PKEY* key, const RequestForm& form = {})
{
    const OpenSSL::Ptr<X509_REQ> request = OpenSSL::Own(X509_REQ_new());
    OpenSSL::Check(X509_REQ_set_version(request.get(), form.version));
    OpenSSL::Check(X509_REQ_set_subject_name(request.get(), NameOf({{"C", "DE"}, {"CN", "Requester"}}).get()));
    OpenSSL::Check(X509_REQ_set_pubkey(request.get(), key));
    if (form.attributes) {
        const auto text = [](const char* value) { return reinterpret_cast<const unsigned char*>(value); };
        // The subject alternative name below repeats this address, which lets a test see that the
        // two are merged into one.
        OpenSSL::Check(X509_REQ_add1_attr_by_NID(request.get(), NID_pkcs9_emailAddress, MBSTRING_ASC,
                                                 text("mail@example.org"), -1));
        OpenSSL::Check(
            X509_REQ_add1_attr_by_NID(request.get(), NID_pkcs9_challengePassword, MBSTRING_ASC, text("secret"), -1));
        STACK_OF(X509_EXTENSION)* extensions = sk_X509_EXTENSION_new_null();
        const std::pair<int, const char*> requested[] = {
            {NID_basic_constraints, "critical,CA:TRUE,pathlen:1"},
            {NID_key_usage, "digitalSignature,keyEncipherment"},
            {NID_ext_key_usage, "serverAuth,clientAuth"},
            {NID_subject_alt_name, "email:mail@example.org,email:other@example.org,DNS:host.example.org,IP:10.1.2.3"},
        };
        // With release() the stack takes over the extension, which is freed together with the
        // stack below.
        for (const auto& [nid, value] : requested)
            sk_X509_EXTENSION_push(extensions, ExtensionOf(nid, value).release());
        // The extensions are encoded into an attribute of the request here, so the stack remains
        // ours to free.
        OpenSSL::Check(X509_REQ_add_extensions(request.get(), extensions));
        sk_X509_EXTENSION_pop_free(extensions, X509_EXTENSION_free);
    }
    // The request already holds the public key of `key`. Another signing key thus leaves a
    // well-formed request whose signature does not match it.
    OpenSSL::Check(
        X509_REQ_sign_ctx(request.get(), SigningContext(form.signingKey ? form.signingKey : key, form.pss).get()));
    return OpenSSL::Encode(i2d_X509_REQ, request.get());
}

} // namespace

TEST(PKCS10Request, ReadsTheAttributesAndRequestedExtensionsThatOpenSSLWrites)
{
    // PSS is a padding for RSA only, hence three cases and not four.
    const struct {
        const char* key;
        bool pss;
    } signers[] = {{"RSA", false}, {"RSA", true}, {"ECDSA", false}};
    for (const auto& [kind, pss] : signers) {
        SCOPED_TRACE(std::string(kind) + (pss ? " PSS" : ""));
        EVP_PKEY* key = KeyPair(kind).theirs.get();
        const ByteVector der = OpenSSLRequest(key, {.pss = pss});
        const PKCS10Request request(der);

        EXPECT_EQ(request.SubjectDN().GetAttribute("CommonName"), std::vector<std::string>{"Requester"});
        EXPECT_EQ(request.SubjectInfo(X509Key::ChallengePassword), std::vector<std::string>{"secret"});
        EXPECT_TRUE(request.IsCA());
        EXPECT_EQ(request.PathLimit(), 1U);
        EXPECT_EQ(request.KeyUsageConstraints(), KeyUsageBit::DigitalSignature | KeyUsageBit::KeyEncipherment);
        EXPECT_THAT(request.ExtendedKeyUsage(), ElementsAre(OID("1.3.6.1.5.5.7.3.1"), OID("1.3.6.1.5.5.7.3.2")));
        // The address of the attribute and the same one among the alternative names are one name.
        EXPECT_THAT(request.SubjectAlternativeName().Contents(),
                    ElementsAre(std::pair<std::string, std::string>{"DNS", "host.example.org"},
                                std::pair<std::string, std::string>{"IP", "10.1.2.3"},
                                std::pair<std::string, std::string>{"RFC822", "mail@example.org"},
                                std::pair<std::string, std::string>{"RFC822", "other@example.org"}));
        // The raw public key is the whole SubjectPublicKeyInfo with its algorithm, which is what
        // i2d_PUBKEY writes.
        EXPECT_EQ(ToVector(request.RawPublicKey()), OpenSSL::Encode(i2d_PUBKEY, key));
        // Encoding gives back the very bytes that were read, without which the signature over them
        // could not be checked again.
        EXPECT_EQ(ToVector(request.BEREncode()), der);
        const OpenSSL::Ptr<X509_REQ> theirs = OpenSSL::Decode(d2i_X509_REQ, der);
        // The two writers differ in the PEM label, "CERTIFICATE REQUEST" and "NEW CERTIFICATE
        // REQUEST", and both have to lead to the same DER.
        for (const auto write : {PEM_write_bio_X509_REQ, PEM_write_bio_X509_REQ_NEW}) {
            EXPECT_EQ(ToVector(PKCS10Request(ToBytes(PEMOf(write, theirs.get()))).BEREncode()), der);
        }
    }
}

TEST(PKCS10Request, ReadsARequestWithoutAttributes)
{
    // What is not asked for reads as a default: no CA, no constraints on the key's usage, and
    // empty lists. None of these calls may throw.
    const PKCS10Request request(OpenSSLRequest(KeyPair("ECDSA").theirs.get(), {.attributes = false}));
    EXPECT_FALSE(request.IsCA());
    EXPECT_EQ(request.KeyUsageConstraints(), KeyUsageBit::NoConstraints);
    EXPECT_TRUE(request.ExtendedKeyUsage().empty());
    EXPECT_FALSE(request.SubjectAlternativeName().HasItems());
}

TEST(PKCS10Request, RefusesAnotherVersionAndASignatureByAnotherKey)
{
    // The reader wraps the inner error in a second one that names the object, so the prefix
    // "Decoding error - " appears twice in the full text.
    const auto failure = [](const char* text) {
        return std::string("Decoding error - CERTIFICATE REQUEST decoding failed (Decoding error - ") + text + ")";
    };
    EVP_PKEY* key = KeyPair("RSA").theirs.get();
    // The raw field counts from 0, so the 1 here stands for version 2. The message shows the raw
    // number.
    EXPECT_THROW_TEXT(PKCS10Request(OpenSSLRequest(key, {.version = 1})), DecodingError,
                      failure("Unknown version code in PKCS#10 request - 1"));
    // "RSA 2" signs with the right algorithm but a different key, while "ECDSA" signs with an
    // algorithm that the RSA key in the request cannot verify. Both end in the same message.
    for (const char* other : {"RSA 2", "ECDSA"}) {
        EXPECT_THROW_TEXT(PKCS10Request(OpenSSLRequest(key, {.signingKey = KeyPair(other).theirs.get()})),
                          DecodingError, failure("PKCS#10 request - bad signature"));
    }
}

TEST(PKCS10Request, RefusesEveryTruncationAndEveryChangeToASignedByte)
{
    const ByteVector der = OpenSSLRequest(KeyPair("ECDSA").theirs.get());
    // The signed part of the intact request, kept to compare with whatever an altered one still
    // yields.
    const SecureBuffer signedPart = PKCS10Request(der).TBSData();
    // These three exceptions count as a refusal. Any other type escapes and fails the test. After
    // true, the optional holds the request that was read.
    const auto decodes = [](ByteView bytes, std::optional<PKCS10Request>& request) {
        try {
            request.emplace(bytes);
            return true;
        } catch (const DecodingError&) {
        } catch (const InvalidState&) {
        } catch (const StreamError&) {
        }
        return false;
    };
    std::optional<PKCS10Request> request;
    // The lengths run from 0 to one byte short of the whole, and each has to be refused.
    for (size_t length = 0; length < der.size(); ++length) EXPECT_FALSE(decodes(ByteView(der).first(length), request));
    for (size_t at = 0; at < der.size(); ++at) {
        ByteVector altered = der;
        altered[at] ^= 0x01;
        // An altered request may still decode, for instance if the flipped bit lies where the
        // reader does not look. It then must show the original signed bytes, so no change to them
        // gets through.
        if (decodes(altered, request)) {
            EXPECT_EQ(request->TBSData(), signedPart) << "byte " << at;
        }
    }
}
