/*
 * Runs signing, verification and key agreement against OpenSSL as an independent reference. Keys
 * start in OpenSSL's cached test keys and pass through OurPrivateKey or OurRSAKey into this
 * library's classes, so both sides hold the same key. Signatures made here are then checked by
 * OpenSSL, or taken apart into integers and rebuilt as DER that is malformed or carries wrong
 * signs. One test registers a provider in the global algorithm factory; nothing here removes it,
 * so it answers null for every key but a MismatchedKey and leaves the other tests as they were.
 */
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/Provider.h"
#include "Common/Runtime/LibraryState.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/KeyAgreement/PublicKeyKA.h"
#include "Cryptography/PublicKey/ECDHKey.h"
#include "Cryptography/Signature/NoRandomNumberGenerator.h"
#include "Cryptography/Signature/PublicKeySigner.h"
#include "Cryptography/Signature/PublicKeyVerifier.h"
#include "Cryptography/Signature/RSAOperations.h"
#include "Cryptography/Signature/SignatureConsistencyCheck.h"
#include "OpenSSLKDF.h"
#include "OpenSSLKeys.h"
#include "RSATestKeys.h"
#include "Support/Hex.h"
#include "Support/RandomData.h"
#include "Support/Throws.h"

#include <openssl/core_names.h>

using namespace ZARNBase;

namespace {

// OpenSSL's own verdict on a DER signature. EVP_DigestVerify returns 1 for a match, 0 for a
// mismatch and may return a negative value on an error such as unreadable DER, so the result is
// compared with 1 instead of being used as a truth value. The casts drop const because OpenSSL's
// signature asks for a mutable key.
bool OpenSSLVerifies(const EVP_PKEY* key, const char* hash, ByteView message, ByteView derSignature)
{
    const auto context = OpenSSL::Own(EVP_MD_CTX_new());
    OpenSSL::Check(
        EVP_DigestVerifyInit(context.get(), nullptr, EVP_get_digestbyname(hash), nullptr, const_cast<EVP_PKEY*>(key)));
    return EVP_DigestVerify(context.get(), derSignature.data(), derSignature.size(), message.data(), message.size()) ==
           1;
}

/// A DER SEQUENCE of the integers, which OpenSSL writes in two's complement, signs included.
ByteVector DERSequence(const std::vector<OpenSSL::Ptr<BIGNUM>>& integers)
{
    ByteVector body;
    for (const auto& integer : integers) {
        // With a null second argument OpenSSL allocates the integer, so it has to be freed here
        // once its bytes are copied into der.
        ASN1_INTEGER* asn1 = BN_to_ASN1_INTEGER(integer.get(), nullptr);
        OpenSSL::Check(asn1 != nullptr);
        const ByteVector der = OpenSSL::Encode(i2d_ASN1_INTEGER, asn1);
        ASN1_INTEGER_free(asn1);
        body.insert(body.end(), der.begin(), der.end());
    }
    // The body is the plain concatenation of the encoded integers; this call puts the outer tag
    // and length before it. Any number of integers is accepted, which lets tests build sequences
    // of one or three.
    const SecureBuffer sequence = WrapInSequence(body);
    return ToVector(sequence);
}

OpenSSL::Ptr<BIGNUM> Copy(const BIGNUM* number)
{
    return OpenSSL::Own(BN_dup(number));
}

OpenSSL::Ptr<BIGNUM> Negative(const BIGNUM* number)
{
    OpenSSL::Ptr<BIGNUM> negative = Copy(number);
    // OpenSSL gives zero no negative sign, so this changes a number only if it isn't zero. The r
    // and s of a valid signature are never zero.
    BN_set_negative(negative.get(), 1);
    return negative;
}

// A signature together with the key and message it belongs to. The key sits behind a unique_ptr,
// so its address stays the same when the case is returned or moved.
struct ECDSACase {
    std::unique_ptr<PrivateKey> key;
    ByteVector message;
    ByteVector derSignature;
};

// Signs with the cached OpenSSL key of the curve. OpenSSLKey hands out one key per name, so
// separate calls for one curve give separate PrivateKey objects with equal key material, and a
// signature from one call verifies under the key of another.
ECDSACase SignedWithECDSA(const char* curve, const ByteVector& message)
{
    ECDSACase signedCase{OurPrivateKey(OpenSSLKey(curve)), message, {}};
    PublicKeySigner signer(*signedCase.key, "EMSA1(SHA-256)", SignatureFormat::DER);
    signedCase.derSignature = ToVector(signer.SignMessage(message, GlobalPseudoRNG));
    return signedCase;
}

} // namespace

// Signs one message in both formats and then tries all four pairings of signature and verifier
// format. Matching pairs must pass; crossed pairs must give false and not an exception. SHA-256 is
// shorter than the group order of the 384 and 521 bit curves, so hashes below the order's size are
// covered too.
TEST(PublicKeySigner, WritesECDSASignaturesInDERThatOpenSSLAcceptsAndTheVerifierTellsTheFormats)
{
    for (const char* curve : {"brainpoolP256r1", "brainpoolP384r1", "secp521r1"}) {
        SCOPED_TRACE(curve);
        const auto key = OurPrivateKey(OpenSSLKey(curve));
        const ByteVector message = ToBytes("the data groups' hashes");
        PublicKeySigner derSigner(*key, "EMSA1(SHA-256)", SignatureFormat::DER);
        PublicKeySigner plainSigner(*key, "EMSA1(SHA-256)", SignatureFormat::Plain);
        const ByteVector der = ToVector(derSigner.SignMessage(message, GlobalPseudoRNG));
        const ByteVector plain = ToVector(plainSigner.SignMessage(message, GlobalPseudoRNG));

        EXPECT_TRUE(OpenSSLVerifies(OpenSSLKey(curve), "SHA256", message, der));
        const auto parsed = OpenSSL::Decode(d2i_ECDSA_SIG, der);
        ASSERT_TRUE(parsed);
        // The plain form is r and s side by side, each at a fixed width, so its length doesn't
        // depend on leading zeros. With parts of 32 bytes it is 64 bytes long; a 521-bit order
        // needs 66 bytes for a part, which makes 132.
        EXPECT_EQ(plain.size(), 2 * key->MessagePartSize());

        PublicKeyVerifier derVerifier(*key, "EMSA1(SHA-256)", SignatureFormat::DER);
        PublicKeyVerifier plainVerifier(*key, "EMSA1(SHA-256)", SignatureFormat::Plain);
        EXPECT_TRUE(derVerifier.VerifyMessage(message, der));
        EXPECT_TRUE(plainVerifier.VerifyMessage(message, plain));
        EXPECT_FALSE(plainVerifier.VerifyMessage(message, der));
        EXPECT_FALSE(derVerifier.VerifyMessage(message, plain));
    }
}

// An RSA signature is a single number, so there is no pair to put into a SEQUENCE and the DER
// format changes nothing. Comparing two separate signatures byte by byte works because EMSA3
// padding draws no random bytes; a randomised padding would give two different values here.
TEST(PublicKeySigner, GivesRSASignaturesPlainInEitherFormat)
{
    const auto key = OurRSAKey(OpenSSLRSAKey(1024));
    const ByteVector message = ToBytes("abc");
    PublicKeySigner plain(*key, "EMSA3(SHA-256)", SignatureFormat::Plain);
    PublicKeySigner der(*key, "EMSA3(SHA-256)", SignatureFormat::DER);
    EXPECT_EQ(ToVector(der.SignMessage(message, GlobalPseudoRNG)),
              ToVector(plain.SignMessage(message, GlobalPseudoRNG)));
}

// The constructors accept the unknown value 7. The signer reports it with an exception as soon as
// it has a signature to format, while the verifier just answers false. The signature given to the
// verifier is a good DER signature by the same key, so the format is the sole reason for refusing
// it.
TEST(PublicKeySigner, RefusesAFormatItDoesNotKnowWhenItSigns)
{
    const auto key = OurPrivateKey(OpenSSLKey("brainpoolP256r1"));
    PublicKeySigner signer(*key, "EMSA1(SHA-256)", static_cast<SignatureFormat>(7));
    EXPECT_THROW_TEXT(signer.SignMessage(ToBytes("abc"), GlobalPseudoRNG), EncodingError,
                      "Encoding error - Public key signer - unknown signature format 7");
    PublicKeyVerifier verifier(*key, "EMSA1(SHA-256)", static_cast<SignatureFormat>(7));
    EXPECT_FALSE(
        verifier.VerifyMessage(ToBytes("abc"), SignedWithECDSA("brainpoolP256r1", ToBytes("abc")).derSignature));
}

// Uses one verifier for every bad signature in turn, since the point is the state left behind by a
// failed check. Each round feeds the second message, fails on a bad signature and then verifies
// the same message with its good signature.
TEST(PublicKeyVerifier, ForgetsTheMessageAfterEveryCheckAlsoOfAMalformedSignature)
{
    const ECDSACase first = SignedWithECDSA("brainpoolP256r1", ToBytes("first message"));
    const ByteVector second = ToBytes("second message");
    PublicKeySigner signer(*first.key, "EMSA1(SHA-256)", SignatureFormat::DER);
    const ByteVector secondSignature = ToVector(signer.SignMessage(second, GlobalPseudoRNG));

    const auto parsed = OpenSSL::Decode(d2i_ECDSA_SIG, first.derSignature);
    ASSERT_TRUE(parsed);
    const BIGNUM* r = ECDSA_SIG_get0_r(parsed.get());
    const BIGNUM* s = ECDSA_SIG_get0_s(parsed.get());
    std::vector<OpenSSL::Ptr<BIGNUM>> three;
    // The numbers are copied because r and s still belong to the parsed signature, while each Ptr
    // in the vectors frees its own.
    three.push_back(Copy(r));
    three.push_back(Copy(s));
    three.push_back(Copy(s));
    std::vector<OpenSSL::Ptr<BIGNUM>> one;
    one.push_back(Copy(r));

    // In order: nothing at all, a SEQUENCE tag without a length, a complete value with the OCTET
    // STRING tag, a signature cut by one byte, too few integers and too many. The last entry
    // parses without trouble and fails in the arithmetic instead, so both ways of failing are
    // covered.
    const ByteVector malformed[] = {
        {},
        {0x30},
        {0x04, 0x02, 0x01, 0x02},
        ByteVector(first.derSignature.begin(), first.derSignature.end() - 1),
        DERSequence(one),
        DERSequence(three),
        first.derSignature, // valid, but for the first message only
    };
    PublicKeyVerifier verifier(*first.key, "EMSA1(SHA-256)", SignatureFormat::DER);
    for (const ByteVector& signature : malformed) {
        SCOPED_TRACE(ToHex(signature));
        // Update feeds the message without a verdict; CheckSignature ends the message whatever its
        // answer is.
        verifier.Update(second);
        EXPECT_FALSE(verifier.CheckSignature(signature));
        // Had the verifier kept the second message, it would hash it twice here.
        EXPECT_TRUE(verifier.VerifyMessage(second, secondSignature));
    }

    // Fed in pieces, the message is the same.
    verifier.Update(ByteVector(second.begin(), second.begin() + 3));
    // The pieces are "sec" and "ond message". This also runs after all the failed checks above, so
    // nothing from them may be left in the hash.
    verifier.Update(ByteVector(second.begin() + 3, second.end()));
    EXPECT_TRUE(verifier.CheckSignature(secondSignature));
}

// DER integers are signed, so a SEQUENCE can carry -r or -s in place of r or s. Both must be
// refused, each tested with the other integer left intact.
TEST(PublicKeyVerifier, RefusesNegativeIntegersInADERSignature)
{
    const ECDSACase signedCase = SignedWithECDSA("brainpoolP256r1", ToBytes("abc"));
    const auto parsed = OpenSSL::Decode(d2i_ECDSA_SIG, signedCase.derSignature);
    ASSERT_TRUE(parsed);
    const BIGNUM* r = ECDSA_SIG_get0_r(parsed.get());
    const BIGNUM* s = ECDSA_SIG_get0_s(parsed.get());

    std::vector<OpenSSL::Ptr<BIGNUM>> negativeR;
    negativeR.push_back(Negative(r));
    negativeR.push_back(Copy(s));
    std::vector<OpenSSL::Ptr<BIGNUM>> negativeS;
    negativeS.push_back(Copy(r));
    negativeS.push_back(Negative(s));
    std::vector<OpenSSL::Ptr<BIGNUM>> same;
    same.push_back(Copy(r));
    same.push_back(Copy(s));

    PublicKeyVerifier verifier(*signedCase.key, "EMSA1(SHA-256)", SignatureFormat::DER);
    // The control case: r and s rebuilt by DERSequence with their signs untouched must verify.
    // Without it, the refusals below could come from the rebuilding and not from the sign.
    ASSERT_TRUE(verifier.VerifyMessage(signedCase.message, DERSequence(same)));
    // The plain form keeps no sign, so -r would otherwise pass for r.
    EXPECT_FALSE(verifier.VerifyMessage(signedCase.message, DERSequence(negativeR)));
    EXPECT_FALSE(verifier.VerifyMessage(signedCase.message, DERSequence(negativeS)));
    EXPECT_TRUE(verifier.VerifyMessage(signedCase.message, signedCase.derSignature));
}

TEST(PublicKeyVerifier, FindsThreeIntegersForDSAInvalidWithoutAnException)
{
    const auto key = OurPrivateKey(OpenSSLKey("DSA"));
    const ByteVector message = ToBytes("abc");
    PublicKeySigner signer(*key, "EMSA1(SHA-256)", SignatureFormat::DER);
    const ByteVector der = ToVector(signer.SignMessage(message, GlobalPseudoRNG));
    EXPECT_TRUE(OpenSSLVerifies(OpenSSLKey("DSA"), "SHA256", message, der));

    // Drops the outer tag and its length byte, leaving the two encoded integers. Two bytes are
    // enough because q has 256 bits: each integer takes at most 2 + 33 bytes, so the body has at
    // most 70 and its length fits the short form, which goes up to 127.
    ByteVector body(der.begin() + 2, der.end());
    // These bytes are the INTEGER 1. The new SEQUENCE gets a fitting length, so the DER itself is
    // well formed and just the count of integers is wrong.
    body.insert(body.end(), {0x02, 0x01, 0x01});
    const SecureBuffer three = WrapInSequence(body);
    PublicKeyVerifier verifier(*key, "EMSA1(SHA-256)", SignatureFormat::DER);
    EXPECT_FALSE(verifier.VerifyMessage(message, three));
    EXPECT_TRUE(verifier.VerifyMessage(message, der));
}

// A DH key can agree on secrets but not sign, so both constructors throw before any message is
// seen. The last case swaps the roles: the key has a provider, but the padding name is unknown,
// and the error names the padding.
TEST(PublicKeyVerifier, NeedsAProviderForTheKey)
{
    const auto dh = OurPrivateKey(OpenSSLKey("DH"));
    EXPECT_THROW_TEXT(PublicKeyVerifier(*dh, "EMSA1(SHA-256)"), SearchError,
                      "Public key verifier - no working provider for DH");
    EXPECT_THROW_TEXT(PublicKeySigner(*dh, "EMSA1(SHA-256)"), SearchError,
                      "Public key signer - no working provider for DH");
    const auto ecdsa = OurPrivateKey(OpenSSLKey("brainpoolP256r1"));
    EXPECT_THROW_TEXT(PublicKeySigner(*ecdsa, "EMSA9(SHA-256)"), AlgorithmNotFound,
                      "Could not find any algorithm EMSA9(SHA-256)");
}

namespace {

/// Signs with one RSA key and checks with another, as a faulty device would.
class MismatchedKey final : public PrivateKey {
public:
    // Keeps references and no copies, so both RSA keys must outlive this object.
    MismatchedKey(const RSAPrivateKey& signingKey, const RSAPrivateKey& checkingKey)
        : signing(signingKey), checking(checkingKey)
    {
    }

    std::string AlgorithmName() const override { return name; }
    // Accepts any key, so that a failure in these tests comes from the signature and not from a
    // key check.
    bool CheckKey(RandomNumberGenerator&, bool) const override { return true; }
    // This and the encodings below come from the signing key; the checking key shows up in nothing
    // but the verification operation.
    size_t MaxInputBits() const override { return signing.MaxInputBits(); }
    ZARNBase::AlgorithmIdentifier AlgorithmIdentifier() const override { return signing.AlgorithmIdentifier(); }
    SecureBuffer KeyBits() const override { return signing.KeyBits(); }
    SecureBuffer PKCS8KeyBits() const override { return signing.PKCS8KeyBits(); }

    const RSAPrivateKey& signing;
    const RSAPrivateKey& checking;
    // Public and not const, so that a test can give the key a name that has no OID.
    std::string name = "RSA";
};

class MismatchProvider final : public Provider {
public:
    std::string Name() const override { return "Mismatch"; }

    std::unique_ptr<PublicKeyOperations::Signature> SignatureOperation(const PrivateKey& key) const override
    {
        // The cast recognises the one key class this provider serves. Null for all others leaves
        // ordinary RSA keys to the other providers, which the test below needs when it uses the
        // signing key on its own.
        const auto* mismatched = dynamic_cast<const MismatchedKey*>(&key);
        return mismatched ? std::make_unique<RSAPrivateOperation>(mismatched->signing) : nullptr;
    }

    std::unique_ptr<PublicKeyOperations::Verification> VerificationOperation(const PublicKey& key) const override
    {
        const auto* mismatched = dynamic_cast<const MismatchedKey*>(&key);
        return mismatched ? std::make_unique<RSAPublicOperation>(mismatched->checking) : nullptr;
    }
};

void AddMismatchProvider()
{
    // A function-local static is initialised once per process, so repeated calls, for instance
    // when the test is run repeatedly, add the provider a single time.
    static const bool added = [] {
        GlobalState().AlgorithmFactory().AddProvider(std::make_unique<MismatchProvider>());
        return true;
    }();
    static_cast<void>(added);
}

} // namespace

// Covers the signer's self check with a key whose private and public halves don't fit. The default
// signer must throw and hand out nothing, SignatureConsistencyCheck must report the same mismatch
// as false, and the signing key alone must pass.
TEST(PublicKeySigner, HandsOutNoSignatureThatFailsItsOwnCheck)
{
    AddMismatchProvider();
    const auto signing = OurRSAKey(OpenSSLRSAKey(1024));
    // The size differs because OpenSSLRSAKey keeps one key per size, so asking for 1024 again
    // would give the same key. The larger modulus also matters: a signature is below the 1024-bit
    // modulus and so below 2^1024, which any 1025-bit modulus reaches. The check therefore fails
    // on the recovered value and not on an input that is too large.
    const auto checking = OurRSAKey(OpenSSLRSAKey(1025));
    const MismatchedKey key(*signing, *checking);
    const ByteVector message = ToBytes("abc");

    PublicKeySigner checked(key, "EMSA3(SHA-256)");
    EXPECT_THROW_TEXT(checked.SignMessage(message, GlobalPseudoRNG), InternalError,
                      testing::HasSubstr("Public key signer - consistency check failed"));
    EXPECT_FALSE(SignatureConsistencyCheck(GlobalPseudoRNG, key, "EMSA4(SHA-1)"));
    EXPECT_TRUE(SignatureConsistencyCheck(GlobalPseudoRNG, *signing, "EMSA4(SHA-1)"));

    // Without the check the signature is the signing key's.
    PublicKeySigner unchecked(key, "EMSA3(SHA-256)", SignatureFormat::Plain, SelfCheck::Off);
    const SecureBuffer signature = unchecked.SignMessage(message, GlobalPseudoRNG);
    PublicKeyVerifier verifier(*signing, "EMSA3(SHA-256)");
    EXPECT_TRUE(verifier.VerifyMessage(message, signature));
}

// Both halves are the same RSA key, so the name is the one thing out of place. AlgorithmOID is
// inherited and has to reach it through the AlgorithmName override.
TEST(PublicKey, NamesAnAlgorithmWithoutAnOIDInItsError)
{
    const auto rsa = OurRSAKey(OpenSSLRSAKey(1024));
    MismatchedKey key(*rsa, *rsa);
    key.name = "NoSuchAlgorithm";
    EXPECT_THROW_TEXT(key.AlgorithmOID(), SearchError, "Pulic key algorithm NoSuchAlgorithm has no defined OIDs");
}

// The paddings differ by family: EMSA1 passes the bare hash to DSA and ECDSA, while RSA gets the
// randomised EMSA4.
TEST(SignatureConsistencyCheck, PassesForSoundKeysOfEachFamily)
{
    for (const char* kind : {"DSA", "brainpoolP256r1"}) {
        const auto key = OurPrivateKey(OpenSSLKey(kind));
        EXPECT_TRUE(SignatureConsistencyCheck(GlobalPseudoRNG, *key, "EMSA1(SHA-1)")) << kind;
    }
    EXPECT_TRUE(SignatureConsistencyCheck(GlobalPseudoRNG, *OurRSAKey(OpenSSLRSAKey(2048)), "EMSA4(SHA-1)"));
}

// The generator stands in where no random bytes may be needed. Asking for a single byte throws
// instead of returning something predictable, so an operation that does draw randomness fails
// visibly.
TEST(NoRandomNumberGenerator, RefusesTheFirstByte)
{
    NoRandomNumberGenerator generator;
    EXPECT_FALSE(generator.IsSeeded());
    EXPECT_EQ(generator.Name(), "NoRandomNumberGenerator");
    EXPECT_THROW_TEXT(generator.Generate(1), PRNGUnseeded, "PRNG not seeded - NoRandomNumberGenerator");
}

TEST(PublicKeyKA, AgreesAsOpenSSLAndDerivesExactlyTheAskedLength)
{
    const char* curve = "brainpoolP256r1";
    const EVP_PKEY* mine = OpenSSLKey(curve);
    const OpenSSL::Ptr<EVP_PKEY> peer = OpenSSL::Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", curve));
    // The OID is that of brainpoolP256r1 and must stay in step with the curve name above, since
    // OpenSSL's private value is reused as a bare number.
    const ECDHPrivateKey key(ECParameters(OID("1.3.36.3.3.2.8.1.1.7")),
                             BigInteger(KeyValue(mine, OSSL_PKEY_PARAM_PRIV_KEY)));

    // An uncompressed point on this curve takes 65 bytes, 1 for the form and 32 for each
    // coordinate, so the buffer has room to spare. The view below points into it.
    uint8_t peerValue[200];
    size_t peerLength = 0;
    OpenSSL::Check(EVP_PKEY_get_octet_string_param(peer.get(), OSSL_PKEY_PARAM_ENCODED_PUBLIC_KEY, peerValue,
                                                   sizeof peerValue, &peerLength));
    const ByteView peerPoint(peerValue, peerLength);

    const auto context = OpenSSL::Own(EVP_PKEY_CTX_new_from_pkey(nullptr, const_cast<EVP_PKEY*>(mine), nullptr));
    OpenSSL::Check(EVP_PKEY_derive_init(context.get()));
    OpenSSL::Check(EVP_PKEY_derive_set_peer(context.get(), peer.get()));
    ByteVector secret(32);
    // Goes in as the buffer's size and comes out as the bytes written. The secret is the x
    // coordinate of the shared point, which OpenSSL pads to the 32 bytes of the field.
    size_t secretLength = secret.size();
    OpenSSL::Check(EVP_PKEY_derive(context.get(), secret.data(), &secretLength));

    // Without a derivation function the asked length has no effect: 0, 16 and 100 all give the
    // whole 32-byte secret, neither cut nor filled up.
    PublicKeyKA raw(key, "Raw");
    for (const size_t length : {0u, 16u, 100u})
        EXPECT_EQ(ToHex(ToVector(raw.DeriveKey(length, peerPoint))), ToHex(secret));

    PublicKeyKA derived(key, "KDF2(SHA-1)");
    const ByteVector parameter = ToBytes("other info");
    // SHA-1 gives 20 bytes per counter value, so these lengths mean no block, part of one, exactly
    // one, and three blocks with the last cut to 8 bytes (20 + 20 + 8).
    for (const size_t length : {0u, 1u, 20u, 48u}) {
        EXPECT_EQ(ToHex(ToVector(derived.DeriveKey(length, peerPoint, parameter))),
                  ToHex(OpenSSLX963KDF("SHA1", length, secret, parameter)));
    }
    EXPECT_EQ(derived.DeriveKey(24, peerPoint, "other info"), derived.DeriveKey(24, peerPoint, parameter));

    const auto dsa = OurPrivateKey(OpenSSLKey("DSA"));
    const auto dh = OurPrivateKey(OpenSSLKey("DH"));
    // Tells by interface which keys can agree: DH implements PublicKeyAgreementKey, DSA doesn't,
    // although both work in a group of the same kind.
    ASSERT_TRUE(dynamic_cast<const PublicKeyAgreementKey*>(dh.get()));
    EXPECT_FALSE(dynamic_cast<const PublicKeyAgreementKey*>(dsa.get()));
    EXPECT_THROW_TEXT(PublicKeyKA(key, "KDF3(SHA-1)"), AlgorithmNotFound, "Could not find any algorithm KDF3(SHA-1)");
}
