/*
 * Checks how elliptic curve keys are built, encoded, loaded and validated, with OpenSSL as the
 * other party. Keys travel both ways: OpenSSL's encodings are read by the library, and the
 * library's encodings are read back by OpenSSL and must yield the same key. Further tests compare
 * exact DER bytes, feed malformed or mismatched input, and cover the rules that tie a key to its
 * domain. How a domain is written is state of the key, so the encoding must be set before the key
 * is encoded.
 */
#include "Common/ASN1/OID.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/PublicKey/ECDHKey.h"
#include "Cryptography/PublicKey/ECDSAKey.h"
#include "Cryptography/PublicKey/ECPointEncoding.h"
#include "Cryptography/PublicKey/KeyFactory.h"
#include "ECOracle.h"
#include "Support/Hex.h"
#include "Support/Throws.h"

#include <openssl/core_names.h>
#include <openssl/objects.h>

using namespace ZARNBase;

namespace {

// The algorithm identifier for EC keys in general; the curve is told apart only by the parameters
// beside it.
constexpr const char* ECPublicKeyOID = "1.2.840.10045.2.1";

/// The PKCS #8 key bits and the curve's OID parameters of an OpenSSL key.
std::pair<ByteVector, ByteVector> OpenSSLPrivateKeyInfo(EVP_PKEY* key)
{
    const OpenSSL::Ptr<PKCS8_PRIV_KEY_INFO> info = OpenSSL::Own(EVP_PKEY2PKCS8(key));
    const unsigned char* bits = nullptr;
    int length = 0;
    const X509_ALGOR* algorithm = nullptr;
    // Bits and algorithm are borrowed from info and valid only while it lives, so both results are
    // copied out before returning.
    OpenSSL::Check(PKCS8_pkey_get0(nullptr, &bits, &length, &algorithm, info.get()));
    int type = 0;
    const void* parameter = nullptr;
    X509_ALGOR_get0(nullptr, &type, &parameter, algorithm);
    // The cast below holds only for a curve given by its OID; explicit parameters would be a
    // different ASN.1 type.
    OpenSSL::Check(type == V_ASN1_OBJECT);
    ByteVector curve = OpenSSL::Encode(i2d_ASN1_OBJECT, static_cast<const ASN1_OBJECT*>(parameter));
    return {ByteVector(bits, bits + length), curve};
}

/// OpenSSL's private value of PKCS #8 key bits on a curve.
ByteVector OpenSSLPrivateValue(const char* oid, ByteView keyBits, size_t size)
{
    const OpenSSL::Ptr<PKCS8_PRIV_KEY_INFO> info = OpenSSL::Own(PKCS8_PRIV_KEY_INFO_new());
    // PKCS8_pkey_set0 takes over the buffer and frees it with OpenSSL's allocator, so the key bits
    // must be copied with OPENSSL_memdup and not handed over from a vector.
    auto* copy = static_cast<unsigned char*>(OPENSSL_memdup(keyBits.data(), keyBits.size()));
    OpenSSL::Check(PKCS8_pkey_set0(info.get(), OBJ_txt2obj(ECPublicKeyOID, 1), 0, V_ASN1_OBJECT, OBJ_txt2obj(oid, 1),
                                   copy, static_cast<int>(keyBits.size())));
    const OpenSSL::Ptr<EVP_PKEY> key = OpenSSL::Own(EVP_PKCS82PKEY(info.get()));
    // Being null, it makes OpenSSL allocate the number, which then belongs to the caller; owned
    // releases it.
    BIGNUM* value = nullptr;
    OpenSSL::Check(EVP_PKEY_get_bn_param(key.get(), OSSL_PKEY_PARAM_PRIV_KEY, &value));
    const OpenSSL::Ptr<BIGNUM> owned(value);
    return OpenSSL::BytesOf(owned.get(), size);
}

} // namespace

TEST(ECKey, ExchangesSubjectPublicKeyInfosWithOpenSSL)
{
    for (const NamedCurve& named : NamedCurves) {
        SCOPED_TRACE(named.name);
        const ECOracle oracle(named);
        const OpenSSL::Ptr<EVP_PKEY> reference = oracle.Key(ScalarBelowOrder(oracle, 31));
        const ByteVector theirs = OpenSSL::Encode(i2d_PUBKEY, reference.get());

        const std::unique_ptr<PublicKey> loaded = LoadPublicKey(theirs);
        ASSERT_TRUE(loaded);
        // The EC algorithm identifier doesn't say whether a key is for signing or agreement; the
        // loader gives an ECDSA key.
        auto* key = dynamic_cast<ECDSAPublicKey*>(loaded.get());
        ASSERT_TRUE(key);
        EXPECT_TRUE(key->CheckKey(GlobalPseudoRNG, true));
        EXPECT_EQ(key->Domain().OIDText(), named.oid);
        // Asking OpenSSL to write the point uncompressed must change nothing, which shows that the
        // key bits are already in that form.
        EXPECT_EQ(ToHex(ToVector(key->KeyBits())),
                  ToHex(oracle.Reencode(ToVector(key->KeyBits()), POINT_CONVERSION_UNCOMPRESSED)));

        // Explicit until told otherwise; OpenSSL reads that form too.
        const ByteVector explicitForm = ToVector(EncodePublicKey(*key));
        const OpenSSL::Ptr<EVP_PKEY> fromExplicit = OpenSSL::Own(OpenSSL::Decode(d2i_PUBKEY, explicitForm).release());
        EXPECT_EQ(EVP_PKEY_eq(fromExplicit.get(), reference.get()), 1);
        // Only with the OID form does the encoding match OpenSSL's byte for byte, although the key
        // was loaded from that very form.
        key->SetDomainEncoding(ECDomainEncoding::OID);
        EXPECT_EQ(ToHex(ToVector(EncodePublicKey(*key))), ToHex(theirs));

        // An ECDSA signature is a pair of numbers modulo the order, hence two parts, each as wide
        // as the order.
        EXPECT_EQ(key->MessageParts(), 2U);
        EXPECT_EQ(key->MessagePartSize(), oracle.OrderBytes());
        EXPECT_EQ(key->MaxInputBits(), oracle.Domain().Order().Bits());
    }
}

TEST(ECKey, ExchangesPKCS8PrivateKeysWithOpenSSL)
{
    for (const NamedCurve& named : NamedCurves) {
        SCOPED_TRACE(named.name);
        const ECOracle oracle(named);
        const ByteVector d = ScalarBelowOrder(oracle, 32);
        const OpenSSL::Ptr<EVP_PKEY> reference = oracle.Key(d);

        // OpenSSL's key bits carry the public key, tagged [1].
        const auto [keyBits, curve] = OpenSSLPrivateKeyInfo(reference.get());
        const ECDSAPrivateKey loaded(AlgorithmIdentifier{OID(ECPublicKeyOID), SecureBuffer(curve)}, keyBits);
        // The fixed width keeps leading zero bytes, without which a small private value would come
        // out shorter than d.
        EXPECT_EQ(ToHex(ToVector(BigInteger::EncodeFixed(loaded.PrivateValue(), d.size()))), ToHex(d));
        // The public point must equal d G as OpenSSL computes it.
        EXPECT_EQ(ToHex(ToVector(loaded.KeyBits())), ToHex(oracle.Multiply(d)));

        // The way back: OpenSSL must read the same d from the key bits written by the library.
        EXPECT_EQ(ToHex(OpenSSLPrivateValue(named.oid, ToVector(loaded.PKCS8KeyBits()), d.size())), ToHex(d));
    }
}

TEST(ECKey, WritesThePrivateValueInItsOwnLength)
{
    const ECParameters domain(OID("1.2.840.10045.3.1.1"));
    // The value is 24 bytes with a leading zero, so only 23 bytes (0x17) are significant and
    // written. The sequence holds 3 bytes of version and 2 + 23 bytes of octet string, 28 in all,
    // which is the 1C in the expected text.
    const BigInteger d = BigInteger::Decode(FromHex("00112233445566778899AABBCCDDEEFF0011223344556677"));
    const ECDSAPrivateKey key(domain, d);
    const ByteVector keyBits = ToVector(key.PKCS8KeyBits());
    EXPECT_EQ(ToHex(keyBits), "301C020101041711"
                              "2233445566778899AABBCCDDEEFF0011223344556677");
    const AlgorithmIdentifier identifier = key.PKCS8AlgorithmIdentifier();
    // The shortened octet string must be read back to the same number.
    EXPECT_EQ(ECDSAPrivateKey(identifier, keyBits).PrivateValue(), d);
    EXPECT_EQ(identifier.oid, OID(ECPublicKeyOID));
}

TEST(ECKey, RefusesPrivateKeyBitsOfAnotherShape)
{
    const ECParameters domain(OID("1.2.840.10045.3.1.1"));
    const AlgorithmIdentifier identifier{OID(ECPublicKeyOID), domain.DEREncode(ECDomainEncoding::OID)};
    // SEQUENCE { version, d [, [0] parameters] } of SEC 1, section C.4.
    EXPECT_THROW_TEXT(ECDSAPrivateKey(identifier, FromHex("3006020102040107")), DecodingError,
                      "Decoding error - Unknown Version code for EC Key");
    // Parameters tagged [0] after d are refused as left-over data, while the public key tagged [1]
    // in OpenSSL's key bits is accepted.
    EXPECT_THROW_TEXT(ECDSAPrivateKey(identifier, FromHex("300F020101040107A00706052B81040021")), InvalidState,
                      "BER decoder - but data remains");
    // The same structure with version 1 is read, even with d as a single byte.
    EXPECT_EQ(ECDSAPrivateKey(identifier, FromHex("3006020101040107")).PrivateValue(), 7);
}

TEST(ECKey, TiesThePublicPointToTheDomain)
{
    const ECParameters domain(OID("1.2.840.10045.3.1.1"));
    const ECCurve& curve = domain.Curve();
    const ECPoint& G = domain.BasePoint();
    // Differs from the domain's curve only in b, so a comparison of p and a alone would miss the
    // mismatch.
    const ECCurve other(curve.P(), curve.A(), curve.B() + 1);
    EXPECT_THROW_TEXT(ECDSAPublicKey(domain, ECPoint(other, G.AffineX(), G.AffineY())), std::invalid_argument,
                      "EC - public key and curve mismatch");

    // Construction checks that the point's curve is the domain's, not that the point lies on it.
    // That is left to CheckKey, which finds it even when called with false.
    const ECDSAPublicKey offCurve(domain, ECPoint(curve, G.AffineX(), G.AffineY() + 1));
    EXPECT_FALSE(offCurve.CheckKey(GlobalPseudoRNG, false));
    const ECDHPublicKey onCurve(domain, G);
    EXPECT_TRUE(onCurve.CheckKey(GlobalPseudoRNG, true));
    EXPECT_EQ(onCurve.AlgorithmName(), "ECDH");
    // Key agreement gives one value where a signature gives two; 192 is the bit length of the
    // order.
    EXPECT_EQ(onCurve.MessageParts(), 1U);
    EXPECT_EQ(onCurve.MaxInputBits(), 192U);
}

TEST(ECKey, ChoosesHowItsDomainIsWritten)
{
    const ECParameters named(OID("1.2.840.10045.3.1.1"));
    ECDSAPublicKey key(named, named.BasePoint());
    // A new key writes its domain explicitly, even if the domain was made from an OID.
    EXPECT_EQ(ToVector(key.AlgorithmIdentifier().parameters), ToVector(named.DEREncode(ECDomainEncoding::Explicit)));
    key.SetDomainEncoding(ECDomainEncoding::ImplicitCA);
    // The implicit form is an ASN.1 NULL: tag 05, length 0.
    EXPECT_EQ(ToHex(ToVector(key.AlgorithmIdentifier().parameters)), "0500");
    key.SetDomainEncoding(ECDomainEncoding::OID);
    // Tag 06, length 8, then the eight bytes of the curve's OID.
    EXPECT_EQ(ToHex(ToVector(key.AlgorithmIdentifier().parameters)), "06082A8648CE3D030101");
    EXPECT_THROW_TEXT(key.SetDomainEncoding(static_cast<ECDomainEncoding>(3)), std::invalid_argument,
                      "EC - invalid encoding form for key");

    // Rebuilt from explicit parameters, the domain describes the same curve but carries no OID, so
    // the OID form has to be refused.
    const ECParameters explicitDomain(named.DEREncode(ECDomainEncoding::Explicit));
    ECDSAPublicKey explicitKey(explicitDomain, explicitDomain.BasePoint());
    EXPECT_THROW_TEXT(explicitKey.SetDomainEncoding(ECDomainEncoding::OID), std::invalid_argument,
                      "EC - invalid encoding form OID for key");
}

TEST(ECKey, GeneratesKeyPairsOfTheDomain)
{
    const ECOracle oracle(NamedCurves[18]);
    const ECDHPrivateKey first(oracle.Domain());
    const ECDSAPrivateKey second(GlobalPseudoRNG, oracle.Domain());
    // The two keys have different classes, so each is cast to the common base to fit in one list.
    for (const ECPrivateKey* key :
         {static_cast<const ECPrivateKey*>(&first), static_cast<const ECPrivateKey*>(&second)}) {
        const BigInteger& d = key->PrivateValue();
        // Zero and the order itself are excluded: either would make the public point infinity.
        EXPECT_TRUE(d > 0 && d < oracle.Domain().Order());
        EXPECT_EQ(ToHex(ToVector(key->KeyBits())), ToHex(oracle.Multiply(ToVector(BigInteger::Encode(d)))));
    }
    EXPECT_NE(first.PrivateValue(), second.PrivateValue());
    EXPECT_TRUE(second.CheckKey(GlobalPseudoRNG, true));

    // An uncompressed point is one byte 0x04 followed by x and y, so a 192-bit field gives 1 + 2 *
    // 24 = 49 bytes.
    const SecureBuffer publicValue = ECDHPrivateKey(ECParameters(OID("1.2.840.10045.3.1.1"))).PublicValue();
    EXPECT_EQ(publicValue.size(), 49U);
    EXPECT_EQ(publicValue[0], 0x04);

    // A private value of zero stands for a key that isn't initialized, and asking for it throws.
    EXPECT_THROW_TEXT(ECDSAPrivateKey(oracle.Domain(), 0).PrivateValue(), InvalidState,
                      "EC  - private key not initialized");
}

TEST(ECKey, AssertsThatAGeneratedOrLoadedKeyLiesOnTheCurve)
{
    // A base point off the curve, as a false explicit domain may give, puts every multiple of it off the curve.
    const ECParameters named(OID("1.2.840.10045.3.1.1"));
    const ECCurve& curve = named.Curve();
    // With b raised by one, no point of the named curve satisfies the new equation, so the decoded
    // base point keeps its coordinates but lies off otherCurve.
    const ECCurve otherCurve(curve.P(), curve.A(), curve.B() + 1);
    const ECParameters domain(otherCurve, DecodeECPoint(EncodeECPoint(named.BasePoint()), otherCurve), named.Order(),
                              1);
    // The text stops before the line number, so the match is by prefix and doesn't depend on where
    // the assertion stands.
    const std::string text = "Internal error. Assertion PubKey.BelongToCurve() failed (EC - %s private key not on the "
                             "curve) in function ZARNBase::ECPrivateKey::ECPrivateKey "
                             "(Cryptography\\PublicKey\\ECKey at line ";
    // Replaces the two characters of "%s" with the verb for the way the key came about and returns
    // a matcher for the start of the message.
    const auto expected = [&](const char* verb) {
        std::string result = text;
        result.replace(result.find("%s"), 2, verb);
        return testing::StartsWith(result);
    };
    // The domain is built directly here, without the check that decoding makes, so the fault
    // surfaces only in the assertion on the new public key.
    EXPECT_THROW_TEXT(ECDSAPrivateKey(GlobalPseudoRNG, domain), InternalError, expected("generated"));
    const AlgorithmIdentifier identifier{OID(ECPublicKeyOID), domain.DEREncode(ECDomainEncoding::Explicit)};
    // Read from a file, such a domain is refused before any key rests on it.
    EXPECT_THROW_TEXT(ECDSAPrivateKey(identifier, FromHex("3006020101040107")), DecodingError,
                      "Decoding error - EC - invalid domain parameters");
}
