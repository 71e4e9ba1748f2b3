/*
 * Tests DSA keys, signing and verification against OpenSSL and against the signature equations
 * computed with its big numbers. Helpers move keys and signatures between the two libraries: this
 * library writes r and s as two halves of equal width, OpenSSL as a DER sequence. Because a
 * signature depends on a secret nonce, the tests work in both directions: ExpectedSignature
 * computes r and s from a nonce replayed through FixedPRNG, and RecoveredNonce gets the nonce back
 * from a finished signature. The later tests cover lengths, ranges, groups without q and orders
 * that are not prime.
 */
#include "Common/ASN1/DEREncoder.h"
#include "Common/BigInteger/Oracle.h"
#include "Common/Runtime/FixedPRNG.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/PublicKey/KeyFactory.h"
#include "Cryptography/Signature/DSAOperations.h"
#include "Cryptography/Signature/PublicKeySigner.h"
#include "Cryptography/Signature/PublicKeyVerifier.h"
#include "Support/Cases.h"
#include "Support/SignatureCorpus.h"
#include "Support/Throws.h"

#include <openssl/core_names.h>

using namespace ZARNBase;
using OpenSSL::Own;
using OpenSSL::Ptr;
using Oracle::FromOpenSSL;
using Oracle::ToOpenSSL;

namespace {

FFGroup GroupOf(const Case& domain)
{
    return FFGroup(BigInteger(domain.Bytes("p")), BigInteger(domain.Bytes("q")), BigInteger(domain.Bytes("g")));
}

/// The domains that OpenSSL generated, and the 1024-bit group of RFC 5114 that has a 160-bit order.
std::vector<std::pair<std::string, FFGroup>> Domains()
{
    std::vector<std::pair<std::string, FFGroup>> domains;
    for (const Case& domain : ReadCases("dsa-groups.txt")) domains.emplace_back(domain.Name(), GroupOf(domain));
    domains.emplace_back("MODP/BSI/1024", FFGroup("MODP/BSI/1024"));
    return domains;
}

const FFGroup& Domain(const std::string& name)
{
    // Built on the first call and kept until the program ends, so the tests may hold on to the
    // returned reference. The name must be in the list: the search result is dereferenced without
    // a check.
    static const std::vector<std::pair<std::string, FFGroup>> domains = Domains();
    return std::ranges::find(domains, name, &std::pair<std::string, FFGroup>::first)->second;
}

Ptr<EVP_PKEY> OpenSSLPrivateKey(const DSAPrivateKey& key)
{
    const Ptr<OSSL_PARAM_BLD> build = Own(OSSL_PARAM_BLD_new());
    // The numbers live in this array because the builder stores just pointers to them until
    // OSSL_PARAM_BLD_to_param copies the values. Temporaries passed straight to the push would be
    // gone by then.
    const std::pair<const char*, Oracle::Number> fields[] = {
        {OSSL_PKEY_PARAM_FFC_P, ToOpenSSL(key.Group().P())}, {OSSL_PKEY_PARAM_FFC_Q, ToOpenSSL(key.Group().Q())},
        {OSSL_PKEY_PARAM_FFC_G, ToOpenSSL(key.Group().G())}, {OSSL_PKEY_PARAM_PUB_KEY, ToOpenSSL(key.Y())},
        {OSSL_PKEY_PARAM_PRIV_KEY, ToOpenSSL(key.X())},
    };
    for (const auto& [name, value] : fields) OpenSSL::Check(OSSL_PARAM_BLD_push_BN(build.get(), name, value.get()));
    const Ptr<OSSL_PARAM> parameters = Own(OSSL_PARAM_BLD_to_param(build.get()));
    const Ptr<EVP_PKEY_CTX> context = Own(EVP_PKEY_CTX_new_from_name(nullptr, "DSA", nullptr));
    OpenSSL::Check(EVP_PKEY_fromdata_init(context.get()));
    EVP_PKEY* made = nullptr;
    OpenSSL::Check(EVP_PKEY_fromdata(context.get(), &made, EVP_PKEY_KEYPAIR, parameters.get()));
    // The caller takes over the new key through the returned pointer. It holds parameters of its
    // own and does not depend on the builder or the context.
    return Ptr<EVP_PKEY>(made);
}

/// SEQUENCE {r, s}, which DSA shares with ECDSA.
ByteVector ToDER(ByteView plain)
{
    // A 40-byte signature splits into 20 bytes of r and 20 of s. In DER their lengths vary:
    // leading zeros are dropped, and a zero byte is put ahead of a value whose top bit is set.
    const size_t half = plain.size() / 2;
    const Ptr<ECDSA_SIG> signature = Own(ECDSA_SIG_new());
    // ECDSA_SIG_set0 takes ownership of both numbers, hence the release; keeping them here as well
    // would free them twice.
    OpenSSL::Check(ECDSA_SIG_set0(signature.get(), OpenSSL::Number(plain.first(half)).release(),
                                  OpenSSL::Number(plain.subspan(half)).release()));
    return OpenSSL::Encode(i2d_ECDSA_SIG, signature.get());
}

// DER does not say how wide the halves should be, so the caller passes the byte length of q. A
// shorter r or s has to be filled up to it, or s would start at the wrong place.
ByteVector ToPlain(ByteView der, size_t half)
{
    const Ptr<ECDSA_SIG> signature = OpenSSL::Decode(d2i_ECDSA_SIG, der);
    OpenSSL::Check(signature != nullptr);
    ByteVector plain = OpenSSL::BytesOf(ECDSA_SIG_get0_r(signature.get()), half);
    const ByteVector s = OpenSSL::BytesOf(ECDSA_SIG_get0_s(signature.get()), half);
    plain.insert(plain.end(), s.begin(), s.end());
    return plain;
}

bool OpenSSLVerifies(EVP_PKEY* key, ByteView message, ByteView plainSignature)
{
    const Ptr<EVP_MD_CTX> context = Own(EVP_MD_CTX_new());
    OpenSSL::Check(EVP_DigestVerifyInit_ex(context.get(), nullptr, "SHA256", nullptr, nullptr, key, nullptr));
    const ByteVector der = ToDER(plainSignature);
    // OpenSSL returns 0 for a wrong signature and may return a negative value for an error.
    // Comparing with 1 makes both count as not verified.
    return EVP_DigestVerify(context.get(), der.data(), der.size(), message.data(), message.size()) == 1;
}

ByteVector OpenSSLSignature(EVP_PKEY* key, ByteView message, size_t half)
{
    const Ptr<EVP_MD_CTX> context = Own(EVP_MD_CTX_new());
    OpenSSL::Check(EVP_DigestSignInit_ex(context.get(), nullptr, "SHA256", nullptr, nullptr, key, nullptr));
    size_t size = 0;
    // The call without a buffer gives the largest size, not the real one. For a 160-bit q that is
    // 48 bytes, while r and s without extra sign bytes need 46, so the buffer is cut after the
    // second call.
    OpenSSL::Check(EVP_DigestSign(context.get(), nullptr, &size, message.data(), message.size()));
    ByteVector der(size);
    OpenSSL::Check(EVP_DigestSign(context.get(), der.data(), &size, message.data(), message.size()));
    der.resize(size);
    return ToPlain(der, half);
}

/// r and s of FIPS 186-4, 4.6, for a given nonce.
std::pair<BigInteger, BigInteger> ExpectedSignature(const DSAPrivateKey& key, const BigInteger& k,
                                                    const BigInteger& digest)
{
    const Ptr<BN_CTX> context = Own(BN_CTX_new());
    const Oracle::Number p = ToOpenSSL(key.Group().P());
    const Oracle::Number q = ToOpenSSL(key.Group().Q());
    const Oracle::Number r = Oracle::NewNumber();
    // r = (g^k mod p) mod q, then s = k^-1 (digest + x r) mod q. With p = 23, q = 11, g = 4, x =
    // 5, k = 3 and digest 6: 4^3 mod 23 = 18, so r = 7; 6 + 35 = 41 is 8 mod 11, the inverse of 3
    // is 4, and s = 32 mod 11 = 10.
    OpenSSL::Check(BN_mod_exp(r.get(), ToOpenSSL(key.Group().G()).get(), ToOpenSSL(k).get(), p.get(), context.get()));
    OpenSSL::Check(BN_nnmod(r.get(), r.get(), q.get(), context.get()));
    const Oracle::Number s = Oracle::NewNumber();
    OpenSSL::Check(BN_mod_mul(s.get(), ToOpenSSL(key.X()).get(), r.get(), q.get(), context.get()));
    OpenSSL::Check(BN_mod_add(s.get(), s.get(), ToOpenSSL(digest).get(), q.get(), context.get()));
    // k must be in [1, q) with q prime, or there may be no inverse. The null first argument makes
    // OpenSSL allocate the result, which Own then frees.
    const Oracle::Number inverse = Own(BN_mod_inverse(nullptr, ToOpenSSL(k).get(), q.get(), context.get()));
    OpenSSL::Check(BN_mod_mul(s.get(), s.get(), inverse.get(), q.get(), context.get()));
    return {FromOpenSSL(r.get()), FromOpenSSL(s.get())};
}

/// k = s^-1 (i + x r) mod q, as one who knew the key would find it.
BigInteger RecoveredNonce(const DSAPrivateKey& key, ByteView digest, ByteView signature)
{
    const size_t half = signature.size() / 2;
    const BigInteger& q = key.Group().Q();
    const BigInteger r(signature.first(half));
    const BigInteger s(signature.subspan(half));
    const Ptr<BN_CTX> context = Own(BN_CTX_new());
    const Oracle::Number modulus = ToOpenSSL(q);
    const Oracle::Number k = Oracle::NewNumber();
    // The small numbers of ExpectedSignature lead back to the nonce: with r = 7 and s = 10, x r +
    // digest is 8 mod 11, the inverse of 10 is 10, and 80 mod 11 = 3 = k.
    OpenSSL::Check(BN_mod_mul(k.get(), ToOpenSSL(key.X()).get(), ToOpenSSL(r).get(), modulus.get(), context.get()));
    OpenSSL::Check(BN_mod_add(k.get(), k.get(), ToOpenSSL(BigInteger(digest)).get(), modulus.get(), context.get()));
    const Oracle::Number inverse = Own(BN_mod_inverse(nullptr, ToOpenSSL(s).get(), modulus.get(), context.get()));
    OpenSSL::Check(BN_mod_mul(k.get(), k.get(), inverse.get(), modulus.get(), context.get()));
    return FromOpenSSL(k.get());
}

ByteVector Joined(const BigInteger& r, const BigInteger& s, size_t half)
{
    // Both values get the same width, so half must be large enough for either; callers pass the
    // byte length of q.
    const SecureBuffer plain = Concatenate({BigInteger::EncodeFixed(r, half), BigInteger::EncodeFixed(s, half)});
    return {plain.begin(), plain.end()};
}

ByteVector Digest(RandomData& random, const BigInteger& q)
{
    // As long as q, the digest is used whole. Its value may exceed q, which the modular additions
    // in the helpers reduce.
    ByteVector digest = random.Bytes(q.Bytes());
    // Signing refuses a digest of zero with an exception, so a random one must not be able to trip
    // a test.
    digest.front() |= 1; // Never zero.
    return digest;
}

} // namespace

TEST(DSA, SignaturesAndKeysPassToAndFromOpenSSL)
{
    RandomData random;
    for (const auto& [name, group] : Domains()) {
        SCOPED_TRACE(name);
        const DSAPrivateKey key(GlobalPseudoRNG, group);
        EXPECT_GE(key.X(), 2);
        EXPECT_LT(key.X(), group.Q());
        const Ptr<EVP_PKEY> openSSLKey = OpenSSLPrivateKey(key);
        const size_t half = group.Q().Bytes();

        // The public key goes through its SubjectPublicKeyInfo, in both directions.
        const SecureBuffer ourEncoding = EncodePublicKey(key);
        const Ptr<EVP_PKEY> openSSLPublicKey = OpenSSL::Decode(d2i_PUBKEY, ourEncoding);
        ASSERT_TRUE(openSSLPublicKey);
        EXPECT_EQ(EVP_PKEY_eq(openSSLPublicKey.get(), openSSLKey.get()), 1);
        const auto publicKey = LoadPublicKey(OpenSSL::Encode(i2d_PUBKEY, openSSLKey.get()));
        ASSERT_TRUE(publicKey);

        // At least one byte, because the altered message below changes its last byte.
        const ByteVector message = random.Bytes(1 + random.Below(100));
        PublicKeySigner signer(key, "EMSA1(SHA-256)");
        const SecureBuffer ours = signer.SignMessage(message, GlobalPseudoRNG);
        // The size is fixed by q, whatever the values of r and s: 40 bytes for a 160-bit order, 64
        // for a 256-bit one.
        EXPECT_EQ(ours.size(), 2 * half);
        EXPECT_TRUE(OpenSSLVerifies(openSSLPublicKey.get(), message, ours));

        PublicKeyVerifier verifier(*publicKey, "EMSA1(SHA-256)");
        // The same verifier takes three messages in turn, so a call must leave nothing behind that
        // changes the next verdict. The key it uses was loaded from OpenSSL's encoding.
        EXPECT_TRUE(verifier.VerifyMessage(message, OpenSSLSignature(openSSLKey.get(), message, half)));
        EXPECT_TRUE(verifier.VerifyMessage(message, ours));
        ByteVector altered = message;
        altered.back() ^= 1;
        EXPECT_FALSE(verifier.VerifyMessage(altered, ours));
    }
}

TEST(DSA, GivesTheCorpusVerdicts)
{
    SKIP_WITHOUT_CORPUS();
    ExpectListedSignatureVerdicts("signatures/dsa-2048-256-sha256.txt");
}

TEST(DSA, SignsWithTheNonceThatTheFixedGeneratorReplays)
{
    const DSAPrivateKey key(GlobalPseudoRNG, Domain("2048-256"));
    const BigInteger& q = key.Group().Q();
    DSASignatureOperation operation(key);
    RandomData random;
    // Nonces that begin with many zero bits are as valid as any, and must give the same signature.
    for (const BigInteger& k : {BigInteger(1), BigInteger(2), BigInteger(0xFFFFFFFF), q >> 1, (q >> 1) + 1, q - 1,
                                BigInteger(random.Bytes(q.Bytes() - 1)), BigInteger(random.Bytes(q.Bytes())) % q}) {
        SCOPED_TRACE(Oracle::Text(k));
        const ByteVector digest = Digest(random, q);
        // The generator hands out k in the full width of q. For this 256-bit order, k = 1 becomes
        // 31 zero bytes and a 1, and signing must take that as the nonce unchanged.
        FixedPRNG replay(BigInteger::EncodeFixed(k, q.Bytes()));
        const auto [r, s] = ExpectedSignature(key, k, BigInteger(digest));
        EXPECT_EQ(ToHex(operation.Sign(digest, replay)), ToHex(Joined(r, s, q.Bytes())));
    }
}

TEST(DSA, DrawsItsNoncesUniformlyFromOneToTheOrder)
{
    const DSAPrivateKey key(GlobalPseudoRNG, Domain("1024-160"));
    const BigInteger& q = key.Group().Q();
    DSASignatureOperation operation(key);
    RandomData random;

    // For this q, a uniform nonce has its top bit clear with a probability of 2^159 / q = 0.54. A nonce whose top bit
    // was forced would give the key away after a few thousand signatures (lattice attacks on biased nonces).
    constexpr int Signatures = 200;
    int belowTopBit = 0;
    for (int i = 0; i < Signatures; ++i) {
        const ByteVector digest = Digest(random, q);
        // The signature does not reveal its nonce to the test, but the private key does: the
        // signing equation is solved for k.
        const BigInteger k = RecoveredNonce(key, digest, operation.Sign(digest, GlobalPseudoRNG));
        ASSERT_GE(k, 1);
        ASSERT_LT(k, q);
        // Bit 159 is the top one for this 160-bit q, so it is clear for nonces below 2^159.
        if (!k.GetBit(q.Bits() - 1)) ++belowTopBit;
    }
    // Six standard deviations either way.
    EXPECT_GT(belowTopBit, 65);
    EXPECT_LT(belowTopBit, 150);
}

TEST(DSA, PadsShortValuesWithZerosInsideTheirHalves)
{
    const DSAPrivateKey key(GlobalPseudoRNG, Domain("1024-160"));
    const BigInteger& q = key.Group().Q();
    ASSERT_EQ(q.Bits(), 160);
    const ByteVector digest(20, 0x5A);

    // About one nonce in 256 gives an r of 19 bytes.
    BigInteger k = 1;
    std::pair<BigInteger, BigInteger> expected = ExpectedSignature(key, k, BigInteger(digest));
    while (expected.first.Bytes() == 20) expected = ExpectedSignature(key, k += 1, BigInteger(digest));

    FixedPRNG replay(BigInteger::EncodeFixed(k, 20));
    const SecureBuffer signature = DSASignatureOperation(key).Sign(digest, replay);
    ASSERT_EQ(signature.size(), 40);
    // With r of 19 bytes or fewer the first byte must be zero. Values joined without padding would
    // give a shorter signature and move s out of its half.
    EXPECT_EQ(signature[0], 0);
    EXPECT_EQ(ToHex(signature), ToHex(Joined(expected.first, expected.second, 20)));
    EXPECT_TRUE(DSAVerificationOperation(key).Verify(digest, signature));
}

TEST(DSA, RefusesMalformedSignaturesWithoutComputing)
{
    const DSAPrivateKey key(GlobalPseudoRNG, Domain("1024-160"));
    const BigInteger& q = key.Group().Q();
    const ByteVector digest(20, 0x33);
    const SecureBuffer valid = DSASignatureOperation(key).Sign(digest, GlobalPseudoRNG);
    const BigInteger r(ByteSpan(valid).first(20));
    const BigInteger s(ByteSpan(valid).last(20));
    DSAVerificationOperation operation(key);
    // Shows that the signature is good, so the refusals below come from the change made and not
    // from a bad start.
    ASSERT_TRUE(operation.Verify(digest, valid));

    ByteVector longer(valid.begin(), valid.end());
    longer.push_back(0);
    ByteVector longerDigest = digest;
    // A zero in front leaves the digest's value the same, so it is the length of 21 bytes that
    // must cause the refusal.
    longerDigest.insert(longerDigest.begin(), 0);
    EXPECT_FALSE(operation.Verify(digest, longer));
    EXPECT_FALSE(operation.Verify(digest, ByteSpan(valid).first(39)));
    EXPECT_FALSE(operation.Verify(longerDigest, valid));
    EXPECT_FALSE(operation.Verify(digest, {}));

    // r + q and s + q are the same residues, but out of range; so are zero and q.
    for (const auto& [badR, badS] :
         std::vector<std::pair<BigInteger, BigInteger>>{{0, s}, {q, s}, {r + q, s}, {r, 0}, {r, q}, {r, s + q}}) {
        // A sum of 2^160 or more does not fit into 20 bytes and cannot be written as a signature.
        // The cases with 0 and q fit, so those four are checked in every run.
        if (badR.Bytes() > 20 || badS.Bytes() > 20) continue;
        EXPECT_FALSE(operation.Verify(digest, Joined(badR, badS, 20)));
    }
}

TEST(DSA, KeysAndOperationsKeepToTheirDomain)
{
    const FFGroup& group = Domain("1024-160");
    const BigInteger& q = group.Q();
    // The same p and g, but no order. Generating a key fails for the lack of q, while a given
    // private value is refused as an invalid key.
    const FFGroup withoutQ(group.P(), group.G());

    EXPECT_THROW_TEXT(DSAPrivateKey(GlobalPseudoRNG, withoutQ), InvalidState, "FF group has no q prime specification");
    // A given value on such a group is no DSA key, and loading it says so, from a PKCS #8 file as from its parts.
    EXPECT_THROW_TEXT(DSAPrivateKey(GlobalPseudoRNG, withoutQ, 5), std::invalid_argument, "DSA - invalid private Key");
    // The parameters are p, q and g in this order, with 0 in the place of q. This brings a group
    // without an order in through the key loader.
    const SecureBuffer parameters =
        WrapInSequence(DEREncoder().EncodeInteger(group.P()).EncodeInteger(0).EncodeInteger(group.G()).TakeContents());
    EXPECT_THROW_TEXT(MakePrivateKey(AlgorithmIdentifier(OID("1.2.840.10040.4.1"), parameters),
                                     DEREncoder().EncodeInteger(5).TakeContents(), GlobalPseudoRNG),
                      std::invalid_argument, "DSA - invalid private Key");
    EXPECT_THROW_TEXT(DSAVerificationOperation(DSAPublicKey(withoutQ, 5)), InvalidState,
                      "FF group has no q prime specification");

    // A private value must lie in [2, q); one in [q, p) is a sound finite-field key but no DSA key.
    for (const BigInteger& x : {BigInteger(1), q, q + 1, group.P() - 2}) {
        EXPECT_THROW_TEXT(DSAPrivateKey(GlobalPseudoRNG, group, x), std::invalid_argument, "DSA - invalid private Key");
    }
    // q - 1 is the upper end of the range and must be accepted. The signature has two parts of 20
    // bytes each, and the operation takes up to 160 bits of digest.
    const DSAPrivateKey largest(GlobalPseudoRNG, group, q - 1);
    EXPECT_EQ(largest.X(), q - 1);
    EXPECT_EQ(largest.MessageParts(), 2);
    EXPECT_EQ(largest.MessagePartSize(), 20);
    EXPECT_EQ(largest.MaxInputBits(), 160);

    // A zero digest is refused with an exception, not signed. The helper Digest sets a bit for
    // this reason.
    EXPECT_THROW_TEXT(DSASignatureOperation(largest).Sign(ByteVector(20, 0), GlobalPseudoRNG), std::invalid_argument,
                      "Multiply add third argument must be more then 0");
}

TEST(DSA, VerificationEndsOnDomainsWithADegenerateOrder)
{
    // Explicit domains come from certificates: an order below 2, or one that is not prime, must not hang or crash.
    const FFGroup& sound = Domain("1024-160");
    for (const BigInteger& q : {BigInteger(1), BigInteger(4), BigInteger(0xFFFF), sound.Q() * 2}) {
        SCOPED_TRACE(Oracle::Text(q));
        // The public value is g itself, as for a private value of 1, so it is a proper element of
        // the group and the order is the one thing out of the ordinary.
        const DSAPublicKey key(FFGroup(sound.P(), q, sound.G()), sound.G());
        DSAVerificationOperation operation(key);
        // Follows the order under test: 1 byte for 1 and 4, 2 for 0xFFFF, and 21 for twice the
        // 160-bit q.
        const size_t half = q.Bytes();
        for (const int byte : {0x00, 0x01, 0x02, 0xFF}) {
            bool verified = true;
            const ByteVector signature(2 * half, static_cast<uint8_t>(byte));
            EXPECT_NO_THROW(verified = operation.Verify(ByteVector(half, 1), signature));
            // With q = 1 no r satisfies 0 < r < q, and with zero bytes r and s are both zero, so
            // these must be refused. For the other pairs just the return without an exception is
            // checked, since such an order may let a signature pass.
            if (q == 1 || byte == 0) {
                EXPECT_FALSE(verified);
            }
        }
    }
}

TEST(DSA, RefusesResiduesAboveTheOrderAndAnSThatHasNoInverse)
{
    // With this q (top byte 0x84) most signatures leave room below 2^256 for r + q and s + q, which are the same
    // residues as r and s: accepted, they would let anyone turn one signature into others.
    const DSAPrivateKey key(GlobalPseudoRNG, Domain("3072-256"));
    const BigInteger& q = key.Group().Q();
    DSASignatureOperation signing(key);
    DSAVerificationOperation verification(key);
    RandomData random;
    int checked = 0;
    for (int attempt = 0; attempt < 20 && checked < 3; ++attempt) {
        const ByteVector digest = Digest(random, q);
        const SecureBuffer valid = signing.Sign(digest, GlobalPseudoRNG);
        const BigInteger r(ByteSpan(valid).first(32));
        const BigInteger s(ByteSpan(valid).last(32));
        // With q near 0.52 * 2^256, r + q stays below 2^256 for about 93 in 100 values of r, and
        // likewise for s. Some seven signatures in eight have room for both, so 20 attempts are
        // ample for three.
        if ((r + q).Bytes() > 32 || (s + q).Bytes() > 32) continue;
        ++checked;
        ASSERT_TRUE(verification.Verify(digest, valid));
        EXPECT_FALSE(verification.Verify(digest, Joined(r + q, s, 32)));
        EXPECT_FALSE(verification.Verify(digest, Joined(r, s + q, 32)));
    }
    // Without this the test would pass even if no signature had left room and nothing had been
    // compared.
    EXPECT_EQ(checked, 3);

    // An order that is no prime, as a made-up domain may give: an s without inverse would make both exponents zero,
    // and r = 1 would then verify for every message and key.
    const FFGroup& sound = Domain("1024-160");
    // 0xFFFF = 3 * 5 * 17 * 257.
    for (const auto& [order, s] : std::vector<std::pair<BigInteger, BigInteger>>{{0xFFFF, 3}, {sound.Q() * 2, 2}}) {
        SCOPED_TRACE(Oracle::Text(order));
        const DSAPublicKey composite(FFGroup(sound.P(), order, sound.G()), sound.G());
        DSAVerificationOperation operation(composite);
        const size_t half = order.Bytes();
        // With both exponents zero the result would be g^0 * y^0 = 1, which equals r. The refusal
        // must therefore come from the missing inverse.
        EXPECT_FALSE(operation.Verify(ByteVector(half, 1), Joined(1, s, half)));
    }
}
