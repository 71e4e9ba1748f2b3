/*
 * Writes PFX files with MakePKCS12 and lets OpenSSL read them, so that our encoding is judged by
 * another implementation. OpenSSL makes the key and the certificates; OurCopy carries the key over
 * to our library, and TheirReading takes the finished PFX apart. The tests then compare the key
 * and the certificates, in their order, with what went in.
 */
#include "Certificates/PKCS12.h"

#include "Certificates/PKCS8.h"
#include "Common/Pipes/MemoryDataSource.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Support/OpenSSL.h"

#include <gmock/gmock.h>

#include <string>

using namespace ZARNBase;

namespace {

const std::string Password = "pfx password";

OpenSSL::Ptr<EVP_PKEY> NewKey()
{
    return OpenSSL::Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "brainpoolP256r1"));
}

// The key travels as unencrypted PKCS #8, hence the empty password, so both libraries hold the
// same key and can be compared later.
std::unique_ptr<PrivateKey> OurCopy(const EVP_PKEY* key)
{
    const auto info = OpenSSL::Own(EVP_PKEY2PKCS8(key));
    const ByteVector der = OpenSSL::Encode(i2d_PKCS8_PRIV_KEY_INFO, info.get());
    MemoryDataSource source(der);
    return LoadPKCS8PrivateKey(source, GlobalPseudoRNG, "");
}

/// A self-signed certificate of the key, with a common name.
ByteVector Certificate(EVP_PKEY* key, const char* name)
{
    const auto certificate = OpenSSL::Own(X509_new());
    OpenSSL::Check(X509_set_version(certificate.get(), X509_VERSION_3));
    OpenSSL::Check(ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 7));
    // Points into the certificate and is not ours to free. Adding the name here changes the
    // subject in place, and the same name then becomes the issuer.
    X509_NAME* subject = X509_get_subject_name(certificate.get());
    OpenSSL::Check(
        X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const uint8_t*>(name), -1, -1, 0));
    OpenSSL::Check(X509_set_issuer_name(certificate.get(), subject));
    OpenSSL::Check(X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0) != nullptr);
    // Both times are offsets from now: valid at once and for 86400 seconds, one day.
    OpenSSL::Check(X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 86400) != nullptr);
    OpenSSL::Check(X509_set_pubkey(certificate.get(), key));
    // The signature covers all the fields set above, so it has to come last.
    OpenSSL::Check(X509_sign(certificate.get(), key, EVP_sha256()));
    return OpenSSL::Encode(i2d_X509, certificate.get());
}

SecureBuffer Buffer(const ByteVector& bytes)
{
    return SecureBuffer(ByteSpan(bytes));
}

struct Contents {
    OpenSSL::Ptr<EVP_PKEY> key;
    std::vector<std::string> certificates; // Hex DER, in their order.
};

/// What OpenSSL finds in a PFX, bag by bag, after checking its MAC; throws if it refuses it.
Contents TheirReading(const SecureBuffer& pfx, const std::string& password)
{
    const auto p12 = OpenSSL::Own(OpenSSL::Decode(d2i_PKCS12, pfx.Span()).release());
    // The MAC depends on the password, so a wrong one is refused here, before any bag is opened.
    OpenSSL::Check(PKCS12_verify_mac(p12.get(), password.c_str(), static_cast<int>(password.size())));
    Contents contents;
    STACK_OF(PKCS7)* safes = PKCS12_unpack_authsafes(p12.get());
    OpenSSL::Check(safes != nullptr);
    for (int index = 0; index < sk_PKCS7_num(safes); ++index) {
        PKCS7* safe = sk_PKCS7_value(safes, index);
        const int type = OBJ_obj2nid(safe->type);
        // Only an encrypted safe needs the password to unpack. A shrouded key bag is encrypted on
        // its own, so it can lie in a plain safe and is decrypted below.
        STACK_OF(PKCS12_SAFEBAG)* bags =
            type == NID_pkcs7_encrypted
                ? PKCS12_unpack_p7encdata(safe, password.c_str(), static_cast<int>(password.size()))
                : PKCS12_unpack_p7data(safe);
        OpenSSL::Check(bags != nullptr);
        for (int bag = 0; bag < sk_PKCS12_SAFEBAG_num(bags); ++bag) {
            const PKCS12_SAFEBAG* item = sk_PKCS12_SAFEBAG_value(bags, bag);
            // Bags of other types are passed over. Certificates are collected in file order;
            // should there be several keys, the last one stays.
            if (PKCS12_SAFEBAG_get_nid(item) == NID_certBag) {
                const auto certificate = OpenSSL::Own(PKCS12_SAFEBAG_get1_cert(item));
                contents.certificates.push_back(ToHex(OpenSSL::Encode(i2d_X509, certificate.get())));
            } else if (PKCS12_SAFEBAG_get_nid(item) == NID_pkcs8ShroudedKeyBag) {
                const auto info =
                    OpenSSL::Own(PKCS12_decrypt_skey(item, password.c_str(), static_cast<int>(password.size())));
                contents.key.reset(EVP_PKCS82PKEY(info.get()));
            }
        }
        // Frees the bags along with their stack. What was taken from them above has owners of its
        // own and remains valid.
        sk_PKCS12_SAFEBAG_pop_free(bags, PKCS12_SAFEBAG_free);
    }
    sk_PKCS7_pop_free(safes, PKCS7_free);
    return contents;
}

} // namespace

TEST(PKCS12, OpenSSLReadsTheKeyAndTheCertificatesInTheirOrder)
{
    const auto theirs = NewKey();
    const std::unique_ptr<PrivateKey> key = OurCopy(theirs.get());
    const auto other = NewKey();
    const ByteVector first = Certificate(theirs.get(), "first");
    const ByteVector second = Certificate(other.get(), "second");
    // The certificate of the key comes second on purpose: a writer that sorted it to the front
    // would fail the order check.
    const SecureBuffer certificates[] = {Buffer(second), Buffer(first)};

    const SecureBuffer pfx = MakePKCS12(GlobalPseudoRNG, Password, *key, certificates);
    const Contents contents = TheirReading(pfx, Password);
    // The comparison below needs a key, so the test stops here if none was found.
    ASSERT_TRUE(contents.key);
    // EVP_PKEY_eq can also return negative values, which would pass as true; 1 alone means equal.
    EXPECT_EQ(EVP_PKEY_eq(contents.key.get(), theirs.get()), 1);
    EXPECT_THAT(contents.certificates, testing::ElementsAre(ToHex(second), ToHex(first)));

    // OpenSSL's own reader, too.
    const auto p12 = OpenSSL::Decode(d2i_PKCS12, pfx.Span());
    EVP_PKEY* parsedKey = nullptr;
    X509* parsedCertificate = nullptr;
    STACK_OF(X509)* chain = nullptr;
    // Picks the certificate that matches the key, so it gives "first" although "second" lies ahead
    // of it in the file. The caller owns all three results.
    OpenSSL::Check(PKCS12_parse(p12.get(), Password.c_str(), &parsedKey, &parsedCertificate, &chain));
    const OpenSSL::Ptr<EVP_PKEY> ownedKey(parsedKey);
    const OpenSSL::Ptr<X509> ownedCertificate(parsedCertificate);
    sk_X509_pop_free(chain, X509_free);
    EXPECT_EQ(ToHex(OpenSSL::Encode(i2d_X509, parsedCertificate)), ToHex(first));

    const SecureBuffer again = MakePKCS12(GlobalPseudoRNG, Password, *key, certificates);
    // Same input, other bytes: fresh random values go into every PFX, while the contents read back
    // the same.
    EXPECT_NE(again, pfx);
    EXPECT_THAT(TheirReading(again, Password).certificates, testing::ElementsAre(ToHex(second), ToHex(first)));
    EXPECT_ANY_THROW(TheirReading(pfx, "wrong password"));
}

TEST(PKCS12, WithoutCertificatesIsValidAndHoldsTheKeyAlone)
{
    const auto theirs = NewKey();
    // The temporary key copy lives until the end of this statement, which is long enough for the
    // call.
    const SecureBuffer pfx = MakePKCS12(GlobalPseudoRNG, Password, *OurCopy(theirs.get()), {});
    const Contents contents = TheirReading(pfx, Password);
    ASSERT_TRUE(contents.key);
    EXPECT_EQ(EVP_PKEY_eq(contents.key.get(), theirs.get()), 1);
    EXPECT_TRUE(contents.certificates.empty());
}

TEST(PKCS12, TakesOtherPasswordBasedEncryptions)
{
    const auto theirs = NewKey();
    const ByteVector certificate = Certificate(theirs.get(), "only");
    const SecureBuffer certificates[] = {Buffer(certificate)};
    // The two schemes differ in key length. The reading side is told neither, as the file itself
    // names the algorithms to decrypt with.
    const SecureBuffer pfx = MakePKCS12(GlobalPseudoRNG, Password, *OurCopy(theirs.get()), certificates,
                                        "PBE-PKCS5v20(SHA-1,AES-256/CBC)", "PBE-PKCS5v20(SHA-1,AES-128/CBC)");
    const Contents contents = TheirReading(pfx, Password);
    ASSERT_TRUE(contents.key);
    EXPECT_EQ(EVP_PKEY_eq(contents.key.get(), theirs.get()), 1);
    EXPECT_THAT(contents.certificates, testing::ElementsAre(ToHex(certificate)));
}
