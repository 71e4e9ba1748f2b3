/*
 * Checks ECDSA signing and verification against OpenSSL and against signatures built by hand. The
 * parameterised tests share a fixture whose oracle supplies the curve, a private scalar in bytes
 * and the same scalar as a key, so both implementations work on one key. Signatures travel in the
 * plain form, r and s side by side at the byte width of the order, and are converted to DER or
 * back where OpenSSL takes part. The later tests need no fixture: they cover the conversion
 * itself, domains with unusable orders, a missing private value, a zero message and a corpus of
 * listed verdicts.
 */
#include "Cryptography/Signature/ECDSA.h"

#include "../PublicKey/ECOracle.h"
#include "Common/ASN1/OID.h"
#include "Common/Runtime/FixedPRNG.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/PublicKey/ECPointEncoding.h"
#include "Cryptography/Signature/ECDSASignature.h"
#include "Support/Hex.h"
#include "Support/RandomData.h"
#include "Support/SignatureCorpus.h"
#include "Support/Throws.h"

#include <deque>

using namespace ZARNBase;

namespace {

/// Hands out the blocks that it is given, one for each request, under a name other than the fixed generator's.
class QueuedRNG final : public RandomNumberGenerator {
public:
    explicit QueuedRNG(std::deque<ByteVector> blocks) : m_blocks(std::move(blocks)) {}

    // A request on an empty queue or for another length throws, so a signer that draws once too
    // often or at another width fails the test instead of going on.
    void Randomize(MutableByteSpan out) override
    {
        if (m_blocks.empty() || m_blocks.front().size() != out.size()) throw std::logic_error("unexpected request");
        std::copy(m_blocks.front().begin(), m_blocks.front().end(), out.begin());
        m_blocks.pop_front();
    }
    bool IsSeeded() const override { return true; }
    std::string Name() const override { return "Queued"; }
    void Clear() override {}
    void Reseed(size_t) override {}
    void SetEntropySource(std::unique_ptr<EntropySource>) override {}
    void AddEntropy(ByteSpan) override {}

private:
    std::deque<ByteVector> m_blocks;
};

/// A message representative that OpenSSL takes as it is: no longer than the order.
ByteVector Digest(const ECOracle& oracle, uint32_t seed)
{
    // The division rounds down, so the digest has no more bits than the order: 521 bits give 65
    // bytes, which is 520 bits.
    return RandomData(seed).Bytes(oracle.Domain().Order().Bits() / 8);
}

// ECDSASignature splits the plain form into two equal halves, so an odd length throws before
// anything is encoded.
ByteVector ToDER(const ByteVector& plain)
{
    return ToVector(ECDSASignature(plain).DEREncode());
}

class ECDSA : public testing::TestWithParam<NamedCurve> {
protected:
    // Members are initialised in the order of their declaration, which matters here: d is drawn
    // below the order that oracle holds, and key needs both.
    ECDSA() : oracle(GetParam()), d(ScalarBelowOrder(oracle, 11)), key(oracle.Domain(), ToBigInteger(d)) {}

    ECOracle oracle;
    ByteVector d;
    ECDSAPrivateKey key;
};

} // namespace

TEST_P(ECDSA, SignsAndVerifiesWithOpenSSL)
{
    const OpenSSL::Ptr<EVP_PKEY> reference = oracle.Key(d);
    const OpenSSL::Ptr<EVP_PKEY_CTX> context = OpenSSL::Own(EVP_PKEY_CTX_new(reference.get(), nullptr));
    ECDSASignatureOperation signing(key);
    ECDSAVerificationOperation verification(key);
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        const ByteVector digest = Digest(oracle, seed);
        const ByteVector ours = ToVector(signing.Sign(digest, GlobalPseudoRNG));
        ASSERT_EQ(ours.size(), 2 * oracle.OrderBytes());
        const ByteVector der = ToDER(ours);
        // One context serves both directions, so it is initialised anew before each use; the
        // signing step below leaves it set up for signing.
        OpenSSL::Check(EVP_PKEY_verify_init(context.get()));
        EXPECT_EQ(EVP_PKEY_verify(context.get(), der.data(), der.size(), digest.data(), digest.size()), 1);
        EXPECT_TRUE(verification.Verify(digest, ours));

        OpenSSL::Check(EVP_PKEY_sign_init(context.get()));
        ByteVector theirs(EVP_PKEY_get_size(reference.get()));
        // length goes in as the room available and comes out as the bytes written. DER drops
        // leading zero bytes of r and s, so the result can be shorter than EVP_PKEY_get_size and
        // is cut to fit before it is parsed.
        size_t length = theirs.size();
        OpenSSL::Check(EVP_PKEY_sign(context.get(), theirs.data(), &length, digest.data(), digest.size()));
        theirs.resize(length);
        const OpenSSL::Ptr<ECDSA_SIG> parsed = OpenSSL::Own(OpenSSL::Decode(d2i_ECDSA_SIG, theirs).release());
        // Both numbers are written at the full width of the order. Without that, an r with a
        // leading zero byte would shorten the first half and shift the split between r and s.
        ByteVector plain = OpenSSL::BytesOf(ECDSA_SIG_get0_r(parsed.get()), oracle.OrderBytes());
        const ByteVector s = OpenSSL::BytesOf(ECDSA_SIG_get0_s(parsed.get()), oracle.OrderBytes());
        plain.insert(plain.end(), s.begin(), s.end());
        EXPECT_TRUE(verification.Verify(digest, plain));

        ByteVector flipped = digest;
        // The last bit counts because the digest is no longer than the order; in a longer one it
        // could be cut off unseen.
        flipped.back() ^= 1;
        EXPECT_FALSE(verification.Verify(flipped, plain));
    }
}

TEST_P(ECDSA, DrawsTheNonceUniformlyBelowTheOrder)
{
    // A nonce with its top bit forced, or one reduced from too few bits, is biased: a few hundred signatures give
    // the key away. So a draw of k = 1 must give k = 1, and a draw of n or more must be rejected, not reduced.
    const size_t size = oracle.OrderBytes();
    const ByteVector digest = Digest(oracle, 5);
    ByteVector one(size, 0x00);
    one.back() = 1;
    // The order itself is the smallest value above the range, and reducing it would give 0.
    const ByteVector tooLarge = ToVector(BigInteger::EncodeFixed(oracle.Domain().Order(), size));
    ByteVector two = one;
    two.back() = 2;
    // The first signature takes the block 1. The second must pass over n and 0 and settle on 2,
    // which uses up the queue.
    QueuedRNG rng({one, tooLarge, ByteVector(size, 0x00), two});

    ECDSASignatureOperation signing(key);
    EXPECT_EQ(ToHex(ToVector(signing.Sign(digest, rng))), ToHex(oracle.Sign(d, one, digest)));
    EXPECT_EQ(ToHex(ToVector(signing.Sign(digest, rng))), ToHex(oracle.Sign(d, two, digest)));
}

TEST_P(ECDSA, ReplaysTheNonceOfTheFixedGenerator)
{
    const ByteVector digest = Digest(oracle, 6);
    const ByteVector k = ScalarBelowOrder(oracle, 12);
    // The generator is given k alone, and equality with the reference signature made from the same
    // k shows that it was taken unchanged.
    FixedPRNG rng(k);
    EXPECT_EQ(ToHex(ToVector(ECDSASignatureOperation(key).Sign(digest, rng))), ToHex(oracle.Sign(d, k, digest)));
}

TEST_P(ECDSA, RefusesSignaturesOutOfRangeOrOfWrongLength)
{
    const ByteVector digest = Digest(oracle, 7);
    const ByteVector valid = ToVector(ECDSASignatureOperation(key).Sign(digest, GlobalPseudoRNG));
    const size_t size = oracle.OrderBytes();
    const ByteVector n = ToVector(BigInteger::EncodeFixed(oracle.Domain().Order(), size));
    const ByteVector zero(size, 0x00);
    const auto joined = [](ByteView r, ByteView s) {
        ByteVector signature(r.begin(), r.end());
        signature.insert(signature.end(), s.begin(), s.end());
        return signature;
    };
    // These are views into valid, which must outlive them; joined copies what it is given, so the
    // altered signatures leave valid as it was.
    const ByteView r(valid.data(), size);
    const ByteView s(valid.data() + size, size);

    ECDSAVerificationOperation verification(key);
    EXPECT_TRUE(verification.Verify(digest, valid));
    // r and s must each lie between 1 and n - 1, so 0 and n are the nearest values outside. The
    // last four cases have a wrong length: a byte short, a byte more at the end, a byte more at
    // the front, and empty.
    for (const ByteVector& invalid : {joined(zero, s), joined(r, zero), joined(n, s), joined(r, n), joined(zero, zero),
                                      ByteVector(valid.begin(), valid.end() - 1), joined(valid, {zero.data(), 1}),
                                      joined(ByteVector{0}, valid), ByteVector{}}) {
        EXPECT_FALSE(verification.Verify(digest, invalid));
    }
}

TEST_P(ECDSA, RefusesASignatureWhosePointIsAtInfinity)
{
    // With e = -r d (mod n), e G + r Q is the point at infinity, whatever s is.
    const BigInteger& n = oracle.Domain().Order();
    const BigInteger r = ToBigInteger(ScalarBelowOrder(oracle, 13));
    // The product is reduced before it is subtracted, so e stays positive. With n = 7, r = 3 and d
    // = 4, the product 12 leaves 5 and e is 2; then e + r d = 14, a multiple of 7.
    const BigInteger e = n - r * ToBigInteger(d) % n;
    // s = 1 is in range and both halves have full width, so the refusal has to come from the point
    // and not from a check of range or length.
    const SecureBuffer signature =
        Concatenate({BigInteger::EncodeFixed(r, n.Bytes()), BigInteger::EncodeFixed(1, n.Bytes())});
    EXPECT_FALSE(ECDSAVerificationOperation(key).Verify(BigInteger::Encode(e), signature));
}

INSTANTIATE_TEST_SUITE_P(NamedCurves, ECDSA, testing::ValuesIn(NamedCurves), CurveName);

TEST(ECDSASignature, TurnsThePlainFormIntoDER)
{
    EXPECT_EQ(ToHex(ToDER(FromHex("0180 7F01"))), "3008020201800202"
                                                  "7F01");
    // Leading zeros are dropped down to 0xFF, whose top bit is set. DER integers are signed, so
    // one zero byte goes back in front, and the content takes 4 + 3 = 7 bytes.
    EXPECT_EQ(ToHex(ToDER(FromHex("0000FF 000001"))), "3007020200FF"
                                                      "020101");
    const ECDSASignature parts(FromHex("00FF 0001"));
    EXPECT_EQ(parts.R(), 0xFF);
    EXPECT_EQ(parts.S(), 1);
    EXPECT_THROW_TEXT(ECDSASignature(FromHex("010203")), std::invalid_argument, "ECDSA - wrong length of signature");
}

TEST(ECDSASignature, FailsOrRefusesOnDomainsWithoutAUsableOrder)
{
    // The reader refuses such domains; built from their parts, as a mapped domain is, each ends at once, in an
    // exception or a failed verification.
    const ECParameters named(OID("1.2.840.10045.3.1.1"));
    const BigInteger& p = named.Curve().P();
    const SecureBuffer G = EncodeECPoint(named.BasePoint());
    const BigInteger d = 7;
    const ByteVector digest(24, 0x5A);
    for (const BigInteger& order : {BigInteger(0), BigInteger(1), BigInteger(2), BigInteger(4), p * p}) {
        SCOPED_TRACE("n = " + ToHex(ToVector(BigInteger::Encode(order))));
        const ECParameters domain(named.Curve(), named.BasePoint(), order, 1);
        const ECDSAPrivateKey key(domain, d);
        ECDSAVerificationOperation verification(key);
        // The maximum keeps each half at one byte or more, so that an order of 0 is not tried with
        // an empty signature. With order 4 both halves are 1 and in range, so there the refusal
        // needs more than the range check.
        EXPECT_FALSE(verification.Verify(digest, ByteVector(2 * std::max<size_t>(order.Bytes(), 1), 0x01)));
        EXPECT_THROW(ECDSASignatureOperation(key).Sign(digest, GlobalPseudoRNG), std::invalid_argument);
    }

    // A base point off the curve, or at infinity, makes no key verify.
    const ECCurve otherCurve(p, named.Curve().A(), named.Curve().B() + 1);
    const ECParameters offCurve(otherCurve, DecodeECPoint(G, otherCurve), named.Order(), 1);
    const ECDSAPrivateKey key(named, d);
    const ByteVector signature = ToVector(ECDSASignatureOperation(key).Sign(digest, GlobalPseudoRNG));
    // The signature must pass under the proper domain first; otherwise the refusal below would say
    // nothing about the curve.
    EXPECT_TRUE(ECDSAVerificationOperation(key).Verify(digest, signature));
    const ECDSAPublicKey falseKey(offCurve,
                                  ECPoint(offCurve.Curve(), key.PublicPoint().AffineX(), key.PublicPoint().AffineY()));
    EXPECT_FALSE(ECDSAVerificationOperation(falseKey).Verify(digest, signature));
}

TEST(ECDSASignature, ThrowsForAKeyWithoutPrivateValue)
{
    const ECParameters domain(OID("1.2.840.10045.3.1.1"));
    // The expression builds the key and the operation but signs nothing, so a private value of 0
    // is refused before a message is seen.
    EXPECT_THROW_TEXT(ECDSASignatureOperation(ECDSAPrivateKey(domain, 0)), InvalidState,
                      "EC  - private key not initialized");
}

TEST(ECDSASignature, RefusesToSignAZeroMessage)
{
    const ECDSAPrivateKey key(ECParameters(OID("1.2.840.10045.3.1.1")), 7);
    EXPECT_THROW_TEXT(ECDSASignatureOperation(key).Sign(ByteVector(24, 0x00), GlobalPseudoRNG), std::invalid_argument,
                      "Multiply add third argument must be more then 0");
}

TEST(ECDSASignature, GivesTheListedVerdictsOfTheCorpus)
{
    SKIP_WITHOUT_CORPUS();
    for (const char* file : {"signatures/ecdsa-brainpoolP256r1-sha256.txt", "signatures/ecdsa-secp384r1-sha384.txt"}) {
        ExpectListedSignatureVerdicts(file);
    }
}
