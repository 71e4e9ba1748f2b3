/*
 * Checks the reading and writing of PKCS#8 private key containers against OpenSSL in both
 * directions. OpenSSL makes the keys and wraps them, plain or encrypted; the code under test loads
 * them and writes them out again, and OpenSSL compares the result with the key it started from.
 * Load goes as far as a key object, while KeyBitsOf stops at the decrypted key bits, which suits
 * cases about the container alone. Bad containers are made by changing bytes of a good one or are
 * encoded by hand. The generated keys are shared between tests through a static map.
 */
#include "Certificates/PKCS8.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/Codecs/PEM.h"
#include "Common/Pipes/MemoryDataSource.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Support/OpenSSL.h"
#include "Support/Throws.h"

#include <map>

using namespace ZARNBase;

namespace {

// The full text has to match, so rewording the message in the decoder breaks the refusal test.
const char* const DecodingFailed = "Decoding error - PKCS#8 - private key decoding failed";
const std::string Password = "correct horse";

// The name is either "RSA" or a curve name that OpenSSL understands, as it goes straight into key
// generation. The algorithm is what AlgorithmName() has to return for the loaded key, so two
// curves share "ECDSA".
struct KeyKind {
    const char* name;
    const char* algorithm;
};

// Tests pick entries by index, Kinds[1] and Kinds[2], so new kinds belong at the end.
const KeyKind Kinds[] = {{"RSA", "RSA"}, {"brainpoolP256r1", "ECDSA"}, {"prime256v1", "ECDSA"}};

// Makes the key on first request and keeps it until the process ends, which spares repeated RSA
// generation. The map owns the key; callers must not free the pointer.
const EVP_PKEY* OpenSSLKey(const KeyKind& kind)
{
    static std::map<std::string, OpenSSL::Ptr<EVP_PKEY>> keys;
    OpenSSL::Ptr<EVP_PKEY>& key = keys[kind.name];
    if (!key) {
        // The function is variadic, so the RSA size must really be a size_t: a plain int literal
        // would be read back with the wrong type.
        key = std::string(kind.name) == "RSA" ? OpenSSL::Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t{2048}))
                                              : OpenSSL::Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", kind.name));
    }
    return key.get();
}

ByteVector TheirPlain(const EVP_PKEY* key)
{
    // The conversion returns a new structure, which is freed here once its encoding has been
    // copied out.
    const auto info = OpenSSL::Own(EVP_PKEY2PKCS8(key));
    return OpenSSL::Encode(i2d_PKCS8_PRIV_KEY_INFO, info.get());
}

/// Encrypted by OpenSSL under a PBES2 scheme (with its PRF written only where it is not HMAC-SHA-1) or a PKCS #12 one.
ByteVector TheirEncrypted(const EVP_PKEY* key, int scheme, int prf = NID_hmacWithSHA1)
{
    const auto info = OpenSSL::Own(EVP_PKEY2PKCS8(key));
    // The null salt and the null IV make OpenSSL draw random ones, so two calls give different
    // containers for the same key. The pointer stays raw because PKCS8_set0_pbe takes it over when
    // it succeeds.
    X509_ALGOR* pbe = scheme == NID_pbes2 ? PKCS5_pbe2_set_iv(EVP_aes_256_cbc(), 2048, nullptr, 0, nullptr, prf)
                                          : PKCS5_pbe_set(scheme, 2048, nullptr, 0);
    OpenSSL::Check(pbe != nullptr);
    const auto sig = OpenSSL::Own(PKCS8_set0_pbe(Password.data(), static_cast<int>(Password.size()), info.get(), pbe));
    return OpenSSL::Encode(i2d_X509_SIG, sig.get());
}

/// What OpenSSL reads of our container; null if it refuses it.
OpenSSL::Ptr<EVP_PKEY> TheirReading(ByteView der, const std::string& password)
{
    OpenSSL::Ptr<PKCS8_PRIV_KEY_INFO> info;
    // An empty password selects the plain form, so this helper cannot try an empty password on an
    // encrypted container.
    if (password.empty()) {
        info = OpenSSL::Decode(d2i_PKCS8_PRIV_KEY_INFO, der);
    } else {
        const auto sig = OpenSSL::Decode(d2i_X509_SIG, der);
        if (!sig) return nullptr;
        // A failed decryption gives null here, which the check below turns into a refusal just
        // like an undecodable plain container.
        info.reset(PKCS8_decrypt(sig.get(), password.data(), static_cast<int>(password.size())));
    }
    if (!info) return nullptr;
    return OpenSSL::Ptr<EVP_PKEY>(EVP_PKCS82PKEY(info.get()));
}

std::unique_ptr<PrivateKey> Load(ByteView bytes, std::string_view password)
{
    MemoryDataSource source(bytes);
    return LoadPKCS8PrivateKey(source, GlobalPseudoRNG, password);
}

// Returns the decrypted key bits without making a key from them. The algorithm identifier is read
// because the decoder needs somewhere to put it, and is then dropped.
SecureBuffer KeyBitsOf(ByteView bytes, std::string_view password)
{
    MemoryDataSource source(bytes);
    AlgorithmIdentifier algorithm;
    return DecodePKCS8(source, password, algorithm);
}

std::string PEM(ByteView der, const char* label)
{
    return PEMEncode(der, label);
}

/// The value of the outer SEQUENCE.
ByteVector BodyOf(ByteView der)
{
    // In the long form the low seven bits of the second byte count the length bytes that follow.
    // For 30 82 04 BD that is 2, so the header has 4 bytes; for 30 0B the short form gives 2.
    const size_t header = der[1] & 0x80 ? 2 + (der[1] & 0x7F) : 2;
    return {der.begin() + static_cast<std::ptrdiff_t>(header), der.end()};
}

/// The SEQUENCE with more items at its end.
ByteVector Extended(ByteView der, ByteView items)
{
    // The body is wrapped anew instead of appending to the whole, because the outer length has to
    // cover the added items.
    ByteVector body = BodyOf(der);
    body.insert(body.end(), items.begin(), items.end());
    return ToVector(WrapInSequence(body));
}

} // namespace

// Runs three kinds of key through six containers each, and writes every loaded key once plain and
// twice encrypted. The plain and PEM rows that carry a password show that a password is ignored
// where nothing is encrypted.
TEST(PKCS8, ReadsTheContainersOfOpenSSLAndWritesContainersThatItReads)
{
    for (const KeyKind& kind : Kinds) {
        SCOPED_TRACE(kind.name);
        const EVP_PKEY* theirs = OpenSSLKey(kind);
        const struct {
            const char* form;
            ByteVector container;
            std::string password;
        } containers[] = {
            {"plain", TheirPlain(theirs), ""},
            {"plain, with a password", TheirPlain(theirs), Password},
            {"PBES2 with AES-256", TheirEncrypted(theirs, NID_pbes2), Password},
            {"PKCS #12 with TDEA", TheirEncrypted(theirs, NID_pbe_WithSHA1And3_Key_TripleDES_CBC), Password},
            {"PEM", ToBytes(PEM(TheirPlain(theirs), "PRIVATE KEY")), "any"},
            {"encrypted PEM", ToBytes(PEM(TheirEncrypted(theirs, NID_pbes2), "ENCRYPTED PRIVATE KEY")), Password},
        };
        for (const auto& container : containers) {
            SCOPED_TRACE(container.form);
            const std::unique_ptr<PrivateKey> key = Load(container.container, container.password);
            // An algorithm that cannot be made gives a null key and no exception, so this has to
            // stop the test before the key is used.
            ASSERT_TRUE(key);
            EXPECT_EQ(key->AlgorithmName(), kind.algorithm);

            const OpenSSL::Ptr<EVP_PKEY> plain = TheirReading(ToVector(EncodePKCS8(*key)), "");
            ASSERT_TRUE(plain);
            // EVP_PKEY_eq returns 1 for equal keys but 0 or a negative number otherwise, so a test
            // for non-zero would accept errors.
            EXPECT_EQ(EVP_PKEY_eq(plain.get(), theirs), 1);
            // The empty name asks for the default scheme, which the next test pins down as PBES2
            // with AES-256.
            for (const char* pbe : {"", "PBE-PKCS12(SHA-1,TDEA-192/CBC)"}) {
                SCOPED_TRACE(pbe);
                const SecureBuffer ours = EncryptPKCS8(*key, GlobalPseudoRNG, Password, pbe);
                const OpenSSL::Ptr<EVP_PKEY> decrypted = TheirReading(ToVector(ours), Password);
                ASSERT_TRUE(decrypted);
                EXPECT_EQ(EVP_PKEY_eq(decrypted.get(), theirs), 1);
                EXPECT_FALSE(TheirReading(ToVector(ours), "wrong"));
            }
        }
    }
}

// Encrypts one key twice under one password, then takes the first container apart to see the
// scheme and its parameters.
TEST(PKCS8, EncryptsUnderPBES2WithAES256AndFreshParametersEachTime)
{
    const std::unique_ptr<PrivateKey> key = Load(TheirPlain(OpenSSLKey(Kinds[1])), "");
    const SecureBuffer first = EncryptPKCS8(*key, GlobalPseudoRNG, Password);
    const SecureBuffer second = EncryptPKCS8(*key, GlobalPseudoRNG, Password);
    EXPECT_NE(first, second);
    // The containers differ while the key bits agree, so the difference lies in the encryption and
    // not in the key.
    EXPECT_EQ(KeyBitsOf(ToVector(first), Password), KeyBitsOf(ToVector(second), Password));

    // RFC 8018: PBES2 { PBKDF2 { salt of 12 bytes, 10000 iterations, 32-byte key }, AES-256-CBC { IV } }.
    const auto sig = OpenSSL::Decode(d2i_X509_SIG, ToVector(first));
    ASSERT_TRUE(sig);
    const X509_ALGOR* algorithm = nullptr;
    // The algorithm pointer is lent from inside sig, which therefore has to stay alive until the
    // parameters are encoded.
    X509_SIG_get0(sig.get(), &algorithm, nullptr);
    EXPECT_EQ(OBJ_obj2nid(algorithm->algorithm), NID_pbes2);
    const ByteVector parameters = OpenSSL::Encode(i2d_X509_ALGOR, const_cast<X509_ALGOR*>(algorithm));
    // The random salt lies between the two fixed pieces, hence two searches. The length 0x15 is
    // 21: 14 bytes for the salt, 4 for the iterations and 3 for the key length. That leaves no
    // room for a PRF, so the default HMAC-SHA-1 applies.
    EXPECT_THAT(ToHex(parameters), testing::HasSubstr("06092A864886F70D01050C"            // PBKDF2
                                                      "3015040C"));                       // its parameters, the salt
    EXPECT_THAT(ToHex(parameters), testing::HasSubstr("02022710020120"                    // 10000 iterations, 32 bytes
                                                      "301D060960864801650304012A0410")); // AES-256-CBC
}

// A wrong password, damage and an unsupported scheme give the same exception and text, so a caller
// cannot tell them apart by the message.
TEST(PKCS8, RefusesWhatItCannotReadWithOneText)
{
    const ByteVector plain = TheirPlain(OpenSSLKey(Kinds[1]));
    const ByteVector encrypted = TheirEncrypted(OpenSSLKey(Kinds[1]), NID_pbes2);
    ByteVector version1 = plain;
    // The difference in size is the length of the outer header. The version follows as 02 01 00,
    // so its value is two bytes further on.
    version1[plain.size() - BodyOf(plain).size() + 2] = 1;
    // The outer length still counts the byte that is gone.
    ByteVector truncated(plain.begin(), plain.end() - 1);
    ByteVector damaged = encrypted;
    // The ciphertext ends the container, so the fifth byte from the end lies in its last AES
    // block, and changing it garbles the whole decrypted block with the padding.
    damaged[damaged.size() - 5] ^= 0x55;
    // The content is a good PKCS#8 container, so the label alone has to cause the refusal.
    const std::string rsaLabel = PEM(plain, "RSA PRIVATE KEY");
    const ByteVector emptyKeyBits = ToVector(DEREncoder()
                                                 .BeginConstructed(ASN1Tag::Sequence)
                                                 .EncodeUInt32(0)
                                                 .AddRawBytes(FromHex("300B06072A8648CE3D02010500"))
                                                 .EncodeString({}, ASN1Tag::OctetString)
                                                 .EndConstructed()
                                                 .TakeContents());
    const struct {
        const char* what;
        ByteVector container;
        std::string password;
    } cases[] = {
        {"no bytes", {}, ""},
        {"an encrypted container without a password", encrypted, ""},
        {"a wrong password", encrypted, "wrong"},
        {"a damaged encryption", damaged, Password},
        {"version 1", version1, ""},
        {"a cut container", truncated, Password},
        {"the PEM label of PKCS #1", ToBytes(rsaLabel), ""},
        {"no key bits", emptyKeyBits, ""},
        // OpenSSL names its PRF, HMAC-SHA-256, in the PBKDF2 parameters; the reader takes HMAC-SHA-1 alone.
        {"PBES2 with a PRF", TheirEncrypted(OpenSSLKey(Kinds[1]), NID_pbes2, NID_hmacWithSHA256), Password},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.what);
        EXPECT_THROW_TEXT(KeyBitsOf(example.container, example.password), DecodingError, DecodingFailed);
    }

    // Not a plain container that happens to fail, but a damaged encrypted one.
    EXPECT_THROW(KeyBitsOf(Extended(encrypted, FromHex("0500")), Password), InvalidState);
}

// Compares key bits with those of the bare container, so neither the PEM wrapping nor trailing
// attributes may change the result.
TEST(PKCS8, ReadsPEMWhereverItsHeaderComesInTheFirstBytesAndIgnoresAttributes)
{
    const ByteVector plain = TheirPlain(OpenSSLKey(Kinds[2]));
    const SecureBuffer keyBits = KeyBitsOf(plain, "");

    // The character "0" is the byte 0x30, the tag of a SEQUENCE. A reader that judged by the first
    // byte alone would take this text for DER.
    ByteVector prefixed = ToBytes("0 is a SEQUENCE, but this text is\n" + PEM(plain, "PRIVATE KEY"));
    EXPECT_EQ(KeyBitsOf(prefixed, ""), keyBits);

    // [0] attributes after the key bits, as RFC 5958 allows.
    EXPECT_EQ(KeyBitsOf(Extended(plain, FromHex("A00630040602 2A03")), Password), keyBits);
}

TEST(PKCS8, NamesAnAlgorithmWithoutANameAndGivesNoKeyForOneItCannotMake)
{
    // Takes a complete AlgorithmIdentifier in hex. The key bits are two arbitrary bytes, because
    // an empty string would already be refused for its own sake.
    const auto container = [](const char* algorithm) {
        return ToVector(DEREncoder()
                            .BeginConstructed(ASN1Tag::Sequence)
                            .EncodeUInt32(0)
                            .AddRawBytes(FromHex(algorithm))
                            .EncodeString(FromHex("0102"), ASN1Tag::OctetString)
                            .EndConstructed()
                            .TakeContents());
    };
    // The bytes 29 04 01 are the OID: 0x29 is 41, or 40 * 1 + 1, which gives 1.1, followed by 4
    // and 1.
    EXPECT_THROW_TEXT(Load(container("30050603290401"), ""), PKCS8Exception,
                      "Decoding error - PKCS8 - PKCS#8 - unknown algorithm OID - 1.1.4.1");
    // SHA-1 has a name, but is no key.
    EXPECT_FALSE(Load(container("300706052B0E03021A"), ""));
}
