/*
 * Checks Diffie-Hellman keys and agreement against OpenSSL, which supplies the modular powers, the
 * other party's key pair and the expected secrets. Keys cross between the two sides in encoded
 * form, so the encodings are tested along with the arithmetic. The later tests turn to refusals:
 * private values outside the range, and peer values outside the range or the subgroup of order q.
 * What is refused there depends on whether q is known, either from the group itself or from a
 * named group with the same prime.
 */
#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/BigInteger/Oracle.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/KeyAgreement/DHKeyAgreeOperation.h"
#include "Cryptography/PublicKey/KeyFactory.h"
#include "Cryptography/PublicKey/NumberTheory.h"
#include "Support/Throws.h"

#include <openssl/core_names.h>

using namespace ZARNBase;
using OpenSSL::Own;
using OpenSSL::Ptr;
using Oracle::FromOpenSSL;
using Oracle::ToOpenSSL;

namespace {

const char* const NamedGroups[] = {"MODP/IETF/768",  "MODP/IETF/1024", "MODP/BSI/1024",
                                   "MODP/IETF/1536", "MODP/IETF/2048", "MODP/IETF/3072",
                                   "MODP/IETF/4096", "MODP/IETF/6144", "MODP/IETF/8192"};

// Two different refusals: a peer value that is 0 modulo p meets ZeroPeerText, and the other bad
// values meet InvalidPeerText.
constexpr const char* InvalidPeerText = "DH - invalid public value";
constexpr const char* ZeroPeerText = "To modular powering argument must be more then 0";

// The power is computed by OpenSSL's BN_mod_exp, so an expectation built on it does not rest on
// the arithmetic under test. The converted numbers are temporaries that live until the call has
// returned.
BigInteger PowerModOf(const BigInteger& base, const BigInteger& exponent, const BigInteger& modulus)
{
    const Ptr<BN_CTX> context = Own(BN_CTX_new());
    const Oracle::Number result = Oracle::NewNumber();
    OpenSSL::Check(BN_mod_exp(result.get(), ToOpenSSL(base).get(), ToOpenSSL(exponent).get(), ToOpenSSL(modulus).get(),
                              context.get()));
    return FromOpenSSL(result.get());
}

/// A key pair of OpenSSL's on the group, with a private value as long as ours.
Ptr<EVP_PKEY> OpenSSLKeyPair(const FFGroup& group, RandomData& random)
{
    // The division leaves whole bytes only: a product of 172 bits would give 21 bytes, which is
    // 168 bits.
    const BigInteger x(random.Bytes(2 * DHExponentSize(group.P().Bits()) / 8));
    const Ptr<OSSL_PARAM_BLD> build = Own(OSSL_PARAM_BLD_new());
    // The builder keeps pointers to the numbers pushed into it and reads them in
    // OSSL_PARAM_BLD_to_param. This array owns the numbers and must therefore outlive that call.
    const std::pair<const char*, Oracle::Number> fields[] = {
        {OSSL_PKEY_PARAM_FFC_P, ToOpenSSL(group.P())},
        {OSSL_PKEY_PARAM_FFC_Q, ToOpenSSL(group.Q())},
        {OSSL_PKEY_PARAM_FFC_G, ToOpenSSL(group.G())},
        {OSSL_PKEY_PARAM_PRIV_KEY, ToOpenSSL(x)},
        {OSSL_PKEY_PARAM_PUB_KEY, ToOpenSSL(PowerModOf(group.G(), x, group.P()))},
    };
    for (const auto& [name, value] : fields) OpenSSL::Check(OSSL_PARAM_BLD_push_BN(build.get(), name, value.get()));
    const Ptr<OSSL_PARAM> parameters = Own(OSSL_PARAM_BLD_to_param(build.get()));
    // DHX is OpenSSL's key type for X9.42 parameters, which carry q beside p and g; the type DH
    // would encode the key in the PKCS #3 form.
    const Ptr<EVP_PKEY_CTX> context = Own(EVP_PKEY_CTX_new_from_name(nullptr, "DHX", nullptr));
    OpenSSL::Check(EVP_PKEY_fromdata_init(context.get()));
    // EVP_PKEY_fromdata allocates the key when it is handed a null pointer, and the returned Ptr
    // takes over the ownership.
    EVP_PKEY* made = nullptr;
    OpenSSL::Check(EVP_PKEY_fromdata(context.get(), &made, EVP_PKEY_KEYPAIR, parameters.get()));
    return Ptr<EVP_PKEY>(made);
}

/// The secret in as many bytes as p has, as RFC 2631, 2.1.2 gives it.
ByteVector OpenSSLSecret(EVP_PKEY* own, EVP_PKEY* peer)
{
    const Ptr<EVP_PKEY_CTX> context = Own(EVP_PKEY_CTX_new_from_pkey(nullptr, own, nullptr));
    OpenSSL::Check(EVP_PKEY_derive_init(context.get()));
    // Without this setting OpenSSL strips leading zero bytes from the secret, and now and then the
    // result would be shorter than p.
    OpenSSL::Check(EVP_PKEY_CTX_set_dh_pad(context.get(), 1));
    OpenSSL::Check(EVP_PKEY_derive_set_peer(context.get(), peer));
    size_t size = 0;
    // The call without a buffer asks for the largest size; the second call writes the secret and
    // the size it really has.
    OpenSSL::Check(EVP_PKEY_derive(context.get(), nullptr, &size));
    ByteVector secret(size);
    OpenSSL::Check(EVP_PKEY_derive(context.get(), secret.data(), &size));
    secret.resize(size);
    return secret;
}

// Each call builds its own operation, so a refused peer value cannot influence the next one. The
// value is encoded in its natural length, not padded to the length of p.
SecureBuffer Agreed(const DHPrivateKey& key, const BigInteger& peer)
{
    return DHKeyAgreeOperation(key).Agree(BigInteger::Encode(peer));
}

// The private key bits are nothing but the DER INTEGER x; the group travels in the algorithm
// identifier.
SecureBuffer PKCS8Bits(const BigInteger& x)
{
    return DEREncoder().EncodeInteger(x).TakeContents();
}

} // namespace

TEST(DH, AgreesWithOpenSSLOnEveryNamedGroup)
{
    RandomData random;
    for (const char* name : NamedGroups) {
        SCOPED_TRACE(name);
        const FFGroup group(name);
        const DHPrivateKey key(GlobalPseudoRNG, group);
        const Ptr<EVP_PKEY> theirs = OpenSSLKeyPair(group, random);

        // Each side reads the other's SubjectPublicKeyInfo.
        const SecureBuffer ourEncoding = EncodePublicKey(key);
        const Ptr<EVP_PKEY> ourPublicKey = OpenSSL::Decode(d2i_PUBKEY, ourEncoding);
        ASSERT_TRUE(ourPublicKey);
        const auto theirPublicKey = LoadPublicKey(OpenSSL::Encode(i2d_PUBKEY, theirs.get()));
        ASSERT_TRUE(theirPublicKey);
        const auto* theirDHKey = dynamic_cast<const DHPublicKey*>(theirPublicKey.get());
        ASSERT_NE(theirDHKey, nullptr);

        DHKeyAgreeOperation operation(key);
        const ByteVector expected = OpenSSLSecret(theirs.get(), ourPublicKey.get());
        EXPECT_EQ(expected.size(), group.P().Bytes());
        // The blinding factors change at every agreement; the secret must not.
        EXPECT_EQ(ToHex(operation.Agree(BigInteger::Encode(theirDHKey->Y()))), ToHex(expected));
        // Leading zero bytes up to the length of p do not change the number, so both encodings of
        // the peer value must lead to the same secret.
        EXPECT_EQ(ToHex(operation.Agree(BigInteger::EncodeFixed(theirDHKey->Y(), group.P().Bytes()))), ToHex(expected));
    }
}

TEST(DH, GeneratesShortExponentsAndChecksThem)
{
    for (const auto& [name, bits] :
         {std::pair{"MODP/IETF/1024", 172}, {"MODP/BSI/1024", 172}, {"MODP/IETF/2048", 232}}) {
        SCOPED_TRACE(name);
        const FFGroup group(name);
        const DHPrivateKey key(GlobalPseudoRNG, group);
        // The bit length must match exactly, which means that the top bit of a generated value is
        // set. If it were left to chance, this would fail in about half of the runs.
        EXPECT_EQ(key.X().Bits(), bits);
        EXPECT_EQ(key.Y(), PowerModOf(group.G(), key.X(), group.P()));
        EXPECT_TRUE(key.CheckKey(GlobalPseudoRNG, true));
        EXPECT_NE(key.X(), DHPrivateKey(GlobalPseudoRNG, group).X());
    }
}

TEST(DH, KeepsAGivenPrivateValueAndEncodesTheKey)
{
    const FFGroup group("MODP/BSI/1024");
    const BigInteger& p = group.P();

    // One exponent in some hundreds gives a public value with a zero byte in front.
    BigInteger x = 2;
    while (PowerModOf(group.G(), x, p).Bytes() == p.Bytes()) x += 1;
    // With this x the public value is shorter than p as a number, so the checks below show whether
    // PublicValue pads it to the full length and the leading byte comes out as 0.
    const DHPrivateKey key(GlobalPseudoRNG, group, x);
    EXPECT_EQ(key.X(), x);
    EXPECT_EQ(key.Y(), PowerModOf(group.G(), x, p));
    EXPECT_EQ(ToHex(key.PublicValue()), ToHex(OpenSSL::BytesOf(ToOpenSSL(key.Y()).get(), p.Bytes())));
    EXPECT_EQ(key.PublicValue()[0], 0);

    BigInteger y;
    BERDecoder(key.KeyBits()).DecodeInteger(y);
    EXPECT_EQ(y, key.Y());
    FFGroup decoded;
    // The X9.42 form carries q as well, so the reader gets the whole group back and not only p and
    // g.
    decoded.BERDecode(key.AlgorithmIdentifier().parameters, FFGroupFormat::X942);
    EXPECT_EQ(decoded.P(), p);
    EXPECT_EQ(decoded.Q(), group.Q());
    EXPECT_EQ(decoded.G(), group.G());
}

TEST(DH, LoadsOnlyPrivateValuesBelowThePrime)
{
    const FFGroup group("MODP/IETF/1024");
    // The public value 2 is a filler: the key is built only to obtain the algorithm identifier of
    // the group.
    const ZARNBase::AlgorithmIdentifier algorithm = DHPublicKey(group, 2).AlgorithmIdentifier();
    const BigInteger& p = group.P();
    // 0 and 1 lie below the accepted range, p and p + 1 above it. The constructor throws, so no
    // key object with such a value comes into being.
    for (const BigInteger& x : {BigInteger(0), BigInteger(1), p, p + 1}) {
        SCOPED_TRACE(Oracle::Text(x));
        EXPECT_THROW_TEXT(DHPrivateKey(algorithm, PKCS8Bits(x), GlobalPseudoRNG), std::invalid_argument,
                          "DH - invalid private Key");
    }
    // By Fermat's theorem p - 1 gives y = 1, which the check refuses as well; p - 2 gives the inverse of g.
    EXPECT_THROW_TEXT(DHPrivateKey(algorithm, PKCS8Bits(p - 1), GlobalPseudoRNG), std::invalid_argument,
                      "DH - invalid private Key");
    const DHPrivateKey largest(algorithm, PKCS8Bits(p - 2), GlobalPseudoRNG);
    EXPECT_EQ(largest.X(), p - 2);
    EXPECT_EQ(ToHex(largest.PKCS8KeyBits()), ToHex(PKCS8Bits(p - 2)));
}

TEST(DH, RefusesPeerValuesOutsideTheRangeOrTheSubgroup)
{
    // RFC 5114's group has a 160-bit order and many small subgroups beside it; g (p - 1) has order 2q, and 3^q lies in
    // a subgroup whose order divides (p - 1) / q.
    const FFGroup group("MODP/BSI/1024");
    const BigInteger& p = group.P();
    const DHPrivateKey key(GlobalPseudoRNG, group);
    // This is -g modulo p. It lies within the range, but as q is odd its q-th power is -1 and not
    // 1, so only the subgroup check can refuse it.
    const BigInteger outside = group.G() * (p - 1) % p;
    const BigInteger small = PowerModOf(3, group.Q(), p);
    // If 3^q were 1, the range check would refuse it, and the case would say nothing about the
    // subgroup.
    ASSERT_NE(small, 1);

    // p + 1 and p + 2 would become 1 and 2 if they were reduced first. They are refused as they
    // stand, so the range applies to the value the peer sent.
    for (const BigInteger& peer : {BigInteger(1), p - 1, p + 1, p + 2, outside, small}) {
        SCOPED_TRACE(Oracle::Text(peer));
        EXPECT_THROW_TEXT(Agreed(key, peer), std::invalid_argument, InvalidPeerText);
    }
    for (const BigInteger& peer : {BigInteger(0), p, 2 * p}) {
        SCOPED_TRACE(Oracle::Text(peer));
        EXPECT_THROW_TEXT(Agreed(key, peer), std::invalid_argument, ZeroPeerText);
    }
    // With the generator as the peer value the secret is g^x, which is the key's own y, here
    // padded to the length of p.
    EXPECT_EQ(ToHex(Agreed(key, group.G())), ToHex(OpenSSL::BytesOf(ToOpenSSL(key.Y()).get(), p.Bytes())));
}

TEST(DH, NeedsOnlyTheRangeWithASafePrime)
{
    // For a safe prime p = 2q + 1 the only elements of order 1 or 2 are 1 and p - 1, and the range
    // excludes both. As -1 is not a square modulo p, one of 2 and p - 2 lies outside the subgroup
    // of order q, and yet both are accepted.
    const FFGroup group("MODP/IETF/2048");
    const BigInteger& p = group.P();
    const DHPrivateKey key(GlobalPseudoRNG, group);
    for (const BigInteger& peer : {BigInteger(2), p - 2}) {
        EXPECT_EQ(ToHex(Agreed(key, peer)),
                  ToHex(OpenSSL::BytesOf(ToOpenSSL(PowerModOf(peer, key.X(), p)).get(), p.Bytes())));
    }
    for (const BigInteger& peer : {BigInteger(1), p - 1, p + 1}) {
        EXPECT_THROW_TEXT(Agreed(key, peer), std::invalid_argument, InvalidPeerText);
    }
}

TEST(DH, ChecksAMappedDomainAgainstTheNamedGroupWithItsPrime)
{
    // PACE's generic mapping gives a new generator, and a group without q.
    const FFGroup named("MODP/BSI/1024");
    const BigInteger& p = named.P();
    const BigInteger outside = named.G() * (p - 1) % p;
    // The new generator is a power of the named one and so stays in its subgroup. The group is
    // built from p and g alone, so the q for the check has to come from the named group with this
    // prime.
    const FFGroup mapped(p, PowerModOf(named.G(), 12345, p));
    const DHPrivateKey key(GlobalPseudoRNG, mapped);
    EXPECT_THROW_TEXT(Agreed(key, outside), std::invalid_argument, InvalidPeerText);
    EXPECT_THROW_TEXT(Agreed(key, PowerModOf(3, named.Q(), p)), std::invalid_argument, InvalidPeerText);
    const BigInteger peer = PowerModOf(named.G(), 777, p);
    EXPECT_EQ(ToHex(Agreed(key, peer)),
              ToHex(OpenSSL::BytesOf(ToOpenSSL(PowerModOf(peer, key.X(), p)).get(), p.Bytes())));

    // A generator outside the named subgroup leaves its order unknown, and the range alone counts.
    const FFGroup unknownOrder(p, outside);
    const DHPrivateKey other(GlobalPseudoRNG, unknownOrder);
    // The same value was refused as a peer under the mapped group above. Here the generator itself
    // lies outside the subgroup, so it passes, while p - 1 still fails the range.
    EXPECT_EQ(ToHex(Agreed(other, outside)),
              ToHex(OpenSSL::BytesOf(ToOpenSSL(PowerModOf(outside, other.X(), p)).get(), p.Bytes())));
    EXPECT_THROW_TEXT(Agreed(other, p - 1), std::invalid_argument, InvalidPeerText);
}
