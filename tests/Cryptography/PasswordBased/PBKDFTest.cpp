/*
 * Checks the password-based key derivations against published vectors, against OpenSSL and against
 * hash chains worked out in the tests. The helpers bring both sides to the same form: one set
 * fetches or runs the library's object, the other calls OpenSSL with the same hash, salt and
 * count, and both return a ByteVector so that results compare byte by byte. Random inputs come
 * from generators with constant seeds. Tests that set a PKCS #12 purpose do so before deriving,
 * since the object keeps it as state.
 */
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Runtime/LibraryState.h"
#include "Cryptography/Cipher/PBKDFPKCS5.h"
#include "Cryptography/Cipher/PKCS12PBKDF.h"
#include "Cryptography/Cipher/PKCS52PBKDF.h"
#include "Support/OpenSSL.h"
#include "Support/RandomData.h"
#include "Support/Throws.h"

using namespace ZARNBase;
using namespace std::string_literals;

namespace {

// Throws on a name it doesn't list, so that a new hash in a test stops there and no null digest
// reaches OpenSSL. MD5 isn't needed here, since the PBKDF1 test takes its digests from
// OpenSSL::Digest.
const EVP_MD* OpenSSLHash(const std::string& name)
{
    if (name == "SHA-1") return EVP_sha1();
    if (name == "SHA-256") return EVP_sha256();
    if (name == "SHA-512") return EVP_sha512();
    throw std::invalid_argument(name);
}

// The factory hands out a pointer to a prototype and the caller gets a clone of its own. A null
// prototype becomes AlgorithmNotFound, so the tests can use the result without checking it.
std::unique_ptr<PBKDF> MakePBKDF(const std::string& name)
{
    const PBKDF* prototype = GlobalState().AlgorithmFactory().PrototypePBKDF(name);
    if (!prototype) throw AlgorithmNotFound(name);
    return prototype->Clone();
}

ByteVector Derived(PBKDF& pbkdf, size_t length, std::string_view passphrase, ByteView salt, uint32_t iterations)
{
    const SecureBuffer derived = pbkdf.Derive(length, passphrase, salt, iterations);
    return {derived.begin(), derived.end()};
}

// Length and passphrase size are passed explicitly, so a zero byte inside the passphrase counts
// like any other byte and doesn't end it.
ByteVector OpenSSLPBKDF2(const std::string& hash, size_t length, const std::string& passphrase, ByteView salt,
                         uint32_t iterations)
{
    ByteVector out(length);
    OpenSSL::Check(PKCS5_PBKDF2_HMAC(passphrase.data(), static_cast<int>(passphrase.size()), salt.data(),
                                     static_cast<int>(salt.size()), static_cast<int>(iterations), OpenSSLHash(hash),
                                     static_cast<int>(length), out.data()));
    return out;
}

ByteVector OpenSSLPKCS12(const std::string& hash, uint8_t id, size_t length, const std::string& passphrase,
                         ByteView salt, uint32_t iterations)
{
    // Big-endian UCS-2 with two zero bytes at the end; nothing at all for the empty passphrase.
    ByteVector password;
    // "smeg" becomes 00 73 00 6D 00 65 00 67 00 00, ten bytes. The cast is needed because char may
    // be signed, and narrowing it inside the braces would not compile.
    for (const char character : passphrase) password.insert(password.end(), {0, static_cast<uint8_t>(character)});
    if (!passphrase.empty()) password.insert(password.end(), {0, 0});
    ByteVector out(length);
    // OpenSSL takes the salt through a pointer to non-const, hence the const_cast on the read-only
    // view.
    OpenSSL::Check(PKCS12_key_gen_uni(password.data(), static_cast<int>(password.size()),
                                      const_cast<uint8_t*>(salt.data()), static_cast<int>(salt.size()), id,
                                      static_cast<int>(iterations), static_cast<int>(length), out.data(),
                                      OpenSSLHash(hash)));
    return out;
}

// The bytes are arbitrary, so a passphrase may hold zeros and values above 0x7F and need not be
// readable text.
std::string RandomPassphrase(RandomData& random, size_t length)
{
    const ByteVector bytes = random.Bytes(length);
    return {bytes.begin(), bytes.end()};
}

} // namespace

TEST(PBKDF, IsFoundByTheNameOfItsMACOrHash)
{
    AlgorithmFactory& factory = GlobalState().AlgorithmFactory();
    // Each pair holds the requested name and the name the object reports. A bare hash is taken as
    // the HMAC over it, while a MAC given by name stays as it is.
    const std::pair<const char*, const char*> found[] = {
        {"PBKDF2(SHA-1)", "PBKDF2(HMAC(SHA-1))"},
        {"PBKDF2(HMAC(SHA-256))", "PBKDF2(HMAC(SHA-256))"},
        {"PBKDF2(CMAC(AES-128))", "PBKDF2(CMAC(AES-128))"},
        {"PBKDF-PKCS12(SHA-256)", "PBKDF-PKCS12(SHA-256)"},
    };
    for (const auto& [request, name] : found) {
        const PBKDF* pbkdf = factory.PrototypePBKDF(request);
        ASSERT_NE(pbkdf, nullptr) << request;
        EXPECT_EQ(pbkdf->Name(), name);
    }
    // A missing or surplus argument, an unknown scheme and a trailing mode all give null. An
    // unknown algorithm inside a well-formed name throws instead, as the last check shows.
    for (const char* request :
         {"PBKDF2", "PBKDF2(SHA-1,SHA-1)", "PBKDF-PKCS12", "PBKDF1(SHA-1)", "PBKDF2(SHA-1)/CBC"}) {
        EXPECT_EQ(factory.PrototypePBKDF(request), nullptr) << request;
    }
    EXPECT_THROW_TEXT(factory.PrototypePBKDF("PBKDF2(Whirlpool)"), AlgorithmNotFound,
                      "Could not find any algorithm Whirlpool");
}

TEST(PBKDF2, GivesTheVectorsOfRFC6070)
{
    // The length to derive is taken from the hex key: the fourth vector asks for 25 bytes, one
    // whole SHA-1 block of 20 and 5 bytes of the next.
    struct Vector {
        // Passphrase and salt are std::string because the last vector has zero bytes inside them.
        // With the s suffix "pass\0word" keeps its 9 bytes; a plain literal would be cut to 4.
        std::string passphrase;
        std::string salt;
        uint32_t iterations;
        const char* key;
    };
    const Vector vectors[] = {
        {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {"pass\0word"s, "sa\0lt"s, 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    const std::unique_ptr<PBKDF> pbkdf = MakePBKDF("PBKDF2(SHA-1)");
    EXPECT_EQ(pbkdf->Name(), "PBKDF2(HMAC(SHA-1))");
    for (const Vector& vector : vectors) {
        SCOPED_TRACE(vector.key);
        const ByteVector key = FromHex(vector.key);
        EXPECT_EQ(Derived(*pbkdf, key.size(), vector.passphrase, AsBytes(vector.salt), vector.iterations), key);
    }
}

TEST(PBKDF2, AgreesWithOpenSSLOnRandomInputs)
{
    RandomData random(6070);
    for (const std::string hash : {"SHA-1", "SHA-256", "SHA-512"}) {
        const std::unique_ptr<PBKDF> pbkdf = MakePBKDF("PBKDF2(HMAC(" + hash + "))");
        for (int round = 0; round < 12; ++round) {
            const std::string passphrase = RandomPassphrase(random, random.Below(129));
            const ByteVector salt = random.Bytes(random.Below(40));
            const size_t length = random.Below(150);
            // One is added because an iteration count of zero is refused.
            const auto iterations = static_cast<uint32_t>(1 + random.Below(300));
            SCOPED_TRACE(hash + " " + std::to_string(passphrase.size()) + " " + std::to_string(length));
            EXPECT_EQ(Derived(*pbkdf, length, passphrase, salt, iterations),
                      OpenSSLPBKDF2(hash, length, passphrase, salt, iterations));
        }
    }
}

TEST(PBKDF2, TakesPassphrasesAsLongAsTheLongestHMACKey)
{
    const std::unique_ptr<PBKDF> pbkdf = MakePBKDF("PBKDF2(SHA-1)");
    const ByteVector salt = FromHex("0102030405060708");
    // 64 and 65 lie on either side of SHA-1's block size: HMAC pads a key of up to 64 bytes with
    // zeros and hashes a longer one first. 128 is the longest passphrase accepted. The 32 bytes
    // derived span two output blocks.
    for (const size_t length : {0, 1, 64, 65, 128}) {
        const std::string passphrase(length, 'p');
        EXPECT_EQ(Derived(*pbkdf, 32, passphrase, salt, 3), OpenSSLPBKDF2("SHA-1", 32, passphrase, salt, 3)) << length;
    }
    EXPECT_THROW_TEXT(pbkdf->Derive(32, std::string(129, 'p'), salt, 3), std::runtime_error,
                      "PBKDF PKCS#5 - can't accept passphrases of length 129");
    EXPECT_THROW_TEXT(pbkdf->Derive(32, "p", salt, 0), std::invalid_argument, "PBKDF PKCS#5 - invalid iteration count");
    EXPECT_TRUE(pbkdf->Derive(0, "p", salt, 1).empty());
}

// PBKDF1 is constructed directly from its hash, because the factory gives null for its name.
TEST(PBKDF1, IteratesTheHashOverPassphraseAndSalt)
{
    RandomData random(1);
    for (const std::string hash : {"SHA-1", "MD5"}) {
        PBKDFPKCS5 pbkdf(GetHashFunction(hash));
        EXPECT_EQ(pbkdf.Name(), "PBKDF1(" + hash + ")");
        for (const uint32_t iterations : {1u, 2u, 1000u}) {
            const std::string passphrase = RandomPassphrase(random, random.Below(30));
            const ByteVector salt = random.Bytes(8);
            ByteVector chain(passphrase.begin(), passphrase.end());
            chain.insert(chain.end(), salt.begin(), salt.end());
            // The first round hashes passphrase and salt together; later rounds hash only the
            // previous digest. With a count of 1 the result is therefore the plain digest of both.
            for (uint32_t i = 0; i < iterations; ++i) chain = OpenSSL::Digest(hash, chain);
            // Sixteen bytes are the whole of an MD5 digest and the start of a 20-byte SHA-1
            // digest, so truncation is covered too.
            chain.resize(16);
            EXPECT_EQ(Derived(pbkdf, 16, passphrase, salt, iterations), chain) << hash << " " << iterations;
        }
    }
    PBKDFPKCS5 pbkdf(GetHashFunction("SHA-1"));
    // PBKDF1 yields no more than one digest, so 20 bytes is the limit with SHA-1 and 21 is
    // refused.
    EXPECT_EQ(pbkdf.Derive(20, "p", {}, 1).size(), 20u);
    EXPECT_THROW_TEXT(pbkdf.Derive(21, "p", {}, 1), std::invalid_argument, "PBKDF PKCS#5 - key length too long");
    EXPECT_THROW_TEXT(pbkdf.Derive(16, "p", {}, 0), std::invalid_argument, "PBKDF PKCS#5 - invalid iteration count");
}

TEST(PKCS12PBKDF, AgreesWithOpenSSLForEveryPurpose)
{
    RandomData random(7292);
    for (const std::string hash : {"SHA-1", "SHA-256"}) {
        const std::unique_ptr<PBKDF> prototype = MakePBKDF("PBKDF-PKCS12(" + hash + ")");
        EXPECT_EQ(prototype->Name(), "PBKDF-PKCS12(" + hash + ")");
        for (int round = 0; round < 12; ++round) {
            // Empty passphrases, lengths that cut the salt and the password short, and several blocks.
            const std::string passphrase = RandomPassphrase(random, round < 2 ? 0 : random.Below(70));
            // The salt is never empty here, as OpenSSL would refuse it. Its length falls on both
            // sides of the 64-byte block to which PKCS #12 repeats it.
            const ByteVector salt = random.Bytes(1 + random.Below(130));
            const size_t length = 1 + random.Below(100);
            const auto iterations = static_cast<uint32_t>(1 + random.Below(50));
            // Rounds 0, 1, 2, 3 give purposes 1, 2, 3, 1, so each purpose is met four times per
            // hash.
            const auto purpose = static_cast<uint8_t>(1 + round % 3);
            auto pbkdf = prototype->Clone();
            // The unchecked cast relies on the name requested above: a PBKDF-PKCS12 prototype
            // clones to a PKCS12PBKDF.
            static_cast<PKCS12PBKDF&>(*pbkdf).SetDiversifier(purpose);
            SCOPED_TRACE(hash + " " + std::to_string(passphrase.size()) + " " + std::to_string(salt.size()));
            EXPECT_EQ(Derived(*pbkdf, length, passphrase, salt, iterations),
                      OpenSSLPKCS12(hash, purpose, length, passphrase, salt, iterations));
        }
    }
}

TEST(PKCS12PBKDF, DerivesKeyMaterialUnlessToldOtherwise)
{
    PKCS12PBKDF pbkdf(GetHashFunction("SHA-1"));
    const ByteVector salt = FromHex("0A58CF64530D823F");
    EXPECT_EQ(pbkdf.Diversifier(), PKCS12PBKDF::KeyMaterial);
    EXPECT_EQ(Derived(pbkdf, 24, "smeg", salt, 1), OpenSSLPKCS12("SHA-1", 1, 24, "smeg", salt, 1));
    pbkdf.SetDiversifier(PKCS12PBKDF::MACKey);
    EXPECT_EQ(Derived(pbkdf, 20, "smeg", salt, 10000), OpenSSLPKCS12("SHA-1", 3, 20, "smeg", salt, 10000));
    // The clone starts again with KeyMaterial although its source is set to MACKey. Code that
    // clones must set the purpose on the clone.
    const std::unique_ptr<PBKDF> clone = pbkdf.Clone();
    EXPECT_EQ(Derived(*clone, 24, "smeg", salt, 1), OpenSSLPKCS12("SHA-1", 1, 24, "smeg", salt, 1));

    // OpenSSL refuses an empty salt. With an empty passphrase too, I is empty and A is the hash iterated over D.
    ByteVector chain(64, PKCS12PBKDF::IV);
    // The first round hashes the 64 bytes of D, the other two the 20-byte digest before them,
    // which matches the three iterations requested below.
    for (int i = 0; i < 3; ++i) chain = OpenSSL::Digest("SHA-1", chain);
    pbkdf.SetDiversifier(PKCS12PBKDF::IV);
    EXPECT_EQ(Derived(pbkdf, 8, "", {}, 3), ByteVector(chain.begin(), chain.begin() + 8));

    EXPECT_THROW_TEXT(pbkdf.Derive(24, "smeg", salt, 0), std::invalid_argument,
                      "PBKDF PKCS#12 - invalid iteration count");
}

TEST(PKCS12PBKDF, KeepsTheFullWidthOfAnInputBlockWhoseSumBeginsWithAZeroByte)
{
    // With an empty passphrase and a 64-byte salt, I is that one block; for the second output block it becomes
    // I + B + 1 mod 2^512, B being A = SHA-1(D || I) repeated. Find a salt for which that sum begins with a zero byte.
    RandomData random(512);
    // A sum begins with a zero byte about once in 256 salts, so 20000 attempts are ample and the
    // limit only keeps the loop from running forever.
    for (int attempt = 0;; ++attempt) {
        ASSERT_LT(attempt, 20000) << "No salt found";
        const ByteVector salt = random.Bytes(64);
        // D fills one 64-byte block, and the salt follows unrepeated because it fills the next one
        // exactly. A single digest is enough for A, as the derivation below uses one iteration.
        ByteVector input(64, PKCS12PBKDF::KeyMaterial);
        input.insert(input.end(), salt.begin(), salt.end());
        const ByteVector chain = OpenSSL::Digest("SHA-1", input);
        unsigned carry = 1;
        unsigned first = 0;
        // The addition runs from the last byte to the first. A is repeated to 64 bytes by the
        // index, so byte 63 of the salt meets chain[63 % 20], which is chain[3]. Salt 0x80, chain
        // 0x7F and carry 1 add up to 0x100: the byte is 0 and the carry 1. The carry left at the
        // end is dropped, which is the reduction modulo 2^512.
        for (size_t i = salt.size(); i-- > 0;) {
            const unsigned sum = carry + salt[i] + chain[i % chain.size()];
            first = sum & 0xFF;
            carry = sum >> 8;
        }
        // After the loop, first holds the most significant byte of the sum.
        if (first != 0) continue;

        PKCS12PBKDF pbkdf(GetHashFunction("SHA-1"));
        // Forty bytes need the second SHA-1 block, the first one that depends on the sum. If its
        // leading zero byte were lost, the input block would be 63 bytes long and the last 20
        // bytes would differ.
        EXPECT_EQ(Derived(pbkdf, 40, "", salt, 1), OpenSSLPKCS12("SHA-1", 1, 40, "", salt, 1));
        return;
    }
}
