/*
 * Asks the base provider directly for algorithms and key operations, and checks both what it hands
 * out and how it declines. The fixture passes in the global state's factory, through which names
 * nested in a request, such as the hash of an HMAC, are found. Declining takes two forms that the
 * tests keep apart: a null pointer for a request the provider does not offer, and an exception for
 * some requests whose outer form it knows but whose inner part is wrong. Results are checked
 * against published values or against OpenSSL.
 */
#include "Cryptography/BaseProvider.h"

#include "Common/ASN1/OIDNames.h"
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/KeyedProcessor.h"
#include "Common/Algorithms/PBKDF.h"
#include "Common/Algorithms/PublicKeyOperations.h"
#include "Common/Algorithms/SCANName.h"
#include "Common/Algorithms/StreamCipher.h"
#include "Common/Pipes/Channel.h"
#include "Common/Runtime/LibraryState.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/Cipher/OpenSSLCiphers.h"
#include "Cryptography/KeyAgreement/DHKeyAgreeOperation.h"
#include "Cryptography/KeyAgreement/ECDH.h"
#include "Cryptography/PublicKey/DHKey.h"
#include "Cryptography/PublicKey/DSAKey.h"
#include "Cryptography/PublicKey/ECDHKey.h"
#include "Cryptography/PublicKey/ECDSAKey.h"
#include "Cryptography/PublicKey/FixedWindowExponentiator.h"
#include "Cryptography/PublicKey/MontgomeryExponentiator.h"
#include "Cryptography/PublicKey/RSAKey.h"
#include "Cryptography/SelfTest/PublicKeyVectors.h"
#include "Cryptography/Signature/DSAOperations.h"
#include "Cryptography/Signature/ECDSA.h"
#include "Cryptography/Signature/RSAOperations.h"
#include "Support/OpenSSL.h"
#include "Support/RandomData.h"
#include "Support/Throws.h"

using namespace ZARNBase;

namespace {

BigInteger FromHexText(std::string_view hex)
{
    return BigInteger::Decode(FromHex(hex));
}

// Keys a clone, so the prototype stays as it was. Callers may pass a dereferenced temporary, which
// lives until the end of the full expression. The block must be a whole number of cipher blocks,
// since the output gets the same size.
ByteVector Encrypted(const BlockCipher& prototype, ByteView key, ByteView block)
{
    std::unique_ptr<BlockCipher> cipher = prototype.Clone();
    cipher->SetKey(key);
    ByteVector out(block.size());
    cipher->EncryptBlocks(block, out);
    return out;
}

ByteVector Digest(HashFunction& hash, std::string_view message)
{
    hash.Update(ToBytes(message));
    const SecureBuffer digest = hash.Final();
    return {digest.begin(), digest.end()};
}

// Key and IV must be set before the move: the channel owns the processor afterwards, and the local
// pointer is null. The message then runs through as a whole, and everything the channel produced
// is read back.
ByteVector Through(std::unique_ptr<KeyedProcessor> processor, ByteView key, ByteView iv, ByteView message)
{
    processor->SetKey(key);
    processor->SetIV(iv);
    Channel channel(std::move(processor));
    channel.ProcessMessage(message);
    const SecureBuffer out = channel.ReadAll();
    return {out.begin(), out.end()};
}

// A null pointer gives false, so a true result also shows that the provider offered an object at
// all. Classes derived from the expected one pass too.
template <class Expected, class Given>
bool Is(const std::unique_ptr<Given>& object)
{
    return dynamic_cast<const Expected*>(object.get()) != nullptr;
}

class BaseProviderTest : public testing::Test {
protected:
    std::unique_ptr<BlockCipher> Cipher(std::string_view name) const
    {
        return provider.FindBlockCipher(SCANName(name), factory);
    }
    std::unique_ptr<HashFunction> Hash(std::string_view name) const
    {
        return provider.FindHashFunction(SCANName(name), factory);
    }
    std::unique_ptr<MessageAuthenticationCode> MAC(std::string_view name) const
    {
        return provider.FindMAC(SCANName(name), factory);
    }
    std::unique_ptr<PBKDF> KDF(std::string_view name) const { return provider.FindPBKDF(SCANName(name), factory); }
    std::unique_ptr<KeyedProcessor> Mode(std::string_view name,
                                         CipherDirection direction = CipherDirection::Encrypt) const
    {
        return provider.CipherModeProcessor(name, direction, factory);
    }

    const BaseProvider provider;
    // This factory belongs to the global state and is shared between tests, while the provider is
    // made anew for each one.
    AlgorithmFactory& factory = GlobalState().AlgorithmFactory();
};

} // namespace

TEST_F(BaseProviderTest, OffersTheBlockCiphersByTheirExactNames)
{
    EXPECT_EQ(provider.Name(), "Base");
    for (const char* name : {"AES-128", "AES-192", "AES-256", "DES", "TDEA", "GOST28147"}) {
        const std::unique_ptr<BlockCipher> cipher = Cipher(name);
        ASSERT_NE(cipher, nullptr) << name;
        EXPECT_EQ(cipher->Name(), name);
    }
    // Names match exactly: neither another case nor a family name without its key size will do.
    for (const char* name : {"aes-128", "AES", "GOST", "Blowfish"}) {
        EXPECT_EQ(Cipher(name), nullptr) << name;
    }
    EXPECT_EQ(provider.FindStreamCipher(SCANName("RC4"), factory), nullptr);
}

TEST_F(BaseProviderTest, ChoosesTheGOSTTableByItsArgument)
{
    // The blocks of the shared GOST 28147-89 data, encrypted under each table.
    const ByteVector key = FromHex("000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F");
    const ByteVector block = FromHex("0001020304050607");
    // The same key and block give another result under SBox1, so the request without an argument
    // stands for a different table.
    EXPECT_EQ(ToHex(Encrypted(*Cipher("GOST28147"), key, block)), "E393A17DF2B6DE6F");
    EXPECT_EQ(ToHex(Encrypted(*Cipher("GOST28147(SBox1)"), key, block)), "D48F98745D38B9D2");
    EXPECT_EQ(Cipher("GOST28147(SBox1)")->Name(), "GOST28147(SBox1)");
    // The cipher is known here and only its table is not, so the lookup throws instead of
    // returning null. Table names depend on case as well.
    EXPECT_THROW_TEXT(Cipher("GOST28147(sbox1)"), std::invalid_argument, "GOST 28147 - unknown s-box - sbox1");
}

TEST_F(BaseProviderTest, OffersTheHashesAndChecksumsAndIgnoresTheirArguments)
{
    // Each digest is that of the text 123456789. The two SHA-1 rows expect the same value, because
    // the argument in the second is ignored.
    const std::pair<const char*, const char*> digests[] = {
        // The check values of the CRC catalogue: CRC-24/OpenPGP and CRC-32/ISO-HDLC.
        {"CRC24", "21CF02"},
        {"CRC32", "CBF43926"},
        {"MD5", "25F9E794323B453885F5181F1B624D0B"},
        {"SHA-1", "F7C3BC1D808E04732ADF679965CCC34CA7AE3441"},
        {"SHA-1(SHA-256)", "F7C3BC1D808E04732ADF679965CCC34CA7AE3441"},
        {"SHA-224", "9B3E61BF29F17C75572FAE2E86E17809A4513D07C8A18152ACF34521"},
        {"SHA-256", "15E2B0D3C33891EBB0F1EF609EC419420C20E320CE94C65FBC8C3312448EB225"},
        {"SHA-384", "EB455D56D2C1A69DE64E832011F3393D45F3FA31D6842F21AF92D2FE469C499DA5E3179847334A18479C8D1DEDEA1BE3"},
        {"SHA-512", "D9E6762DD1C8EAF6D61B3C6192FC408D4D6D5F1176D0C29169BC24E71C3F274AD27FCD5811B313D681F7E55EC02D73D4"
                    "99C95455B6B5BB503ACF574FBA8FFE85"},
    };
    for (const auto& [name, digest] : digests) {
        const std::unique_ptr<HashFunction> hash = Hash(name);
        ASSERT_NE(hash, nullptr) << name;
        EXPECT_EQ(ToHex(Digest(*hash, "123456789")), digest) << name;
    }
    // Here the argument does count: it chooses the table used inside the hash, as it does for the
    // cipher.
    const std::unique_ptr<HashFunction> gost = Hash("GOST34311(SBox1)");
    ASSERT_NE(gost, nullptr);
    // GOST R 34.11-94, the test parameter set.
    EXPECT_EQ(ToHex(Digest(*gost, "message digest")),
              "AD4434ECB18F2C99B60CBE59EC3D2469582B65273F48DE72DB2FDE16A4889A4D");
    EXPECT_EQ(ToHex(Digest(*Hash("GOST34311"), "")),
              "DA37BDF41145E39E34111775B40646E8059C2E969C1460BB98ABCCB26F0F76A5");
    for (const char* name : {"sha-1", "SHA-2", "SHA1", "Whirlpool"}) EXPECT_EQ(Hash(name), nullptr) << name;
}

TEST_F(BaseProviderTest, BuildsMACsOverTheFactorysAlgorithms)
{
    // Each row pairs a request with the name the object then reports. SHA-160 comes back as SHA-1,
    // since the inner name goes through the aliases. X919-MAC takes no notice of its arguments.
    const std::pair<const char*, const char*> offered[] = {
        {"CBC-MAC(DES)", "CBC-MAC(DES)"}, {"CMAC(AES-128)", "CMAC(AES-128)"}, {"HMAC(SHA-256)", "HMAC(SHA-256)"},
        {"HMAC(SHA-160)", "HMAC(SHA-1)"}, {"X919-MAC", "X919-MAC"},           {"X919-MAC(AES-128,SHA-1)", "X919-MAC"},
    };
    for (const auto& [request, name] : offered) {
        const std::unique_ptr<MessageAuthenticationCode> mac = MAC(request);
        ASSERT_NE(mac, nullptr) << request;
        EXPECT_EQ(mac->Name(), name);
    }
    // RFC 4231, test case 2.
    const std::unique_ptr<MessageAuthenticationCode> hmac = MAC("HMAC(SHA-256)");
    hmac->SetKey(ToBytes("Jefe"));
    hmac->Update(ToBytes("what do ya want for nothing?"));
    EXPECT_EQ(ToHex(hmac->Final()), "5BDCC146BF60754E6A042426089575C75A003F089D2739839DEC58B964EC3843");

    // A missing or surplus argument makes the provider decline with null, just as an unknown outer
    // name does.
    for (const char* name : {"HMAC", "HMAC(SHA-1,SHA-256)", "CMAC", "CBC-MAC(DES,DES)", "GMAC(AES-128)"}) {
        EXPECT_EQ(MAC(name), nullptr) << name;
    }
    // With the right number of arguments the outer name is accepted, and the search for the inner
    // one fails with an exception that names only the inner algorithm.
    EXPECT_THROW_TEXT(MAC("HMAC(Whirlpool)"), AlgorithmNotFound, "Could not find any algorithm Whirlpool");
    EXPECT_THROW_TEXT(MAC("CMAC(Serpent)"), AlgorithmNotFound, "Could not find any algorithm Serpent");
}

TEST_F(BaseProviderTest, DerivesKeysWithAnHMACOrTheNamedMAC)
{
    // A plain hash name is wrapped in an HMAC for PBKDF2, while CMAC(AES-128) is already a MAC and
    // is used as it stands. The PKCS #12 derivation works on the hash itself, so no HMAC appears
    // in its name.
    const std::pair<const char*, const char*> offered[] = {
        {"PBKDF2(SHA-1)", "PBKDF2(HMAC(SHA-1))"},
        {"PBKDF2(CMAC(AES-128))", "PBKDF2(CMAC(AES-128))"},
        {"PBKDF-PKCS12(SHA-256)", "PBKDF-PKCS12(SHA-256)"},
    };
    for (const auto& [request, name] : offered) {
        const std::unique_ptr<PBKDF> kdf = KDF(request);
        ASSERT_NE(kdf, nullptr) << request;
        EXPECT_EQ(kdf->Name(), name);
    }
    // RFC 6070, the second case.
    EXPECT_EQ(ToHex(KDF("PBKDF2(SHA-1)")->Derive(20, "password", ToBytes("salt"), 2)),
              "EA6C014DC72D6F8CCD1ED92ACE1D41F0D8DE8957");
    // As with the MACs, a wrong number of arguments or an unknown scheme gives null, while an
    // unknown hash inside a known scheme throws.
    for (const char* name : {"PBKDF2", "PBKDF2(SHA-1,SHA-256)", "PBKDF1(SHA-1)", "PBKDF-PKCS12"}) {
        EXPECT_EQ(KDF(name), nullptr) << name;
    }
    EXPECT_THROW_TEXT(KDF("PBKDF-PKCS12(Whirlpool)"), AlgorithmNotFound, "Could not find any algorithm Whirlpool");
}

TEST_F(BaseProviderTest, PicksTheExponentiatorByTheParityOfTheModulus)
{
    // Montgomery reduction needs a modulus that is invertible modulo a power of two, which means
    // an odd one. The even modulus has to go to the fixed window method.
    EXPECT_TRUE(Is<MontgomeryExponentiator>(provider.ModularExponentiator(BigInteger(1000003), 0)));
    EXPECT_TRUE(Is<FixedWindowExponentiator>(provider.ModularExponentiator(BigInteger(1000004), 0)));
}

TEST_F(BaseProviderTest, ReadsCipherModesAndTheirPaddings)
{
    RandomData random;
    const ByteVector key = random.Bytes(16);
    const ByteVector iv = random.Bytes(16);
    // Twenty-one bytes are one block and five bytes over, so CBC has to pad them to 32 and the
    // stream modes must handle a partial block. The 32 bytes below are two whole blocks, as CBC
    // without padding requires.
    const ByteVector message = random.Bytes(21);
    const ByteVector blocks = random.Bytes(32);
    // CBC pads with PKCS #7 unless told otherwise; the stream modes have no padding.
    EXPECT_EQ(Through(Mode("AES-128/CBC"), key, iv, message),
              OpenSSLCrypt("AES-128-CBC", key, iv, message, true, {.pkcs7 = true}));
    EXPECT_EQ(Through(Mode("AES-128/CBC/NoPadding"), key, iv, blocks),
              OpenSSLCrypt("AES-128-CBC", key, iv, blocks, true));
    EXPECT_EQ(Through(Mode("AES-128/OFB"), key, iv, message), OpenSSLCrypt("AES-128-OFB", key, iv, message, true));
    // Random bytes serve as ciphertext here. CFB decrypts differently from how it encrypts, so a
    // direction that got lost would show. The request also proves that a stream mode accepts
    // NoPadding when it is spelled out.
    EXPECT_EQ(Through(Mode("AES-128/CFB/NoPadding", CipherDirection::Decrypt), key, iv, message),
              OpenSSLCrypt("AES-128-CFB", key, iv, message, false));

    // Null covers a name without a mode, ciphertext stealing with ECB, a fourth part in the name,
    // and a cipher nobody offers.
    for (const char* name : {"AES-128", "AES-128/ECB/CTS", "AES-128/CBC/PKCS7/X", "Serpent/CBC"}) {
        EXPECT_EQ(Mode(name), nullptr) << name;
    }
    EXPECT_THROW_TEXT(Mode(""), InvalidAlgorithmName, "Invalid algorithm name - ");
    // A stream mode with a real padding is an error in the name itself, so it throws instead of
    // giving null.
    EXPECT_THROW_TEXT(Mode("AES-128/CFB/PKCS7"), InvalidAlgorithmName, "Invalid algorithm name - AES-128/CFB/PKCS7");
    EXPECT_THROW_TEXT(Mode("AES-128/OFB/CTS"), InvalidAlgorithmName, "Invalid algorithm name - AES-128/OFB/CTS");
    // The message shows the padding that was filled in: the request had none, and a mode other
    // than CBC gets NoPadding.
    EXPECT_THROW_TEXT(Mode("AES-128/XTS"), AlgorithmNotFound, "Could not find any algorithm AES-128/XTS/NoPadding");
}

TEST_F(BaseProviderTest, GivesEachKeyClassItsOperations)
{
    const RSAVector& rsa = RSAVectors[0];
    const RSAPrivateKey rsaKey(GlobalPseudoRNG, FromHexText(rsa.p), FromHexText(rsa.q), FromHexText(rsa.e));
    const RSAPublicKey rsaPublic(rsaKey.N(), rsaKey.E());
    const DSAVector& dsa = DSAVectors[0];
    const FFGroup dsaGroup(FromHexText(dsa.p), FromHexText(dsa.q), FromHexText(dsa.g));
    const DSAPrivateKey dsaKey(GlobalPseudoRNG, dsaGroup, FromHexText(dsa.x));
    const DSAPublicKey dsaPublic(dsaGroup, dsaKey.Y());
    const DHVector& dh = DHVectors[0];
    // The Diffie-Hellman group is made from p and g alone, while the DSA group above also has q.
    const FFGroup dhGroup(FromHexText(dh.p), FromHexText(dh.g));
    const DHPrivateKey dhKey(GlobalPseudoRNG, dhGroup, FromHexText(dh.x));
    const ECParameters curve(StringToOID("secp192r1"));
    const ECDSAPrivateKey ecdsaKey(curve, FromHexText(ECDSAVectors[0].d));
    // This key lies on the same curve as the ECDSA key, so the different answers below must come
    // from the class of the key and not from its parameters.
    const ECDHPrivateKey ecdhKey(curve, FromHexText(ECDHVectors[0].d));

    EXPECT_TRUE(Is<DHKeyAgreeOperation>(provider.KeyAgreementOperation(dhKey)));
    EXPECT_TRUE(Is<ECDHKeyAgreeOperation>(provider.KeyAgreementOperation(ecdhKey)));
    // The element type has to be written out, because pointers to different key classes have no
    // common type that a bare braced list could deduce.
    for (const PrivateKey* key : std::initializer_list<const PrivateKey*>{&rsaKey, &dsaKey, &ecdsaKey}) {
        EXPECT_EQ(provider.KeyAgreementOperation(*key), nullptr) << key->AlgorithmName();
    }

    // Signing and decrypting with RSA use the same private operation class, just as verifying and
    // encrypting share the public one.
    EXPECT_TRUE(Is<RSAPrivateOperation>(provider.SignatureOperation(rsaKey)));
    EXPECT_TRUE(Is<DSASignatureOperation>(provider.SignatureOperation(dsaKey)));
    EXPECT_TRUE(Is<ECDSASignatureOperation>(provider.SignatureOperation(ecdsaKey)));
    EXPECT_EQ(provider.SignatureOperation(dhKey), nullptr);
    EXPECT_EQ(provider.SignatureOperation(ecdhKey), nullptr);

    // A private key passes as its public class: that is how a signer checks its own signature.
    EXPECT_TRUE(Is<RSAPublicOperation>(provider.VerificationOperation(rsaPublic)));
    EXPECT_TRUE(Is<RSAPublicOperation>(provider.VerificationOperation(rsaKey)));
    EXPECT_TRUE(Is<DSAVerificationOperation>(provider.VerificationOperation(dsaPublic)));
    EXPECT_TRUE(Is<DSAVerificationOperation>(provider.VerificationOperation(dsaKey)));
    // No separate public key is made for ECDSA; the private key stands in for it.
    EXPECT_TRUE(Is<ECDSAVerificationOperation>(provider.VerificationOperation(ecdsaKey)));
    EXPECT_EQ(provider.VerificationOperation(dhKey), nullptr);
    EXPECT_EQ(provider.VerificationOperation(ecdhKey), nullptr);

    EXPECT_TRUE(Is<RSAPublicOperation>(provider.EncryptionOperation(rsaPublic)));
    EXPECT_TRUE(Is<RSAPrivateOperation>(provider.DecryptionOperation(rsaKey)));
    for (const PrivateKey* key : std::initializer_list<const PrivateKey*>{&dsaKey, &dhKey, &ecdsaKey, &ecdhKey}) {
        EXPECT_EQ(provider.EncryptionOperation(*key), nullptr) << key->AlgorithmName();
        EXPECT_EQ(provider.DecryptionOperation(*key), nullptr) << key->AlgorithmName();
    }
}

TEST_F(BaseProviderTest, TheRSAPublicOperationRecoversWithoutAndEncryptsWithLeadingZeros)
{
    const RSAVector& rsa = RSAVectors[1]; // A 1024-bit modulus.
    const RSAPrivateKey privateKey(GlobalPseudoRNG, FromHexText(rsa.p), FromHexText(rsa.q), FromHexText(rsa.e));
    const RSAPublicKey key(privateKey.N(), privateKey.E());
    // The encoded modulus has two uses: it is handed to OpenSSL for the reference results, and at
    // the end it is the input that must be refused.
    const ByteVector n = ToVector(BigInteger::Encode(key.N()));
    ASSERT_EQ(n.size(), 128u);
    const std::unique_ptr<PublicKeyOperations::Encryption> encryption = provider.EncryptionOperation(key);
    const std::unique_ptr<PublicKeyOperations::Verification> verification = provider.VerificationOperation(key);
    // A 1024-bit modulus is at least 2^1023, so every number of up to 1023 bits lies below it.
    EXPECT_EQ(encryption->MaxInputBits(), 1023u);
    EXPECT_EQ(verification->MaxInputBits(), 1023u);
    EXPECT_TRUE(verification->WithRecovery());
    EXPECT_EQ(verification->MessageParts(), 1u);
    EXPECT_EQ(verification->MessagePartSize(), 0u);
    // The operation gives the message back from the signature, so a check against a separately
    // supplied message is refused as a wrong state.
    EXPECT_THROW_TEXT(verification->Verify(ByteVector{1}, ByteVector{1}), InvalidState, "Message recovery required");

    // One raised to any power is one. Encryption must return it at the full length of the modulus,
    // 127 zeros and 01, while recovery strips the zeros and accepts them in its input.
    ByteVector one(127);
    one.push_back(1);
    EXPECT_EQ(ToHex(encryption->Encrypt(ByteVector{1}, GlobalPseudoRNG)), ToHex(one));
    EXPECT_EQ(ToHex(verification->VerifyMessageRecovery(ByteVector{0, 0, 1})), "01");

    // Against OpenSSL's powering, on values whose results have leading zeros and on values that have none.
    const OpenSSL::Ptr<BN_CTX> context = OpenSSL::Own(BN_CTX_new());
    const OpenSSL::Ptr<BIGNUM> modulus = OpenSSL::Number(n);
    const OpenSSL::Ptr<BIGNUM> e = OpenSSL::Number(FromHex(rsa.e));
    RandomData random;
    for (int i = 0; i < 20; ++i) {
        ByteVector x = random.Bytes(128);
        // Clearing the top bit keeps x below 2^1023 and so below the modulus; without this some
        // random values would be refused as too large.
        x[0] &= 0x7F;
        const OpenSSL::Ptr<BIGNUM> y = OpenSSL::Own(BN_new());
        OpenSSL::Check(BN_mod_exp(y.get(), OpenSSL::Number(x).get(), e.get(), modulus.get(), context.get()));
        // The same power is compared twice: at the fixed 128 bytes for encryption, and at its
        // natural length for recovery.
        EXPECT_EQ(ToHex(encryption->Encrypt(x, GlobalPseudoRNG)), ToHex(OpenSSL::BytesOf(y.get(), 128)));
        EXPECT_EQ(ToHex(verification->VerifyMessageRecovery(x)), ToHex(OpenSSL::BytesOf(y.get())));
    }
    // An input equal to the modulus is refused, although it has as many bytes as the accepted
    // ones.
    EXPECT_THROW_TEXT(encryption->Encrypt(n, GlobalPseudoRNG), std::invalid_argument,
                      "RSA public operation - input is too large");
    EXPECT_THROW_TEXT(verification->VerifyMessageRecovery(n), std::invalid_argument,
                      "RSA public operation - input is too large");
}
