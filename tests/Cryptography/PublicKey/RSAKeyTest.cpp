/*
 * Checks RSA keys against OpenSSL as the reference: keys made here go to OpenSSL's own check, and
 * keys that OpenSSL made are read here and written back byte for byte. Integers takes a key of
 * OpenSSL apart into the numbers of a PKCS #1 structure, a test spoils or picks from them by
 * index, and PKCS1 puts them together again. The small moduli such as 35 and 33 serve the tests of
 * limits, where the outcome can be worked out by hand.
 */
#include "../Signature/RSATestKeys.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Support/Hex.h"
#include "Support/Throws.h"

#include <openssl/core_names.h>

using namespace ZARNBase;

namespace {

RandomNumberGenerator& Generator()
{
    return GlobalPseudoRNG;
}

AlgorithmIdentifier RSAIdentifier()
{
    return {StringToOID("RSA"), AlgorithmIdentifier::ParameterEncoding::NullParameters};
}

// Gives a number the byte form that KeyValue returns for OpenSSL's components, so that the two
// compare directly.
ByteVector Bytes(const BigInteger& value)
{
    return ToVector(BigInteger::Encode(value));
}

/// An RSAPrivateKey structure with its nine integers as given.
SecureBuffer PKCS1(const std::vector<BigInteger>& integers)
{
    DEREncoder encoder;
    encoder.BeginConstructed(ASN1Tag::Sequence);
    for (const BigInteger& value : integers) encoder.EncodeInteger(value);
    return encoder.EndConstructed().TakeContents();
}

// The leading 0 is the structure's version, so an index here is the place in the structure: 1 is
// n, 2 e, 3 d, 4 p, 5 q, 6 d mod (p - 1), 7 d mod (q - 1), 8 the inverse of q. The tests below
// rely on this order.
std::vector<BigInteger> Integers(const EVP_PKEY* key)
{
    std::vector<BigInteger> integers{0};
    for (const char* name : {OSSL_PKEY_PARAM_RSA_N, OSSL_PKEY_PARAM_RSA_E, OSSL_PKEY_PARAM_RSA_D,
                             OSSL_PKEY_PARAM_RSA_FACTOR1, OSSL_PKEY_PARAM_RSA_FACTOR2, OSSL_PKEY_PARAM_RSA_EXPONENT1,
                             OSSL_PKEY_PARAM_RSA_EXPONENT2, OSSL_PKEY_PARAM_RSA_COEFFICIENT1}) {
        integers.emplace_back(KeyValue(key, name));
    }
    return integers;
}

} // namespace

TEST(RSAKey, GeneratesOnlyKeysOfAtLeast512BitsWithAnOddExponentAbove2)
{
    EXPECT_THROW_TEXT(RSAPrivateKey(Generator(), 511, 65537), std::invalid_argument,
                      "RSA - can't make a key that is only 511 bits long");
    // These are the even exponents and 1, which is odd but below 3.
    for (const uint32_t e : {0u, 1u, 2u, 4u, 65536u}) {
        EXPECT_THROW_TEXT(RSAPrivateKey(Generator(), 1024, e), std::invalid_argument,
                          "RSA - invalid encryption exponent")
            << e;
    }
    // 512 bits is the least size taken, one more than the size refused above.
    for (const uint32_t e : {3u, 65537u}) {
        const RSAPrivateKey key(Generator(), 512, e);
        EXPECT_EQ(key.N().Bits(), 512u);
        EXPECT_EQ(key.E(), e);
    }
}

TEST(RSAKey, GeneratesKeysThatOpenSSLFindsSound)
{
    // An odd size gives p the extra bit: for 1025 bits p has 513 and q 512.
    const std::pair<size_t, size_t> sizes[] = {{1024, 512}, {1025, 513}, {2048, 1024}};
    for (const auto& [bits, pBits] : sizes) {
        SCOPED_TRACE(bits);
        const RSAPrivateKey key(Generator(), bits);
        // A product of two numbers with 513 and 512 bits can have 1024 or 1025 bits, so the exact
        // length of n has to be checked apart from the lengths of p and q.
        EXPECT_EQ(key.N().Bits(), bits);
        EXPECT_EQ(key.P().Bits(), pBits);
        EXPECT_EQ(key.Q().Bits(), bits - pBits);
        EXPECT_TRUE(key.CheckKey(Generator(), true));

        const OpenSSL::Ptr<EVP_PKEY> theirs = ToOpenSSL(key);
        const OpenSSL::Ptr<EVP_PKEY_CTX> context =
            OpenSSL::Own(EVP_PKEY_CTX_new_from_pkey(nullptr, theirs.get(), nullptr));
        EXPECT_EQ(EVP_PKEY_check(context.get()), 1);
        EXPECT_EQ(EVP_PKEY_get_bits(theirs.get()), static_cast<int>(bits));
    }
}

TEST(RSAKey, ReadsAndWritesThePKCS1StructuresOfOpenSSL)
{
    for (const unsigned bits : {1024u, 2048u}) {
        SCOPED_TRACE(bits);
        const EVP_PKEY* theirs = OpenSSLRSAKey(bits);
        const std::unique_ptr<RSAPrivateKey> key = OurRSAKey(theirs);
        // DER has one encoding for a given structure, so a key that was read correctly must be
        // written back as the very bytes of OpenSSL.
        EXPECT_EQ(ToVector(key->PKCS8KeyBits()), OpenSSLPrivateKeyBits(theirs));
        EXPECT_EQ(ToVector(key->KeyBits()), OpenSSLPublicKeyBits(theirs));
        EXPECT_EQ(key->AlgorithmIdentifier(), RSAIdentifier());
        EXPECT_EQ(key->PKCS8AlgorithmIdentifier(), RSAIdentifier());
        // n has its top bit set, so a number one bit shorter is below n whatever its bits are. For
        // 1024 bits, a 1023-bit input is less than 2^1023, and n is at least that.
        EXPECT_EQ(key->MaxInputBits(), bits - 1);

        const RSAPublicKey publicKey(RSAIdentifier(), OpenSSLPublicKeyBits(theirs));
        EXPECT_EQ(Bytes(publicKey.N()), KeyValue(theirs, OSSL_PKEY_PARAM_RSA_N));
        EXPECT_EQ(Bytes(publicKey.E()), KeyValue(theirs, OSSL_PKEY_PARAM_RSA_E));
    }
}

TEST(RSAKey, ComputesWhatTheComponentsLeaveOutAsOpenSSLDoes)
{
    const EVP_PKEY* theirs = OpenSSLRSAKey(1024);
    const std::vector<BigInteger> integers = Integers(theirs);
    const BigInteger &n = integers[1], &e = integers[2], &d = integers[3], &p = integers[4], &q = integers[5];

    // OpenSSL may take d modulo (p - 1)(q - 1) rather than the LCM, so d is left to its check.
    const RSAPrivateKey computed(Generator(), p, q, e);
    EXPECT_EQ(computed.N(), n);
    // The two short exponents can be compared although d itself can't: p - 1 and q - 1 divide both
    // the LCM and the product, so either choice of d leaves the same remainders.
    EXPECT_EQ(computed.D1(), integers[6]);
    EXPECT_EQ(computed.D2(), integers[7]);
    EXPECT_EQ(computed.C(), integers[8]);
    const OpenSSL::Ptr<EVP_PKEY> checked = ToOpenSSL(computed);
    const auto context = OpenSSL::Own(EVP_PKEY_CTX_new_from_pkey(nullptr, checked.get(), nullptr));
    EXPECT_EQ(EVP_PKEY_check(context.get()), 1);

    // With d and n handed in, d is kept as given, so here the whole structure must equal that of
    // OpenSSL.
    const RSAPrivateKey given(Generator(), p, q, e, d, n);
    EXPECT_EQ(ToVector(given.PKCS8KeyBits()), OpenSSLPrivateKeyBits(theirs));

    // With an even e the exponent is taken modulo half the LCM; the key then fails its check.
    EXPECT_THROW_TEXT(RSAPrivateKey(Generator(), p, q, BigInteger(4)), std::invalid_argument,
                      "RSA - invalid private Key");
}

TEST(RSAKey, RefusesAPrivateKeyStructureThatIsNotSoundTwoPrimeRSA)
{
    const std::vector<BigInteger> integers = Integers(OpenSSLRSAKey(1024));
    // Works on a copy, so each case spoils one number of an otherwise sound key.
    const auto changed = [&](size_t index, const BigInteger& value) {
        std::vector<BigInteger> copy = integers;
        copy[index] = value;
        return copy;
    };

    // Version 1 marks a key with more than two primes; it is refused before the numbers matter.
    EXPECT_THROW_TEXT(RSAPrivateKey(RSAIdentifier(), PKCS1(changed(0, 1)), Generator()), DecodingError,
                      "Decoding error - Unknown PKCS#1 key format Version");

    // A tenth integer at the end and a missing ninth are both errors of form, hence DecodingError
    // rather than the invalid_argument of the wrong values below.
    std::vector<BigInteger> longer = integers;
    longer.emplace_back(1);
    EXPECT_THROW(RSAPrivateKey(RSAIdentifier(), PKCS1(longer), Generator()), DecodingError);
    EXPECT_THROW(RSAPrivateKey(RSAIdentifier(), PKCS1({integers.begin(), integers.end() - 1}), Generator()),
                 DecodingError);

    // d, one prime, d mod (p - 1), and the inverse of q, each spoilt.
    for (const size_t index : {3u, 4u, 6u, 8u}) {
        EXPECT_THROW_TEXT(RSAPrivateKey(RSAIdentifier(), PKCS1(changed(index, integers[index] + 2)), Generator()),
                          std::invalid_argument, "RSA - invalid private Key")
            << index;
    }
}

TEST(RSAKey, PublicCheckAsksForAModulusOfAtLeast35)
{
    // Both moduli pass the constructor, being odd and above e = 3; it is CheckKey that draws the
    // line between 33 and 35, with the same verdict for the weak and the strong check.
    for (const auto& [n, sound] : {std::pair{35, true}, std::pair{33, false}}) {
        const RSAPublicKey key(n, 3);
        for (const bool strong : {false, true}) EXPECT_EQ(key.CheckKey(Generator(), strong), sound) << n;
    }
}

TEST(RSAKey, RefusesWhenReadAnExponentOrModulusThatNoKeyHas)
{
    // RFC 8017, 3.1: e is odd and at least 3, n odd and above e. Under e = 1 the padded digest is its own signature.
    const std::tuple<uint32_t, uint32_t, bool> cases[] = {
        {35, 3, true},  {1000001, 65537, true}, {35, 1, false},  {35, 2, false},  {35, 0, false},
        {35, 4, false}, {36, 3, false},         {35, 35, false}, {35, 37, false}, {37, 35, true},
    };
    for (const auto& [n, e, sound] : cases) {
        SCOPED_TRACE(std::to_string(n) + " " + std::to_string(e));
        // The same pair goes in twice, as an encoded sequence and as plain numbers, because both
        // constructors must keep the rule and report it in the same words. The pairs 35, 35 and
        // 37, 35 mark the border: e may come close to n but not reach it.
        const SecureBuffer keyBits = WrapInSequence(DEREncoder().EncodeUInt32(n).EncodeUInt32(e).TakeContents());
        if (sound) {
            EXPECT_NO_THROW(RSAPublicKey(RSAIdentifier(), keyBits));
            EXPECT_NO_THROW(RSAPublicKey(n, e));
        } else {
            EXPECT_THROW_TEXT(RSAPublicKey(RSAIdentifier(), keyBits), std::invalid_argument,
                              "RSA - invalid public Key");
            EXPECT_THROW_TEXT(RSAPublicKey(n, e), std::invalid_argument, "RSA - invalid public Key");
        }
    }
}

TEST(RSAKey, KeyBitsReadBackToTheSameKey)
{
    // The modulus is just an odd number of 1024 bits. Its top bit fills the first of 128 bytes, so
    // DER needs a zero byte in front to keep it positive, and reading must drop that byte again.
    const RSAPublicKey key((BigInteger(1) << 1023) + 159, 65537);
    const RSAPublicKey copy(RSAIdentifier(), key.KeyBits());
    EXPECT_EQ(copy.N(), key.N());
    EXPECT_EQ(copy.E(), key.E());

    // A third integer after e must not be passed over in silence.
    const SecureBuffer longer =
        WrapInSequence(DEREncoder().EncodeInteger(key.N()).EncodeInteger(key.E()).EncodeInteger(1).TakeContents());
    EXPECT_THROW_TEXT(RSAPublicKey(RSAIdentifier(), longer), InvalidState, "BER decoder - but data remains");
}

TEST(RSAKey, LoadCheckNamesTheHalfThatFailed)
{
    // The constructor takes this key; LoadCheck is what turns the failed check into an exception.
    // The queries at the end still answer for such a key.
    const RSAPublicKey unsound(33, 3);
    EXPECT_THROW_TEXT(unsound.LoadCheck(Generator()), std::invalid_argument, "RSA - invalid public Key");
    EXPECT_NO_THROW(RSAPublicKey(35, 3).LoadCheck(Generator()));
    EXPECT_EQ(unsound.AlgorithmOID(), OID("1.2.840.113549.1.1.1"));
    EXPECT_EQ(unsound.MessageParts(), 1u);
    EXPECT_EQ(unsound.MessagePartSize(), 0u);
}
