/*
 * Checks the key factory against OpenSSL, which supplies the keys listed in one table. The factory
 * reads them from a SubjectPublicKeyInfo, in DER or PEM, or from the algorithm and key bits of a
 * PKCS#8 private key, and writes them again; OpenSSL then reads the result back and compares it
 * with the key it started from. Other tests pin down refusals: an unknown algorithm gives null,
 * while malformed bytes throw a DecodingError.
 */
#include "Cryptography/PublicKey/KeyFactory.h"

#include "../Signature/OpenSSLKeys.h"
#include "../Signature/RSATestKeys.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/Signature/NoRandomNumberGenerator.h"
#include "Support/Hex.h"
#include "Support/Throws.h"

#include <openssl/pem.h>

using namespace ZARNBase;

namespace {

const char* const DecodingFailed = "Decoding error - X.509 - public key decoding failed";

struct KeyKind {
    const char* kind;
    const char* algorithm;
    /// An EC key writes its domain explicitly, where OpenSSL names the curve.
    bool sameEncoding;
};

const KeyKind Kinds[] = {
    {"RSA", "RSA", true},
    {"DSA", "DSA", true},
    {"DH", "DH", true},
    {"brainpoolP256r1", "ECDSA", false},
    {"brainpoolP384r1", "ECDSA", false},
    {"brainpoolP512r1", "ECDSA", false},
    {"prime256v1", "ECDSA", false},
    {"secp521r1", "ECDSA", false},
};

// RSA is asked for by size, the other kinds by name. The comparison goes through std::string
// because comparing two char pointers would compare addresses.
const EVP_PKEY* KeyOf(const KeyKind& kind)
{
    return std::string(kind.kind) == "RSA" ? OpenSSLRSAKey(2048) : OpenSSLKey(kind.kind);
}

size_t KeyValueBits(const EVP_PKEY* key, const char* name)
{
    // Starting from null makes OpenSSL allocate the number, so it belongs to this function and
    // must be freed here.
    BIGNUM* value = nullptr;
    OpenSSL::Check(EVP_PKEY_get_bn_param(key, name, &value));
    const OpenSSL::Ptr<BIGNUM> owned(value);
    return static_cast<size_t>(BN_num_bits(value));
}

// The body is a SubjectPublicKeyInfo whatever the label says, so another label gives a block whose
// header does not match its content.
std::string PEM(const EVP_PKEY* key, const std::string& label = "PUBLIC KEY")
{
    const ByteVector der = OpenSSLPublicKeyInfo(key);
    const auto bio = OpenSSL::Own(BIO_new(BIO_s_mem()));
    OpenSSL::Check(PEM_write_bio(bio.get(), label.c_str(), "", der.data(), static_cast<long>(der.size())));
    char* text = nullptr;
    // The text lies in the BIO's own buffer without a terminating zero, so it is copied by length
    // before the BIO is freed on return.
    const long length = BIO_get_mem_data(bio.get(), &text);
    return {text, static_cast<size_t>(length)};
}

/// A SubjectPublicKeyInfo of the given algorithm and key bits.
ByteVector PublicKeyInfo(const std::string& oid, ByteView parameters, ByteView keyBits)
{
    const SecureBuffer der = WrapInSequence(DEREncoder()
                                                .Encode(AlgorithmIdentifier(OID(oid), parameters))
                                                .EncodeString(keyBits, ASN1Tag::BitString)
                                                .TakeContents());
    return ToVector(der);
}

} // namespace

TEST(KeyFactory, ReadsAndWritesTheSubjectPublicKeyInfoOfOpenSSL)
{
    for (const KeyKind& kind : Kinds) {
        SCOPED_TRACE(kind.kind);
        const EVP_PKEY* theirs = KeyOf(kind);
        const ByteVector der = OpenSSLPublicKeyInfo(theirs);
        const std::unique_ptr<PublicKey> key = LoadPublicKey(der);
        ASSERT_TRUE(key);
        EXPECT_EQ(key->AlgorithmName(), kind.algorithm);

        const SecureBuffer ours = EncodePublicKey(*key);
        // Explicit domain parameters take other bytes than a curve name, so for EC the comparison
        // by OpenSSL below has to tell that the key is the same.
        if (kind.sameEncoding) {
            EXPECT_EQ(ToHex(ToVector(ours)), ToHex(der));
        }
        const OpenSSL::Ptr<EVP_PKEY> back = OpenSSLReadPublicKeyInfo(ToVector(ours));
        ASSERT_TRUE(back);
        EXPECT_EQ(EVP_PKEY_eq(back.get(), theirs), 1);

        const std::string pem = PEM(theirs);
        const std::unique_ptr<PublicKey> fromPEM = LoadPublicKey(ToBytes(pem));
        ASSERT_TRUE(fromPEM);
        EXPECT_EQ(EncodePublicKey(*fromPEM), ours);
        // Only the label differs from the block just accepted, so the label alone causes the
        // refusal.
        EXPECT_THROW_TEXT(LoadPublicKey(ToBytes(PEM(theirs, "RSA PUBLIC KEY"))), DecodingError, DecodingFailed);
    }
}

TEST(KeyFactory, ReadsAndWritesThePKCS8PrivateKeyBodiesOfOpenSSL)
{
    for (const KeyKind& kind : Kinds) {
        SCOPED_TRACE(kind.kind);
        const EVP_PKEY* theirs = KeyOf(kind);
        const PrivateKeyFields fields = OpenSSLPrivateKeyFields(theirs);
        const std::unique_ptr<PrivateKey> key = MakePrivateKey(fields.algorithm, fields.keyBits, GlobalPseudoRNG);
        ASSERT_TRUE(key);
        EXPECT_EQ(key->AlgorithmName(), kind.algorithm);
        EXPECT_EQ(key->PKCS8AlgorithmIdentifier(), key->AlgorithmIdentifier());

        const OpenSSL::Ptr<EVP_PKEY> back =
            OpenSSLReadPrivateKey(key->PKCS8AlgorithmIdentifier(), ToVector(key->PKCS8KeyBits()));
        ASSERT_TRUE(back);
        EXPECT_EQ(EVP_PKEY_eq(back.get(), theirs), 1);
        // The public part of a private key is its public key.
        const OpenSSL::Ptr<EVP_PKEY> publicPart = OpenSSLReadPublicKeyInfo(ToVector(EncodePublicKey(*key)));
        ASSERT_TRUE(publicPart);
        EXPECT_EQ(EVP_PKEY_eq(publicPart.get(), theirs), 1);
        if (kind.sameEncoding) {
            EXPECT_EQ(ToHex(ToVector(key->PKCS8KeyBits())), ToHex(fields.keyBits));
        }
    }
}

TEST(KeyFactory, GivesNullForAnAlgorithmItDoesNotMakeKeysOf)
{
    // No valid point of the curve, yet the calls below give null instead of a decoding error: the
    // unknown OID settles the answer.
    const ByteVector keyBits{0x04, 0x01, 0x02};
    const ByteVector curve = FromHex("06092B2403030208010107"); // brainpoolP256r1
    for (const char* oid : {"1.3.132.1.12", "1.2.3.4", "1.2.840.113549.1.1.10"}) {
        SCOPED_TRACE(oid);
        EXPECT_EQ(LoadPublicKey(PublicKeyInfo(oid, curve, keyBits)), nullptr);
        EXPECT_EQ(MakePublicKey(AlgorithmIdentifier(OID(oid), curve), keyBits), nullptr);
        NoRandomNumberGenerator noGenerator;
        EXPECT_EQ(MakePrivateKey(AlgorithmIdentifier(OID(oid), curve), keyBits, noGenerator), nullptr);
    }
    // A default-built OID is not treated as an unknown algorithm: it throws where the OIDs above
    // give null.
    EXPECT_THROW_TEXT(MakePublicKey(AlgorithmIdentifier(OID(), ByteVector{}), keyBits), DecodingError,
                      "Decoding error - Unknown algorithm OID - ");
}

TEST(KeyFactory, MakesAnECDSAPrivateKeyWithoutTheGenerator)
{
    const PrivateKeyFields fields = OpenSSLPrivateKeyFields(OpenSSLKey("brainpoolP256r1"));
    NoRandomNumberGenerator noGenerator;
    EXPECT_TRUE(MakePrivateKey(fields.algorithm, fields.keyBits, noGenerator));
}

TEST(KeyFactory, RefusesAMalformedSubjectPublicKeyInfoWithItsOwnText)
{
    const ByteVector der = OpenSSLPublicKeyInfo(OpenSSLRSAKey(2048));
    const ByteVector rsaNull = FromHex("0500");
    // A 2048-bit RSA key fills more than 255 and fewer than 65536 bytes, so its outer header is
    // four bytes: 0x30, 0x82 and a two-byte length. Dropping it leaves the contents of the
    // sequence.
    ByteVector inner(der.begin() + 4, der.end());
    // One more INTEGER inside the sequence. The header is then rebuilt for the new size, 290 bytes
    // becoming 293 or 0x0125 for instance, so that the extra element and not a wrong length is
    // what gets refused.
    inner.insert(inner.end(), {0x02, 0x01, 0x00});
    ByteVector longer{0x30, 0x82, static_cast<uint8_t>(inner.size() >> 8), static_cast<uint8_t>(inner.size())};
    longer.insert(longer.end(), inner.begin(), inner.end());

    // In order: the last byte cut off, an extra element inside, empty key bits, an RSA key
    // sequence shorter than its stated length, a PEM body that is no key, and a SET where a
    // SEQUENCE belongs.
    const ByteVector malformed[] = {
        ByteVector(der.begin(), der.end() - 1),
        longer,
        PublicKeyInfo("1.2.840.113549.1.1.1", rsaNull, {}),
        PublicKeyInfo("1.2.840.113549.1.1.1", rsaNull, ByteVector{0x30, 0x03, 0x02, 0x01}),
        ToBytes("-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n"),
        {0x31, 0x00},
    };
    for (const ByteVector& bytes : malformed) {
        EXPECT_THROW_TEXT(LoadPublicKey(bytes), DecodingError, DecodingFailed) << ToHex(bytes);
    }
}

TEST(KeyFactory, LeavesWhatFollowsTheKeyAndTakesPEMWhereverItsHeaderComesEarly)
{
    const ByteVector rsa = OpenSSLPublicKeyInfo(OpenSSLRSAKey(2048));
    // Bytes after the outer sequence are ignored, unlike an extra element inside it, and do not
    // come back when the key is written.
    ByteVector trailing = rsa;
    trailing.insert(trailing.end(), {0xFF, 0xFF});
    const auto key = LoadPublicKey(trailing);
    ASSERT_TRUE(key);
    EXPECT_EQ(ToVector(EncodePublicKey(*key)), rsa);

    // DER in front of a PEM header within its first 4096 bytes is taken for the text around a PEM block.
    ByteVector mixed = rsa;
    const std::string pem = PEM(OpenSSLKey("brainpoolP256r1"));
    mixed.insert(mixed.end(), pem.begin(), pem.end());
    const auto fromPEM = LoadPublicKey(mixed);
    ASSERT_TRUE(fromPEM);
    EXPECT_EQ(fromPEM->AlgorithmName(), "ECDSA");
}

TEST(KeyFactory, AllowsTheKeyUsagesOfEachAlgorithm)
{
    const auto rsa = LoadPublicKey(OpenSSLPublicKeyInfo(OpenSSLRSAKey(2048)));
    const auto dsa = LoadPublicKey(OpenSSLPublicKeyInfo(OpenSSLKey("DSA")));
    const auto dh = LoadPublicKey(OpenSSLPublicKeyInfo(OpenSSLKey("DH")));
    const auto ecdsa = LoadPublicKey(OpenSSLPublicKeyInfo(OpenSSLKey("brainpoolP256r1")));
    ASSERT_TRUE(rsa && dsa && dh && ecdsa);

    // Each case holds the key, the requested bits and the expected answer. A request of 0 gives
    // the full set of the algorithm; any other is masked by that set: for DH, 0x8800 and 0x0800
    // leave 0x0800. A request that shares no bit, such as 0x0800 for RSA, gives 0 and not the full
    // set.
    const std::tuple<const PublicKey*, KeyUsageBits, KeyUsageBits> cases[] = {
        {rsa.get(), 0, 0xF000},   {rsa.get(), 0x0800, 0},   {rsa.get(), 0xFFFF, 0xF000},
        {dsa.get(), 0, 0xC800},   {ecdsa.get(), 0, 0xC800}, {ecdsa.get(), 0x8000, 0x8000},
        {ecdsa.get(), 0x2000, 0}, {dh.get(), 0, 0x0800},    {dh.get(), 0x8800, 0x0800},
    };
    for (const auto& [key, requested, allowed] : cases) {
        EXPECT_EQ(AllowedKeyUsage(*key, requested), allowed) << key->AlgorithmName() << ' ' << requested;
    }
}

TEST(KeyFactory, MakesKeysThatTellTheirSignatureShapeAsTheirFamilyDoes)
{
    for (const KeyKind& kind : Kinds) {
        SCOPED_TRACE(kind.kind);
        const EVP_PKEY* theirs = KeyOf(kind);
        const PrivateKeyFields fields = OpenSSLPrivateKeyFields(theirs);
        const std::unique_ptr<PrivateKey> key = MakePrivateKey(fields.algorithm, fields.keyBits, GlobalPseudoRNG);
        ASSERT_TRUE(key);
        const PublicKey& publicPart = *key;
        EXPECT_EQ(publicPart.AlgorithmOID(), fields.algorithm.oid);

        // RSA takes one bit less than its modulus, DH the whole prime, DSA and ECDSA the order of their group.
        const std::string algorithm = kind.algorithm;
        size_t bits = static_cast<size_t>(EVP_PKEY_get_bits(theirs));
        if (algorithm == "RSA") --bits;
        // OpenSSL reports the size of the prime p for a DSA key, so the size of q is read
        // separately; for EC it already reports the order.
        if (algorithm == "DSA") bits = KeyValueBits(theirs, "q");
        EXPECT_EQ(publicPart.MaxInputBits(), bits);
        // DSA and ECDSA signatures are a pair of numbers below the group order, each padded to
        // whole bytes: 521 bits for secp521r1 give (521 + 7) / 8 = 66 bytes. The others have one
        // part, and its size is given as 0.
        const bool pairs = algorithm == "DSA" || algorithm == "ECDSA";
        EXPECT_EQ(publicPart.MessageParts(), pairs ? 2u : 1u);
        EXPECT_EQ(publicPart.MessagePartSize(), pairs ? (bits + 7) / 8 : 0u);
    }
}
