/*
 * Checks elliptic curve Diffie-Hellman agreement against OpenSSL on the named curves, then feeds
 * it peer encodings that it must refuse. ECOracle supplies points, keys and other encodings of a
 * point, so that a bad peer value can be made from a good one by a single change. Further tests
 * cover points of small order on a curve with a cofactor, a key without a private value, and the
 * listed secrets of a corpus.
 */
#include "Cryptography/KeyAgreement/ECDH.h"

#include "../PublicKey/ECOracle.h"
#include "Common/ASN1/OID.h"
#include "Cryptography/PublicKey/ECPointEncoding.h"
#include "Support/Cases.h"
#include "Support/Hex.h"
#include "Support/Throws.h"

using namespace ZARNBase;

namespace {

// The text stops before the line number, so comparisons with it must use StartsWith.
const char* const OffCurveText =
    "Internal error. Assertion S.BelongToCurve() failed (ECDH agreed value not on the EC) in "
    "function ZARNBase::ECDHKeyAgreeOperation::Agree (Cryptography\\KeyAgreement\\ECDH at "
    "line ";

} // namespace

TEST(ECDH, AgreesWithOpenSSLOnEveryNamedCurveAndInEveryForm)
{
    for (const NamedCurve& named : NamedCurves) {
        SCOPED_TRACE(named.name);
        const ECOracle oracle(named);
        const ByteVector d = ScalarBelowOrder(oracle, 21);
        const ByteVector peerD = ScalarBelowOrder(oracle, 22);
        const ECDHPrivateKey key(oracle.Domain(), ToBigInteger(d));
        const ECDHPrivateKey peerKey(oracle.Domain(), ToBigInteger(peerD));
        const ByteVector peer = ToVector(peerKey.PublicValue());
        // Both sides must hold the same public point first; otherwise a difference in the secrets
        // below would not tell which step went wrong.
        EXPECT_EQ(ToHex(peer), ToHex(oracle.Multiply(peerD)));

        const OpenSSL::Ptr<EVP_PKEY> reference = oracle.Key(d);
        const OpenSSL::Ptr<EVP_PKEY> referencePeer = oracle.Key(peerD);
        const OpenSSL::Ptr<EVP_PKEY_CTX> context = OpenSSL::Own(EVP_PKEY_CTX_new(reference.get(), nullptr));
        OpenSSL::Check(EVP_PKEY_derive_init(context.get()));
        OpenSSL::Check(EVP_PKEY_derive_set_peer(context.get(), referencePeer.get()));
        // The secret is the x coordinate of the agreed point in as many bytes as p has, leading
        // zeros included, and the length check below holds OpenSSL to that.
        ByteVector expected(oracle.Domain().Curve().P().Bytes());
        size_t length = expected.size();
        OpenSSL::Check(EVP_PKEY_derive(context.get(), expected.data(), &length));
        ASSERT_EQ(length, expected.size());

        ECDHKeyAgreeOperation agreement(key);
        // The three forms encode the same point and must give one secret. The same operation
        // object serves all of them, so an agreement must not depend on the one before.
        for (const point_conversion_form_t form :
             {POINT_CONVERSION_UNCOMPRESSED, POINT_CONVERSION_COMPRESSED, POINT_CONVERSION_HYBRID}) {
            EXPECT_EQ(ToHex(ToVector(agreement.Agree(oracle.Reencode(peer, form)))), ToHex(expected));
        }
        EXPECT_EQ(ToVector(ECDHKeyAgreeOperation(peerKey).Agree(ToVector(key.PublicValue()))), expected);
    }
}

TEST(ECDH, ChecksThePeerPointBeforeThePrivateKeyTouchesIt)
{
    const ECOracle oracle(NamedCurves[18]); // brainpoolP256r1
    const ECDHPrivateKey key(oracle.Domain(), ToBigInteger(ScalarBelowOrder(oracle, 1)));
    ECDHKeyAgreeOperation agreement(key);
    const ByteVector peer = oracle.Multiply(ScalarBelowOrder(oracle, 2));
    const size_t length = oracle.Domain().Curve().P().Bytes();
    // An uncompressed point is the byte 0x04 followed by both coordinates at full length. With
    // 32-byte coordinates, x starts at offset 1 and y at offset 33.
    const BigInteger x = ToBigInteger(ByteView(peer).subspan(1, length));
    const BigInteger y = ToBigInteger(ByteView(peer).subspan(1 + length));
    const auto uncompressed = [&](const BigInteger& a, const BigInteger& b, size_t size) {
        return ToVector(
            Concatenate({SecureBuffer{0x04}, BigInteger::EncodeFixed(a, size), BigInteger::EncodeFixed(b, size)}));
    };
    const BigInteger& p = oracle.Domain().Curve().P();

    EXPECT_NO_THROW(agreement.Agree(uncompressed(x, y, length)));
    // One coordinate is changed by 1, two are raised by p and so stay the same modulo p, and two
    // encodings have the wrong length. All five must meet the same refusal as a point off the
    // curve; reducing the coordinates before the check would let the second and third through.
    for (const ByteVector& invalid :
         {uncompressed(x, y + 1, length), uncompressed(x + p, y, length), uncompressed(x, y + p, length),
          uncompressed(x, y, length + 1), ByteVector(peer.begin(), peer.end() - 1)}) {
        EXPECT_THROW_TEXT(agreement.Agree(invalid), InternalError, testing::StartsWith(OffCurveText));
    }
    // The single byte 00 encodes the point at infinity, and the empty input is refused with the
    // same text.
    EXPECT_THROW_TEXT(agreement.Agree(FromHex("00")), IllegalTransformation, "EC - can't convert zero point to affine");
    EXPECT_THROW_TEXT(agreement.Agree({}), IllegalTransformation, "EC - can't convert zero point to affine");
    ByteVector unknown = peer;
    unknown[0] = 0x05;
    EXPECT_THROW_TEXT(agreement.Agree(unknown), std::invalid_argument, "EC - unknown format type in decoding");
    ByteVector hybrid = oracle.Reencode(peer, POINT_CONVERSION_HYBRID);
    // The lead byte of the hybrid form is 0x06 or 0x07, and its lowest bit repeats the parity of
    // y. Flipping that bit contradicts the y that follows.
    hybrid[0] ^= 1;
    EXPECT_THROW_TEXT(agreement.Agree(hybrid), IllegalPoint, "EC - decoding error in hybrid format");
}

TEST(ECDH, SendsPointsOfSmallOrderToInfinity)
{
    // secp128r2 has the cofactor 4. n times a point of the curve lies in the subgroup of order 4.
    const ECOracle oracle(NamedCurves[3]);
    // The curve is picked by its position in the table; this stops the test if another curve moves
    // there.
    ASSERT_EQ(oracle.Domain().Cofactor(), 4);
    const ECDHPrivateKey key(oracle.Domain(), ToBigInteger(ScalarBelowOrder(oracle, 1)));
    ECDHKeyAgreeOperation agreement(key);
    const ECCurve& curve = oracle.Domain().Curve();
    const ByteVector n = ToVector(BigInteger::Encode(oracle.Domain().Order()));
    int smallPoints = 0;
    // Only some values of x belong to a point of the curve. The others make the decoding throw and
    // are passed over, until two usable points are found or x reaches 200.
    for (BigInteger x = 1; smallPoints < 2 && x < 200; ++x) {
        ByteVector compressed{0x02};
        const ByteVector xBytes = ToVector(BigInteger::EncodeFixed(x, curve.P().Bytes()));
        compressed.insert(compressed.end(), xBytes.begin(), xBytes.end());
        try {
            DecodeECPoint(compressed, curve);
        } catch (const IllegalPoint&) {
            continue;
        }
        const ByteVector small = oracle.Multiply(n, oracle.Reencode(compressed, POINT_CONVERSION_UNCOMPRESSED));
        // A single byte is the encoding of infinity: the starting point was already in the
        // subgroup of order n, so it gives no point of small order.
        if (small.size() == 1) continue;
        ++smallPoints;
        // The order of such a point divides the cofactor 4, so multiplying by the cofactor gives
        // infinity whatever the private value is, and there is no x coordinate to return.
        EXPECT_THROW_TEXT(agreement.Agree(small), IllegalTransformation, "EC - can't convert zero point to affine");
    }
    EXPECT_EQ(smallPoints, 2);

    // A point of the subgroup agrees as without the cofactor.
    const ByteVector peerD = ScalarBelowOrder(oracle, 2);
    const SecureBuffer secret = agreement.Agree(oracle.Multiply(peerD));
    EXPECT_EQ(ToVector(secret), ToVector(ECDHKeyAgreeOperation(ECDHPrivateKey(oracle.Domain(), ToBigInteger(peerD)))
                                             .Agree(ToVector(key.PublicValue()))));
}

TEST(ECDH, ThrowsForAKeyWithoutPrivateValue)
{
    const ECParameters domain(OID("1.2.840.10045.3.1.1"));
    // No call of Agree is needed: building the operation on such a key throws already.
    EXPECT_THROW_TEXT(ECDHKeyAgreeOperation(ECDHPrivateKey(domain, 0)), InvalidState,
                      "EC  - private key not initialized");
}

TEST(ECDH, GivesTheListedSecretsOfTheCorpus)
{
    SKIP_WITHOUT_CORPUS();
    for (const Case& example : ReadCorpusCases("agreement/secp256r1.txt")) {
        SCOPED_TRACE("case " + example.Name());
        // The key below is built on this one curve whatever the case says, so a case for another
        // domain must stop the test.
        ASSERT_EQ(example.Text("domain"), "secp256r1");
        const ECDHPrivateKey key(ECParameters(OID("1.2.840.10045.3.1.7")), ToBigInteger(example.Bytes("private")));
        ECDHKeyAgreeOperation agreement(key);
        const ByteVector secret = example.Bytes("secret");
        // An empty secret marks a peer value that must be refused. The case does not say how, so
        // any standard exception will do.
        if (secret.empty()) {
            EXPECT_THROW(agreement.Agree(example.Bytes("peer")), std::exception);
        } else {
            EXPECT_EQ(ToHex(ToVector(agreement.Agree(example.Bytes("peer")))), ToHex(secret));
        }
    }
}
