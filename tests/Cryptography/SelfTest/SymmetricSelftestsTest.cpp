/*
 * Checks the known-answer self-tests of the symmetric algorithms from two sides. The first test
 * recomputes the vectors with other implementations: OpenSSL where it has the algorithm, and a
 * small model written out here for GOST 28147 and its generator. The fixture tests then run the
 * KAT functions on a factory that holds the default provider, with altered vectors or with
 * providers whose DES is wrong on purpose, and compare the exception text or the result per
 * provider. They pick vectors by index, so the order of the tables matters: DES comes first, the
 * GOST ciphers start at index 3, and HMAC(SHA-1) is the fourth MAC.
 */
#include "Cryptography/SelfTest/SymmetricSelftests.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/SCANName.h"
#include "Common/Runtime/LibraryState.h"
#include "Cryptography/BaseProvider.h"
#include "Cryptography/Cipher/DES.h"
#include "Cryptography/Cipher/GOST28147SBox.h"
#include "Cryptography/Cipher/OpenSSLCiphers.h"
#include "Support/OpenSSL.h"
#include "Support/Throws.h"

#include <bit>

using namespace ZARNBase;

namespace {

/// GOST 28147-89 encryption as the standard writes it, over a named s-box.
ByteVector GOSTEncrypt(std::string_view sboxName, ByteView key, ByteView block)
{
    const GOST28147SBox sbox(sboxName);
    // Reads four bytes as a little-endian word: 01 00 00 00 gives 1. The bytes are widened to
    // uint32_t before the shift, because a uint8_t promotes to int and a shift by 24 could reach
    // its sign bit.
    const auto word = [](ByteView bytes, size_t at) {
        return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
               uint32_t{bytes[at + 3]} << 24;
    };
    uint32_t n1 = word(block, 0);
    uint32_t n2 = word(block, 4);
    for (size_t round = 0; round < 32; ++round) {
        // The eight key words are taken in ascending order three times, then once in descending
        // order: round 23 uses word 7, round 24 word 7 again, and round 31 word 0. The addition
        // wraps modulo 2^32, as the cipher requires.
        const uint32_t sum = n1 + word(key, 4 * (round < 24 ? round % 8 : 7 - round % 8));
        uint32_t substituted = 0;
        // Box 0 takes the lowest four bits and box 7 the highest, and the result returns to the
        // place it came from. A sum that ends in 0xA5 sends 5 to box 0 and 0xA to box 1.
        for (size_t box = 0; box < 8; ++box)
            substituted |= uint32_t{sbox.Substitute(box, sum >> (4 * box) & 15)} << (4 * box);
        const uint32_t t = std::rotl(substituted, 11) ^ n2;
        // The last round does not swap the halves: t stays in n2 and n1 is left as it was. In the
        // other rounds the old n1 moves to n2 before t replaces it, so these two lines cannot
        // change places.
        n2 = round == 31 ? t : n1;
        if (round != 31) n1 = t;
    }
    ByteVector out(8);
    for (size_t i = 0; i < 4; ++i) {
        out[i] = static_cast<uint8_t>(n1 >> (8 * i));
        out[4 + i] = static_cast<uint8_t>(n2 >> (8 * i));
    }
    return out;
}

ByteVector Xor(ByteVector a, ByteView b)
{
    // The length of a decides how far this runs, so b must be at least as long. Here both are
    // 8-byte GOST blocks.
    for (size_t i = 0; i < a.size(); ++i) a[i] ^= b[i];
    return a;
}

/// DSTU 4145-2002, annex B: D = E(time); each bit is the lowest of X = E(S ^ D), then S = E(X ^ D).
ByteVector GeneratorModel(std::string_view sbox, ByteView key, ByteVector state, ByteView time, size_t count)
{
    // D depends on the key and the time alone, so it is computed once and serves for the whole
    // output.
    const ByteVector d = GOSTEncrypt(sbox, key, time);
    ByteVector bytes(count);
    // The bytes start at zero, which lets the loop just set bits. The first bit generated becomes
    // bit 0 of its byte: the sequence 1, 0, 1 followed by five zeros gives 0x05. A byte costs
    // sixteen encryptions, two for a bit.
    for (uint8_t& byte : bytes) {
        for (int bit = 0; bit < 8; ++bit) {
            const ByteVector x = GOSTEncrypt(sbox, key, Xor(state, d));
            state = GOSTEncrypt(sbox, key, Xor(x, d));
            byte |= static_cast<uint8_t>((x[0] & 1) << bit);
        }
    }
    return bytes;
}

/// The s-box argument of "GOST28147(name)".
std::string SBoxOf(std::string_view cipher)
{
    return SCANName(cipher).ArgOr(0, "");
}

ByteVector ZeroPadded(ByteView message, size_t block)
{
    ByteVector padded(message.begin(), message.end());
    // Rounds up to whole blocks. With a block of 8, 9 bytes become (9 + 7) / 8 * 8 = 16, while 16
    // stay 16: a message that already fits gets no extra block, and an empty one stays empty.
    padded.resize((padded.size() + block - 1) / block * block);
    return padded;
}

/// The last block of the CBC encryption, under a zero IV, of the message padded with zeros (ISO 9797-1, method 1).
ByteVector OpenSSLCBCMAC(const std::string& cipher, ByteView key, ByteView message, size_t block)
{
    const ByteVector chained = OpenSSLCrypt(cipher + "-CBC", key, ByteVector(block), ZeroPadded(message, block), true);
    // The message needs at least one byte, since an empty one is padded to no block and there
    // would be no last block to take.
    return {chained.end() - static_cast<ptrdiff_t>(block), chained.end()};
}

ByteVector OpenSSLMAC(const char* mac, const char* parameter, const char* value, ByteView key, ByteView message)
{
    const OpenSSL::Ptr<EVP_MAC> algorithm = OpenSSL::Own(EVP_MAC_fetch(nullptr, mac, nullptr));
    const OpenSSL::Ptr<EVP_MAC_CTX> context = OpenSSL::Own(EVP_MAC_CTX_new(algorithm.get()));
    // A length of 0 tells OpenSSL to measure the string itself. The array must end with the end
    // marker, which is how OpenSSL finds its length.
    const OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(parameter, const_cast<char*>(value), 0),
                                     OSSL_PARAM_construct_end()};
    OpenSSL::Check(EVP_MAC_init(context.get(), key.data(), key.size(), parameters));
    OpenSSL::Check(EVP_MAC_update(context.get(), message.data(), message.size()));
    // Room for the longest result asked for here, the 32 bytes of HMAC(SHA-256). The real length
    // comes back from the final call, and the buffer is cut to it.
    ByteVector out(64);
    size_t length = 0;
    OpenSSL::Check(EVP_MAC_final(context.get(), out.data(), &length, out.size()));
    out.resize(length);
    return out;
}

/// ANSI X9.19: CBC-MAC under the first DES key, then decryption under the second and encryption under the first.
ByteVector OpenSSLX919(ByteView key, ByteView message)
{
    // A 16-byte key splits into two DES keys. With an 8-byte key both views would be the same, the
    // decryption and encryption below would cancel, and the plain CBC-MAC would remain.
    const ByteView k1 = key.first(8);
    const ByteView k2 = key.last(8);
    ByteVector mac = OpenSSLCBCMAC("DES", k1, message, 8);
    mac = OpenSSLCrypt("DES-ECB", k2, {}, mac, false);
    return OpenSSLCrypt("DES-ECB", k1, {}, mac, true);
}

// Chooses the oracle by the exact name in the vector, so a MAC added to the table needs a line
// here too. Without one the test fails by name instead of passing over the vector.
ByteVector OpenSSLMACOf(const MACVector& vector)
{
    const ByteVector key = FromHex(vector.key);
    const ByteVector message = FromHex(vector.input);
    const std::string name(vector.mac);
    if (name == "CBC-MAC(DES)") return OpenSSLCBCMAC("DES", key, message, 8);
    if (name == "CBC-MAC(AES-128)") return OpenSSLCBCMAC("AES-128", key, message, 16);
    if (name == "CMAC(AES-256)") return OpenSSLMAC("CMAC", "cipher", "AES-256-CBC", key, message);
    if (name == "HMAC(SHA-1)") return OpenSSLMAC("HMAC", "digest", "SHA1", key, message);
    if (name == "HMAC(SHA-256)") return OpenSSLMAC("HMAC", "digest", "SHA256", key, message);
    if (name == "X919-MAC") return OpenSSLX919(key, message);
    ADD_FAILURE() << "No oracle for " << name;
    return {};
}

/// A factory with the default provider, and perhaps another after it.
class Selftests : public testing::Test {
protected:
    Selftests() : factory(mutexes) { factory.AddProvider(std::make_unique<BaseProvider>()); }

    // Declared before the factory, because members are constructed in the order of declaration and
    // the factory's constructor takes it.
    NoMutexProducer mutexes;
    AlgorithmFactory factory;
};

/// DES whose encryption or decryption flips a bit of the first byte, offered under the name "DES".
class FaultyDES final : public BlockCipher {
public:
    explicit FaultyDES(bool encryptionFails) : m_encryptionFails(encryptionFails) {}

    std::string Name() const override { return "DES"; }
    void Clear() override { m_des.Clear(); }
    ZARNBase::KeyLengthSpecification KeyLengthSpecification() const override { return m_des.KeyLengthSpecification(); }
    size_t BlockSize() const override { return 8; }
    void EncryptBlocks(ByteSpan in, MutableByteSpan out) const override
    {
        m_des.EncryptBlocks(in, out);
        // One bit of the first output byte is enough for a mismatch, however many blocks the call
        // covers. The flag selects the faulty direction, so the other one still gives true DES.
        if (m_encryptionFails) out[0] ^= 1;
    }
    void DecryptBlocks(ByteSpan in, MutableByteSpan out) const override
    {
        m_des.DecryptBlocks(in, out);
        if (!m_encryptionFails) out[0] ^= 1;
    }
    // The copy keeps the fault but not the key, so it needs a key of its own before use.
    std::unique_ptr<BlockCipher> Clone() const override { return std::make_unique<FaultyDES>(m_encryptionFails); }

private:
    void KeySchedule(ByteSpan key) override { m_des.SetKey(key); }

    DES m_des;
    bool m_encryptionFails;
};

class FaultyProvider final : public Provider {
public:
    FaultyProvider(std::string name, bool encryptionFails) : m_name(std::move(name)), m_encryptionFails(encryptionFails)
    {
    }

    std::string Name() const override { return m_name; }
    std::unique_ptr<BlockCipher> FindBlockCipher(const SCANName& request, AlgorithmFactory&) const override
    {
        // DES is the one algorithm on offer; a request for any other name gets a null pointer.
        if (request.AlgorithmName() != "DES") return nullptr;
        return std::make_unique<FaultyDES>(m_encryptionFails);
    }

private:
    std::string m_name;
    bool m_encryptionFails;
};

} // namespace

TEST(SymmetricVectors, AgreeWithOpenSSLAndWithAModelOfGOST)
{
    for (const CipherModeVector& vector : CipherModeVectors) {
        SCOPED_TRACE(vector.cipher);
        const ByteVector key = FromHex(vector.key);
        const ByteVector iv = FromHex(vector.iv);
        const ByteVector input = FromHex(vector.input);
        if (SCANName(vector.cipher).AlgorithmName() == "GOST28147") {
            // The GOST vectors are checked in ECB alone, and the model encrypts just the first 8
            // bytes, so their input must be a single block.
            EXPECT_EQ(ToHex(GOSTEncrypt(SBoxOf(vector.cipher), key, input)), vector.ecb);
            continue;
        }
        const std::string cipher = OpenSSLCipherName(SCANName(vector.cipher).AlgorithmName(), key.size());
        EXPECT_EQ(ToHex(OpenSSLCrypt(cipher + "-ECB", key, {}, input, true)), vector.ecb);
        EXPECT_EQ(ToHex(OpenSSLCrypt(cipher + "-CBC", key, iv, input, true)), vector.cbc);
        EXPECT_EQ(ToHex(OpenSSLCrypt(cipher + "-CFB", key, iv, input, true)), vector.cfb);
        EXPECT_EQ(ToHex(OpenSSLCrypt(cipher + "-OFB", key, iv, input, true)), vector.ofb);
    }
    for (const HashVector& vector : HashVectors) {
        SCOPED_TRACE(vector.hash);
        // GOST R 34.11-94 has no OpenSSL oracle; its vectors are the published ones, checked by the hash's own tests.
        if (vector.hash.starts_with("GOST34311")) continue;
        EXPECT_EQ(ToHex(OpenSSL::Digest(std::string(vector.hash), FromHex(vector.input))), vector.output);
    }
    for (const MACVector& vector : MACVectors) {
        SCOPED_TRACE(vector.mac);
        EXPECT_EQ(ToHex(OpenSSLMACOf(vector)), vector.output);
    }
    for (const PRNGVector& vector : PRNGVectors) {
        SCOPED_TRACE(vector.cipher);
        const ByteVector output = FromHex(vector.output);
        // The length of the expected output decides how many bytes the model generates. The seed
        // is the starting state, and the time is encrypted into D.
        EXPECT_EQ(ToHex(GeneratorModel(SBoxOf(vector.cipher), FromHex(vector.key), FromHex(vector.seed),
                                       FromHex(vector.time), output.size())),
                  vector.output);
    }
}

TEST_F(Selftests, PassWithTheDefaultProvider)
{
    RunSymmetricSelftests(factory);
    // An algorithm without results raises no error, so the run above could pass without having
    // tested anything. This call shows that "Base" did give a result. The key and IV must be those
    // of the first vector, whose answer is expected.
    EXPECT_EQ(RunSymmetricKAT(SCANName("DES/CBC/NoPadding"),
                              {{"Key", "0123456789ABCDEF"},
                               {"IV", "1234567890ABCDEF"},
                               {"Input", std::string(CipherModeVectors[0].input)},
                               {"Output", std::string(CipherModeVectors[0].cbc)}},
                              factory),
              (KATResults{{"Base", true}}));
}

TEST_F(Selftests, AWrongAnswerNamesTheAlgorithmAndTheProvider)
{
    CipherModeVector des = CipherModeVectors[0];
    // Keeps the first 47 hex digits and puts a 7 after them, 48 digits or 24 bytes in all. The ECB
    // answer is untouched, so the error names DES/CBC.
    const std::string wrongCBC = std::string(des.cbc.substr(0, 47)) + "7";
    des.cbc = wrongCBC;
    EXPECT_THROW_TEXT(CipherModeKAT(factory, des), SelftestFailure,
                      "Internal error. Self test failed. Algorithm DES/CBC self-test failed (provider - Base)");

    // The encoder writes upper case, so a lower-case answer never matches.
    const std::string lowerCase = "a9993e364706816aba3e25717850c26c9cd0d89d";
    EXPECT_THROW_TEXT(HashKAT(factory, {"SHA-1", "616263", lowerCase}), SelftestFailure,
                      "Internal error. Self test failed. Algorithm SHA-1 self-test failed (provider - Base)");

    MACVector hmac = MACVectors[3];
    // Here the input is changed and the expected answer kept, which has to fail just as a wrong
    // answer does. The generator below gets another time for the same reason.
    hmac.key = "0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0C";
    EXPECT_THROW_TEXT(MACKAT(factory, hmac), SelftestFailure,
                      "Internal error. Self test failed. Algorithm HMAC(SHA-1) self-test failed (provider - Base)");

    PRNGVector generator = PRNGVectors[0];
    generator.time = "01E8764817000000";
    EXPECT_THROW_TEXT(PRNGKAT(factory, generator), SelftestFailure,
                      "Internal error. Self test failed. Algorithm PRNG-DSTU4145(GOST28147(PRNGSBox1)) self-test "
                      "failed (provider - Base)");
}

TEST_F(Selftests, TheGOSTCipherRunsInECBAlone)
{
    // Its vectors carry no CBC, CFB or OFB outputs, which would fail if they were run.
    for (const CipherModeVector& vector : CipherModeVectors.subspan(3)) CipherModeKAT(factory, vector);
    CipherModeVector wrong = CipherModeVectors[3];
    // The answer of the next vector is well formed but belongs to another one, so the comparison
    // itself has to catch it. The error names the cipher without a mode.
    wrong.ecb = CipherModeVectors[4].ecb;
    EXPECT_THROW_TEXT(
        CipherModeKAT(factory, wrong), SelftestFailure,
        "Internal error. Self test failed. Algorithm GOST28147(SBox1) self-test failed (provider - Base)");
}

TEST_F(Selftests, AModeFailsIfEitherDirectionIsWrongAndProvidersAreCheckedInNameOrder)
{
    // Added against the order of their names: the factory receives Base, Broken, Amiss, and the
    // results must come as Amiss, Base, Broken. The exception below names Amiss, where the order
    // of adding would give Broken.
    factory.AddProvider(std::make_unique<FaultyProvider>("Broken", false));
    factory.AddProvider(std::make_unique<FaultyProvider>("Amiss", true));
    const CipherModeVector& des = CipherModeVectors[0];
    const KATVector vector{{"Key", std::string(des.key)},
                           {"IV", std::string(des.iv)},
                           {"Input", std::string(des.input)},
                           {"Output", std::string(des.ecb)}};
    // "Amiss" encrypts wrongly, "Broken" decrypts wrongly.
    EXPECT_EQ(RunSymmetricKAT(SCANName("DES/ECB"), vector, factory),
              (KATResults{{"Amiss", false}, {"Base", true}, {"Broken", false}}));
    EXPECT_THROW_TEXT(CipherModeKAT(factory, des), SelftestFailure,
                      "Internal error. Self test failed. Algorithm DES/ECB self-test failed (provider - Amiss)");
}

TEST_F(Selftests, AnAlgorithmThatNoProviderOffersIsNotTested)
{
    EXPECT_TRUE(RunSymmetricKAT(SCANName("Serpent/CBC"), {{"Input", "00"}, {"Output", "11"}}, factory).empty());
    EXPECT_TRUE(RunPRNGKAT(SCANName("Serpent"), {{"Output", "11"}}, factory).empty());
    // Must return without throwing; an exception that escaped would fail the test.
    CheckKATResults("Serpent", {});
    // A mode that the provider cannot build gives no result either.
    EXPECT_TRUE(RunSymmetricKAT(SCANName("DES/XTS"), {{"Input", "00"}, {"Output", "11"}}, factory).empty());
}

TEST_F(Selftests, AnIVThatTheModeRefusesIsAnError)
{
    // The IV has 2 bytes where DES in CBC needs 8. The exception must reach the caller and not be
    // turned into a failed result for the provider.
    EXPECT_THROW(RunSymmetricKAT(SCANName("DES/CBC/NoPadding"),
                                 {{"Key", "0123456789ABCDEF"}, {"IV", "1234"}, {"Input", "00"}, {"Output", "00"}},
                                 factory),
                 InvalidIVLength);
}

TEST(SCANName, ThePaddingIsTheSecondModePart)
{
    EXPECT_EQ(SCANName("AES-128/CBC/OneAndZeros").CipherPadding(), "OneAndZeros");
    // A name without a second mode part, or without any mode, gives an empty padding and no error.
    EXPECT_EQ(SCANName("AES-128/CBC").CipherPadding(), "");
    EXPECT_EQ(SCANName("GOST28147(SBox1)").CipherPadding(), "");
}
