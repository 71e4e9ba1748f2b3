/*
 * Checks password-based encryption against OpenSSL in both directions, then pins down the encoded
 * parameters byte by byte and the names and values that have to be refused. A round trip makes
 * fresh parameters, sets the passphrase, keeps the encoded parameters beside the ciphertext and
 * builds the decryptor from the OID and those bytes alone. The tests of refused parameters and
 * names set no passphrase, so there the error has to come from the lookup itself. Both OpenSSL
 * tests walk the same table of schemes and leave out the OpenSSL part where its cipher can't be
 * loaded.
 */
#include "Common/Pipes/MemoryDataSource.h"
#include "Common/Runtime/FixedPRNG.h"
#include "Cryptography/Cipher/PBELookup.h"
#include "Support/OpenSSL.h"
#include "Support/RandomData.h"
#include "Support/Throws.h"

#include <openssl/provider.h>

using namespace ZARNBase;

namespace {

// One scheme as the factory is asked for it, as the object then names itself, and by its OID. The
// two names differ in form: the key length of TDEA-192 is in bits and comes back as TDEA-24, in
// bytes, and SHA-160 comes back as SHA-1.
struct Scheme {
    const char* name;
    const char* processorName;
    const char* oid;
};

// The PBES2 schemes share one OID, so their cipher has to be read from the parameters. Each of the
// older schemes has an OID of its own that settles both hash and cipher.
const Scheme Schemes[] = {
    {"PBE-PKCS5v20(SHA-1,AES-128/CBC)", "PBE-PKCS5v20(AES-128,SHA-1)", "1.2.840.113549.1.5.13"},
    {"PBE-PKCS5v20(SHA-1,AES-192/CBC)", "PBE-PKCS5v20(AES-192,SHA-1)", "1.2.840.113549.1.5.13"},
    {"PBE-PKCS5v20(SHA-1,AES-256/CBC)", "PBE-PKCS5v20(AES-256,SHA-1)", "1.2.840.113549.1.5.13"},
    {"PBE-PKCS5v20(SHA-1,TDEA/CBC)", "PBE-PKCS5v20(TDEA,SHA-1)", "1.2.840.113549.1.5.13"},
    {"PBE-PKCS5v20(SHA-1,DES/CBC)", "PBE-PKCS5v20(DES,SHA-1)", "1.2.840.113549.1.5.13"},
    {"PBE-PKCS12(SHA-1,TDEA-192/CBC)", "PBE-PKCS12(SHA-1,TDEA-24/CBC)", "1.2.840.113549.1.12.1.3"},
    {"PBE-PKCS12(SHA-1,TDEA-128/CBC)", "PBE-PKCS12(SHA-1,TDEA-16/CBC)", "1.2.840.113549.1.12.1.4"},
    {"PBE-PKCS5v15(MD5,DES/CBC)", "PBE-PKCS5v15(DES,MD5)", "1.2.840.113549.1.5.3"},
    {"PBE-PKCS5v15(SHA-160,DES/CBC)", "PBE-PKCS5v15(DES,SHA-1)", "1.2.840.113549.1.5.10"},
};

// What a receiver needs besides the passphrase. Nothing else passes from encryption to decryption,
// so whatever the encoded parameters lost would show as a failed round trip.
struct Encrypted {
    ZARNBase::OID oid;
    ByteVector parameters;
    ByteVector ciphertext;
};

// Copies into a plain ByteVector, so that the result owns its bytes and compares directly with the
// expected ones.
ByteVector Bytes(ByteSpan bytes)
{
    return {bytes.begin(), bytes.end()};
}

Encrypted EncryptWith(const std::string& name, std::string_view passphrase, ByteView plaintext, RandomData& random)
{
    std::unique_ptr<PBE> pbe = GetPBE(name);
    // Enough for an AES scheme, which draws a 12-byte salt and then a 16-byte IV.
    FixedPRNG rng(random.Bytes(12 + 16));
    pbe->NewParameters(rng);
    pbe->SetKey(passphrase);
    // The parameters have to be encoded here, since the next statement moves the object into the
    // channel and leaves pbe null.
    Encrypted encrypted{pbe->OID(), Bytes(pbe->EncodeParameters()), {}};
    encrypted.ciphertext = Bytes(RunThroughChannel(std::move(pbe), plaintext));
    return encrypted;
}

ByteVector DecryptWith(const Encrypted& encrypted, std::string_view passphrase)
{
    MemoryDataSource parameters(encrypted.parameters);
    // No scheme name is passed in: the object must find its cipher, salt and iteration count from
    // the OID and the encoding.
    std::unique_ptr<PBE> pbe = GetPBEByOID(encrypted.oid, parameters);
    pbe->SetKey(passphrase);
    return Bytes(RunThroughChannel(std::move(pbe), encrypted.ciphertext));
}

/// Whether OpenSSL can run the cipher: single DES lives in its legacy provider, which may be missing.
bool OpenSSLHasCipherOf(const std::string& name)
{
    // Of the names in the table, only the three single DES schemes contain "DES/". The others
    // return at once, without loading a provider.
    if (name.find("DES/") == std::string::npos || name.find("TDEA") != std::string::npos) return true;
    using Loaded = std::unique_ptr<OSSL_PROVIDER, decltype(&OSSL_PROVIDER_unload)>;
    // Being static, the providers are loaded once, on first need, and stay loaded until the
    // program ends. A failed load leaves a null pointer, which makes the answer false.
    static const Loaded legacy(OSSL_PROVIDER_load(nullptr, "legacy"), OSSL_PROVIDER_unload);
    // Loading one provider by hand stops OpenSSL from loading the default one.
    static const Loaded standard(OSSL_PROVIDER_load(nullptr, "default"), OSSL_PROVIDER_unload);
    return legacy && standard;
}

/// OpenSSL's password-based encryption or decryption under an algorithm identifier.
ByteVector OpenSSLPBE(const ZARNBase::OID& oid, ByteView parameters, const std::string& passphrase, ByteView in,
                      bool encrypt)
{
    // The 1 makes OpenSSL take the text as dotted numbers only, not as the name of an object.
    const std::unique_ptr<ASN1_OBJECT, void (*)(ASN1_OBJECT*)> algorithm(OBJ_txt2obj(oid.AsString().c_str(), 1),
                                                                         ASN1_OBJECT_free);
    // The decoder moves the pointer it is given past what it has read, so it gets a copy of the
    // address.
    const uint8_t* read = parameters.data();
    const std::unique_ptr<ASN1_TYPE, void (*)(ASN1_TYPE*)> type(
        d2i_ASN1_TYPE(nullptr, &read, static_cast<long>(parameters.size())), ASN1_TYPE_free);
    OpenSSL::Check(algorithm && type);
    const auto context = OpenSSL::Own(EVP_CIPHER_CTX_new());
    // The OID selects key derivation and cipher, and the parameters supply the salt, the iteration
    // count and, for PBES2, the IV. The context is therefore ready for data after this one call.
    OpenSSL::Check(EVP_PBE_CipherInit(algorithm.get(), passphrase.data(), static_cast<int>(passphrase.size()),
                                      type.get(), context.get(), encrypt));
    // Padding adds at most one block, and the largest block among these ciphers is 16 bytes.
    ByteVector out(in.size() + 16);
    int length = 0;
    int last = 0;
    OpenSSL::Check(EVP_CipherUpdate(context.get(), out.data(), &length, in.data(), static_cast<int>(in.size())) ||
                   in.empty());
    OpenSSL::Check(EVP_CipherFinal_ex(context.get(), out.data() + length, &last));
    // The output comes in two parts, because decryption holds back the last block until the
    // padding can be checked. For one byte encrypted with AES, the update gives 0 bytes and the
    // final call gives 1.
    out.resize(static_cast<size_t>(length + last));
    return out;
}

/// The algorithm identifier that OpenSSL makes for a scheme, as OID and encoded parameters.
std::pair<ZARNBase::OID, ByteVector> OpenSSLParameters(const std::string& name, ByteView salt, int iterations)
{
    X509_ALGOR* algorithm = nullptr;
    // The names are matched by their parts, and the last alternative in each branch takes whatever
    // is left, which is single DES. A scheme added to the table needs a case here, or it would be
    // given the parameters of DES.
    if (name.starts_with("PBE-PKCS5v20")) {
        const std::string cipher = name.find("AES-128") != std::string::npos   ? "AES-128-CBC"
                                   : name.find("AES-192") != std::string::npos ? "AES-192-CBC"
                                   : name.find("AES-256") != std::string::npos ? "AES-256-CBC"
                                   : name.find("TDEA") != std::string::npos    ? "DES-EDE3-CBC"
                                                                               : "DES-CBC";
        // The null IV lets OpenSSL draw a random one. HMAC with SHA-1 is named outright because
        // OpenSSL would otherwise choose the function itself; as the default of PBKDF2 it is left
        // out of the encoding, which matters since the decoder refuses that field.
        algorithm =
            PKCS5_pbe2_set_iv(EVP_get_cipherbyname(cipher.c_str()), iterations, const_cast<uint8_t*>(salt.data()),
                              static_cast<int>(salt.size()), nullptr, NID_hmacWithSHA1);
    } else {
        const int nid = name.find("TDEA-192") != std::string::npos   ? NID_pbe_WithSHA1And3_Key_TripleDES_CBC
                        : name.find("TDEA-128") != std::string::npos ? NID_pbe_WithSHA1And2_Key_TripleDES_CBC
                        : name.find("MD5") != std::string::npos      ? NID_pbeWithMD5AndDES_CBC
                                                                     : NID_pbeWithSHA1AndDES_CBC;
        algorithm = PKCS5_pbe_set(nid, iterations, salt.data(), static_cast<int>(salt.size()));
    }
    OpenSSL::Check(algorithm != nullptr);
    const ASN1_OBJECT* oid = nullptr;
    const void* parameter = nullptr;
    int type = 0;
    // The pointers handed out here still belong to the algorithm identifier, so the OID is turned
    // into text and the parameters are encoded before it is freed.
    X509_ALGOR_get0(&oid, &type, &parameter, algorithm);
    char dotted[80];
    // The 1 asks for dotted numbers even where OpenSSL knows a name, because the OID is built from
    // this text.
    OBJ_obj2txt(dotted, sizeof dotted, oid, 1);
    ByteVector encoded = OpenSSL::Encode(i2d_ASN1_TYPE, algorithm->parameter);
    X509_ALGOR_free(algorithm);
    return {ZARNBase::OID(dotted), encoded};
}

} // namespace

TEST(PBE, EncryptsWhatOpenSSLDecryptsAndDecryptsItself)
{
    RandomData random(8018);
    for (const Scheme& scheme : Schemes) {
        SCOPED_TRACE(scheme.name);
        const std::unique_ptr<PBE> pbe = GetPBE(scheme.name);
        EXPECT_EQ(pbe->Name(), scheme.processorName);
        EXPECT_EQ(pbe->OID().AsString(), scheme.oid);

        // These lengths cover no input, less than a block, exact blocks, both sides of 64 and
        // inputs of several thousand bytes.
        for (const size_t length : {0, 1, 8, 63, 64, 65, 4097, 10000}) {
            const ByteVector plaintext = random.Bytes(length);
            const std::string passphrase = "pass" + std::to_string(length);
            const Encrypted encrypted = EncryptWith(scheme.name, passphrase, plaintext, random);
            EXPECT_EQ(encrypted.oid.AsString(), scheme.oid);
            const size_t block = std::string(scheme.name).find("AES") != std::string::npos ? 16 : 8;
            // Padding adds between one byte and a whole block, so the ciphertext is longer than
            // the plaintext even when that fills its blocks. With 16-byte blocks, 63 bytes give (3
            // + 1) * 16 = 64, 64 bytes give 80 and none give 16.
            EXPECT_EQ(encrypted.ciphertext.size(), (length / block + 1) * block);
            EXPECT_EQ(DecryptWith(encrypted, passphrase), plaintext);
            // Without the cipher in OpenSSL, the round trip above still tests the scheme.
            if (OpenSSLHasCipherOf(scheme.name)) {
                EXPECT_EQ(OpenSSLPBE(encrypted.oid, encrypted.parameters, passphrase, encrypted.ciphertext, false),
                          plaintext);
            }
        }
    }
}

TEST(PBE, DecryptsWhatOpenSSLEncrypts)
{
    RandomData random(7292);
    for (const Scheme& scheme : Schemes) {
        // Here OpenSSL does the encrypting, so without its cipher nothing is left to test.
        if (!OpenSSLHasCipherOf(scheme.name)) continue;
        SCOPED_TRACE(scheme.name);
        // The PKCS #5 v1.5 schemes take a salt of exactly 8 bytes; a 9-byte one is refused in a
        // test below.
        const ByteVector salt = random.Bytes(std::string(scheme.name).starts_with("PBE-PKCS5v20") ? 16 : 8);
        // OpenSSL leaves out the key length of a cipher whose key has one length.
        const auto [oid, parameters] = OpenSSLParameters(scheme.name, salt, 2048);
        const ByteVector plaintext = random.Bytes(1000);
        // The same OID and parameters go to OpenSSL for encryption and to the library for
        // decryption, so the decoder has to cope with an encoding that it did not write.
        Encrypted encrypted{oid, parameters, OpenSSLPBE(oid, parameters, "Passwort", plaintext, true)};
        EXPECT_EQ(DecryptWith(encrypted, "Passwort"), plaintext);
    }
}

TEST(PBE, MakesNewPBES2ParametersAndReadsThemBack)
{
    // The first 12 bytes are to become the salt and the other 16 the IV. One run starts at 00 and
    // the other at 10, so a swap or a wrong length would show in the encoding.
    const ByteVector random = FromHex("000102030405060708090A0B 101112131415161718191A1B1C1D1E1F");
    std::unique_ptr<PBE> pbe = GetPBE("PBE-PKCS5v20(SHA-1,AES-256/CBC)");
    FixedPRNG rng(random);
    pbe->NewParameters(rng);
    // RFC 8018, A.2 and A.4: PBKDF2 with a 12-byte salt, 10000 iterations and a 32-byte key; AES-256 with its IV.
    const ByteVector expected = FromHex("3043"
                                        "3022 06092A864886F70D01050C 3015 040C000102030405060708090A0B 02022710 020120"
                                        "301D 060960864801650304012A 0410101112131415161718191A1B1C1D1E1F");
    EXPECT_EQ(Bytes(pbe->EncodeParameters()), expected);

    // Decoding and encoding again must give the same bytes, so no field may be lost or changed on
    // the way.
    MemoryDataSource parameters(expected);
    EXPECT_EQ(Bytes(GetPBEByOID(pbe->OID(), parameters)->EncodeParameters()), expected);
}

TEST(PBE, ReadsPBES2ParametersWithDefaultsAndRefusesBadOnes)
{
    // Decodes the parameters and encodes them again, which makes visible what was understood,
    // defaults included.
    const auto decoded = [](const std::string& hex) {
        MemoryDataSource parameters(FromHex(hex));
        return Bytes(GetPBEByOID(ZARNBase::OID("1.2.840.113549.1.5.13"), parameters)->EncodeParameters());
    };
    const std::string aes256 = " 301D 060960864801650304012A 0410101112131415161718191A1B1C1D1E1F";
    // Without a key length, the cipher's longest key.
    EXPECT_EQ(decoded("303C 301B 06092A864886F70D01050C 300E 04080001020304050607 02022710" + aes256),
              FromHex("303F 301E 06092A864886F70D01050C 3011 04080001020304050607 02022710 020120" + aes256));

    struct Refusal {
        std::string parameters;
        std::string text;
    };
    // The enclosing lengths fit in each entry, so it is the content that gets refused: a salt of 7
    // bytes where 8 were accepted above, the OID of PBES2 in place of PBKDF2, AES in ECB mode, and
    // a signature algorithm in place of a cipher.
    const Refusal refusals[] = {
        {"303B 301A 06092A864886F70D01050C 300D 040700010203040506 02022710" + aes256,
         "Decoding error - PBE PKCS#5 - encoded salt is too small"},
        {"3043 3022 06092A864886F70D01050D 3015 040C000102030405060708090A0B 02022710 020120" + aes256,
         "Decoding error - PBE PKCS#5 - unknown KDF algorithm 1.2.840.113549.1.5.13"},
        {"3043 3022 06092A864886F70D01050C 3015 040C000102030405060708090A0B 02022710 020110"
         " 301D 0609608648016503040101 0410101112131415161718191A1B1C1D1E1F",
         "Decoding error - PBE PKCS#5 - invalid cipher specification 2.16.840.1.101.3.4.1.1"},
        {"3043 3022 06092A864886F70D01050C 3015 040C000102030405060708090A0B 02022710 020120"
         " 301D 06092A864886F70D01010A 0410101112131415161718191A1B1C1D1E1F",
         "Decoding error - PBE PKCS#5 - don't know parameter format for RSA/PSS-MGF1"},
    };
    for (const Refusal& refusal : refusals) EXPECT_THROW_TEXT(decoded(refusal.parameters), DecodingError, refusal.text);

    // A pseudo-random function is not read, not even the default one.
    EXPECT_THROW(decoded("3051 3030 06092A864886F70D01050C 3023 040C000102030405060708090A0B 02022710 020120"
                         " 300C 06082A864886F70D0207 0500" +
                         aes256),
                 DecodingError);
}

TEST(PBE, RefusesEveryCutPBES2ParameterSetAsMalformed)
{
    const ByteVector whole =
        FromHex("3043 3022 06092A864886F70D01050C 3015 040C000102030405060708090A0B 02022710 020120"
                " 301D 060960864801650304012A 0410101112131415161718191A1B1C1D1E1F");
    // Runs from no bytes at all to one byte short of the whole. The outer header still promises 67
    // bytes, and wherever the cut falls, in a tag, a length or a value, the error must be a
    // DecodingError and no other type.
    for (size_t length = 0; length < whole.size(); ++length) {
        const ByteVector cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(length));
        MemoryDataSource parameters(cut);
        EXPECT_THROW(GetPBEByOID(ZARNBase::OID("1.2.840.113549.1.5.13"), parameters), DecodingError) << length;
    }
}

TEST(PBE, RefusesBytesAfterTheParametersOfEachScheme)
{
    const std::string aes256 = " 301D 060960864801650304012A 0410101112131415161718191A1B1C1D1E1F";
    const std::string pbkdf2 = " 06092A864886F70D01050C 3015 040C000102030405060708090A0B 02022710 020120";
    // Each OID has an accepted entry beside the refused ones, which shows that the extra bytes
    // alone cause the refusal. In the entry with a NULL inside the identifier, the lengths grow by
    // two, from 43 and 22 to 45 and 24, so that the structure itself stays well formed.
    const struct {
        const char* oid;
        std::string parameters;
        bool accepted;
    } cases[] = {
        {"1.2.840.113549.1.5.13", "3043 3022" + pbkdf2 + aes256, true},
        {"1.2.840.113549.1.5.13", "3043 3022" + pbkdf2 + aes256 + " 0500", false},
        // After the PBKDF2 parameters, inside their algorithm identifier.
        {"1.2.840.113549.1.5.13", "3045 3024" + pbkdf2 + " 0500" + aes256, false},
        {"1.2.840.113549.1.5.3", "300E 04080102030405060708 02020800", true},
        {"1.2.840.113549.1.5.3", "300E 04080102030405060708 02020800 00", false},
        {"1.2.840.113549.1.12.1.3", "3009 0403010203 02020800", true},
        {"1.2.840.113549.1.12.1.3", "3009 0403010203 02020800 3000", false},
    };
    for (const auto& [oid, parameters, accepted] : cases) {
        SCOPED_TRACE(parameters);
        MemoryDataSource source(FromHex(parameters));
        if (accepted) {
            EXPECT_NO_THROW(GetPBEByOID(ZARNBase::OID(oid), source));
        } else {
            EXPECT_THROW(GetPBEByOID(ZARNBase::OID(oid), source), DecodingError);
        }
    }
}

// The errors must come from reading the parameters, before a passphrase is set. In 020500FFFFFFFF
// the leading 00 keeps the INTEGER positive, which gives 4294967295.
TEST(PBE, RefusesAKeyLengthThatTheCipherDoesNotTakeBeforeAnyWork)
{
    const auto decode = [](const std::string& hex) {
        MemoryDataSource parameters(FromHex(hex));
        return GetPBEByOID(ZARNBase::OID("1.2.840.113549.1.5.13"), parameters);
    };
    const std::string aes256 = " 301D 060960864801650304012A 0410101112131415161718191A1B1C1D1E1F";
    // Derived, the largest iteration count and key length would take hours and gigabytes.
    EXPECT_THROW_TEXT(decode("304A 3029 06092A864886F70D01050C 301C 040C000102030405060708090A0B"
                             " 020500FFFFFFFF 020500FFFFFFFF" +
                             aes256),
                      InvalidKeyLength, "AES-256 can't accept a key of length 4294967295");
    // 16 bytes would be a valid AES key, but the cipher named in these parameters is AES-256, and
    // the length is held against that one.
    EXPECT_THROW_TEXT(
        decode("3043 3022 06092A864886F70D01050C 3015 040C000102030405060708090A0B 02022710 020110" + aes256),
        InvalidKeyLength, "AES-256 can't accept a key of length 16");
}

TEST(PBE, RefusesIterationCountsOfNoneOrAboveTenMillionBeforeAnyWork)
{
    const auto decode = [](const char* oid, const std::string& hex) {
        MemoryDataSource parameters(FromHex(hex));
        return GetPBEByOID(ZARNBase::OID(oid), parameters);
    };
    const std::string pbes2 = "1.2.840.113549.1.5.13";
    const std::string aes256 = " 301D 060960864801650304012A 0410101112131415161718191A1B1C1D1E1F";
    struct Count {
        std::string encoding; // An INTEGER of four bytes' content.
        bool accepted;
    };
    // Hex 989680 is 10000000, the largest count accepted; 989681 is one more, and the last entry
    // is zero. The fixed width of four bytes lets all three fit the same enclosing lengths below.
    const Count counts[] = {{"020400989680", true}, {"020400989681", false}, {"020400000000", false}};
    for (const Count& count : counts) {
        SCOPED_TRACE(count.encoding);
        const std::string pbes2Hex =
            "3041 3020 06092A864886F70D01050C 3013 04080001020304050607 " + count.encoding + " 020120" + aes256;
        const std::string pbes1Hex = "3010 04080102030405060708 " + count.encoding;
        // The limit has to hold for each family of schemes. The two older ones encode just a salt
        // and a count, so they share one string. The c_str() gives the first pair the same type as
        // the others, which the braced list requires. Even the count of ten million costs nothing
        // here, because no key is set.
        for (const auto& [oid, hex] : {std::pair{pbes2.c_str(), pbes2Hex}, std::pair{"1.2.840.113549.1.5.3", pbes1Hex},
                                       std::pair{"1.2.840.113549.1.12.1.3", pbes1Hex}}) {
            if (count.accepted) {
                EXPECT_NO_THROW(decode(oid, hex)) << oid;
            } else {
                EXPECT_THROW_TEXT(decode(oid, hex), DecodingError,
                                  "Decoding error - PBE - iteration count is out of range");
            }
        }
    }
}

TEST(PBE, ReadsPBES1AndPKCS12Parameters)
{
    const auto decoded = [](const char* oid, const char* hex) {
        MemoryDataSource parameters(FromHex(hex));
        return Bytes(GetPBEByOID(ZARNBase::OID(oid), parameters)->EncodeParameters());
    };
    // A PKCS #12 salt may be as short as 3 bytes, while the PKCS #5 v1.5 scheme below insists on
    // 8.
    EXPECT_EQ(decoded("1.2.840.113549.1.12.1.3", "3009 0403010203 02020800"), FromHex("3009 0403010203 02020800"));
    EXPECT_EQ(decoded("1.2.840.113549.1.5.3", "300E 04080102030405060708 02020800"),
              FromHex("300E 04080102030405060708 02020800"));
    EXPECT_THROW_TEXT(decoded("1.2.840.113549.1.5.3", "300F 0409010203040506070809 02020800"), DecodingError,
                      "Decoding error - PBE PKCS#5 v1.5 - encoded salt is not 8 octets");
    // The two messages tell the cases apart: the first OID is known but its cipher is not
    // available, so the cipher is named; the second is not known at all and is named itself.
    EXPECT_THROW_TEXT(decoded("1.2.840.113549.1.5.4", "300E 04080102030405060708 02020800"), AlgorithmNotFound,
                      "Could not find any algorithm RC2");
    EXPECT_THROW_TEXT(decoded("1.2.840.113549.1.5.14", "300E 04080102030405060708 02020800"), AlgorithmNotFound,
                      "Could not find any algorithm 1.2.840.113549.1.5.14");
}

TEST(PBE, RefusesNamesOfOtherSchemes)
{
    struct Refusal {
        const char* name;
        const char* text;
    };
    // These names have the right form, but a part does not suit the scheme. PKCS #12 needs the key
    // length in the cipher name, so TDEA/CBC fails there though PBES2 takes it, and the 64 bits of
    // TDEA-64 are reported as 8 bytes.
    const Refusal invalid[] = {
        {"PBE-PKCS5v20(SHA-256,AES-128/CBC)", "PBE PKCS#5 - invalid digest SHA-256"},
        {"PBE-PKCS5v20(SHA-1,AES-128/ECB)", "PBE - invalid cipher mode AES-128/ECB"},
        {"PBE-PKCS5v20(SHA-1,AES-128)", "PBE - invalid cipher specification AES-128"},
        {"PBE-PKCS5v20(SHA-1,GOST28147/CBC)", "PBE PKCS#5 - invalid cipher GOST28147"},
        {"PBE-PKCS12(SHA-1,TDEA-64/CBC)", "PBE PKCS#12 - invalid key length 8"},
        {"PBE-PKCS12(SHA-1,TDEA/CBC)", "PBE - invalid cipher specification TDEA/CBC"},
        {"PBE-PKCS12(SHA-1,AES-128-128/CBC)", "PBE - invalid cipher specification AES-128-128/CBC"},
        {"PBE-PKCS12(SHA-1,DES-64/CBC)", "PBE PKCS#12 - unknown Cipher DES"},
        {"PBE-PKCS12(SHA-256,TDEA-192/CBC)", "PBE PKCS#12 - unknown hash SHA-256"},
        {"PBE-PKCS5v15(SHA-256,DES/CBC)", "PBE PKCS#5 v1.5 - invalid hash - SHA-256"},
        {"PBE-PKCS5v15(SHA-1,TDEA/CBC)", "PBE PKCS#5 v1.5 - invalid cipher - TDEA"},
    };
    for (const Refusal& refusal : invalid) EXPECT_THROW_TEXT(GetPBE(refusal.name), std::invalid_argument, refusal.text);

    // Too few arguments, too many, and algorithms that can't be found are each reported with an
    // exception type of their own.
    EXPECT_THROW_TEXT(GetPBE("PBE-PKCS5v20(SHA-1)"), std::range_error, "Algorithm argument out of range");
    EXPECT_THROW_TEXT(GetPBE("PBE-PKCS5v20(SHA-1,AES-128/CBC,X)"), InvalidAlgorithmName,
                      "Invalid algorithm name - PBE-PKCS5v20(SHA-1,AES-128/CBC,X)");
    // A missing cipher is reported by its own name, without the mode, whereas an unknown scheme is
    // reported by the full name that was asked for.
    EXPECT_THROW_TEXT(GetPBE("PBE-PKCS5v20(SHA-1,Blowfish/CBC)"), AlgorithmNotFound,
                      "Could not find any algorithm Blowfish");
    EXPECT_THROW_TEXT(GetPBE("PBE-PKCS12(SHA-1,RC4-128/CBC)"), AlgorithmNotFound, "Could not find any algorithm RC4");
    EXPECT_THROW_TEXT(GetPBE("PBE-Other(SHA-1,AES-128/CBC)"), AlgorithmNotFound,
                      "Could not find any algorithm PBE-Other(SHA-1,AES-128/CBC)");
}

TEST(PBE, AWrongPassphraseFailsTheUnpadding)
{
    RandomData random(5);
    int refused = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const Encrypted encrypted =
            EncryptWith("PBE-PKCS5v20(SHA-1,AES-128/CBC)", "right", random.Bytes(random.Below(100)), random);
        // By chance a wrong key can give valid padding; decryption then returns without an error
        // and the attempt is not counted. An exception of another type is not caught here and
        // fails the test.
        try {
            DecryptWith(encrypted, "wrong");
        } catch (const DecodingError& error) {
            EXPECT_STREQ(error.what(), "Decoding error - PKCS7");
            ++refused;
        }
    }
    // A wrong key passes the padding check with a chance of about 1 in 200.
    EXPECT_GE(refused, 17);
}
