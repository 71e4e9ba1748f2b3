/*
 * Checks point arithmetic on elliptic curves against OpenSSL, reached through ECOracle, and
 * against the laws of the group. The parameterized tests run on every curve in NamedCurves; the
 * plain ones use chosen curves or a tiny field for cases that need special coordinates. Points are
 * mostly compared by their encodings, because one point has many Jacobian representations and the
 * oracle works in bytes.
 */
#include "Cryptography/PublicKey/ECPointEncoding.h"
#include "ECOracle.h"
#include "Support/Throws.h"

using namespace ZARNBase;

namespace {

ByteVector Octets(const ECPoint& point)
{
    const SecureBuffer encoding = EncodeECPoint(point);
    return {encoding.begin(), encoding.end()};
}

// The fixture derives its domain from the curve parameter, and each test gets a fresh oracle and
// its own copy of the base point.
class ECArithmetic : public testing::TestWithParam<NamedCurve> {
protected:
    ECArithmetic() : oracle(GetParam()), G(oracle.Domain().BasePoint()) {}

    // Must stay declared before G: members are initialized in order of declaration, and G is read
    // from the oracle's domain.
    ECOracle oracle;
    ECPoint G;
};

} // namespace

TEST_P(ECArithmetic, MultipliesAsOpenSSLDoes)
{
    const BigInteger& n = oracle.Domain().Order();
    // Scalars of every length modulo the window, with runs of zeros and ones, beyond the order and negative.
    std::vector<BigInteger> scalars{1, 2, 3, 15, 16, 17, 31, 32, 33, n - 1, n, n + 1, 2 * n + 5};
    for (uint32_t seed = 1; seed <= 6; ++seed) scalars.push_back(ToBigInteger(ScalarBelowOrder(oracle, seed)));
    // For an order of 192 bits this is 191 one bits in a row, and the next scalar is a single one
    // followed by 96 zeros.
    scalars.push_back(BigInteger(BigInteger::NumberType::Power2, n.Bits() - 1) - 1);
    scalars.push_back(BigInteger(BigInteger::NumberType::Power2, n.Bits() / 2));

    // A second point that isn't the base point, so that multiplication is also tested on an
    // arbitrary point.
    const ECPoint P = ScalarMultiply(ToBigInteger(ScalarBelowOrder(oracle, 99)), G);
    for (const BigInteger& k : scalars) {
        // The view below refers to this buffer, which has to live as long as the view is used.
        const SecureBuffer kBytes = BigInteger::Encode(k);
        const ByteView kView(kBytes.data(), kBytes.size());
        SCOPED_TRACE("k = " + ToHex(kView));
        EXPECT_EQ(ToHex(Octets(ScalarMultiply(k, G))), ToHex(oracle.Multiply(kView)));
        EXPECT_EQ(ToHex(Octets(ScalarMultiply(P, k))), ToHex(oracle.Multiply(kView, Octets(P))));
        // Negative scalars are tested by the identity (-k) G = -(k G) and not through the oracle.
        EXPECT_EQ(Octets(ScalarMultiply(-k, G)), Octets(ScalarMultiply(k, G).Negate()));
        EXPECT_EQ(ToHex(Octets(k * G)), ToHex(oracle.Multiply(kView)));
        EXPECT_EQ(ToHex(Octets(P * k)), ToHex(oracle.Multiply(kView, Octets(P))));
    }
}

TEST_P(ECArithmetic, SumsTwoMultiplesAsOpenSSLDoes)
{
    const ECPoint Q = ScalarMultiply(ToBigInteger(ScalarBelowOrder(oracle, 7)), G);
    const BigInteger& n = oracle.Domain().Order();
    // Besides random scalars, the pairs include equal ones, zero on either side, where one term
    // vanishes, and n - 1, which acts as -1.
    const std::vector<std::pair<BigInteger, BigInteger>> pairs{
        {ToBigInteger(ScalarBelowOrder(oracle, 1)), ToBigInteger(ScalarBelowOrder(oracle, 2))},
        {1, 1},
        {n - 1, 1},
        {0, 5},
        {5, 0},
        {n - 1, n - 1},
    };
    for (const auto& [k, l] : pairs) {
        const SecureBuffer kBytes = BigInteger::Encode(k);
        const SecureBuffer lBytes = BigInteger::Encode(l);
        EXPECT_EQ(ToHex(Octets(SumOfPublicMultiples(k, G, l, Q))),
                  ToHex(oracle.MultiplyAdd(kBytes, lBytes, Octets(Q))));
    }
    // The same pass, where k G = l Q: the terms cancel or double.
    EXPECT_TRUE(SumOfPublicMultiples(n - 1, G, 1, G).IsZero());
    // Adding two equal points needs the doubling formula, since the slope of the general addition
    // would divide by a zero difference of x.
    EXPECT_EQ(Octets(SumOfPublicMultiples(3, G, 3, G)), Octets(ScalarMultiply(6, G)));
}

TEST_P(ECArithmetic, FollowsTheGroupLaw)
{
    const BigInteger& n = oracle.Domain().Order();
    const ECPoint P = ScalarMultiply(ToBigInteger(ScalarBelowOrder(oracle, 3)), G);
    const ECPoint Q = ScalarMultiply(ToBigInteger(ScalarBelowOrder(oracle, 4)), G);
    // A point built from a curve alone is the point at infinity, the neutral element.
    const ECPoint O(oracle.Domain().Curve());

    EXPECT_EQ(ToHex(Octets(AddPoints(P, Q))), ToHex(oracle.Add(Octets(P), Octets(Q))));
    // Negate and Double are called on copies, which leaves P as it is for the checks that follow.
    EXPECT_TRUE(AddPoints(P, ECPoint(P).Negate()).IsZero());
    EXPECT_EQ(Octets(AddPoints(P, P)), Octets(ECPoint(P).Double()));
    EXPECT_EQ(Octets(AddPoints(O, P)), Octets(P));
    EXPECT_EQ(Octets(AddPoints(P, O)), Octets(P));
    EXPECT_TRUE(ECPoint(O).Double().IsZero());
    EXPECT_TRUE(ECPoint(O).Negate().IsZero());

    EXPECT_TRUE(ScalarMultiply(0, G).IsZero());
    EXPECT_TRUE(ScalarMultiply(n, G).IsZero());
    // As n G is infinity, (n - 1) G must be -G.
    EXPECT_EQ(Octets(ScalarMultiply(n - 1, G)), Octets(ECPoint(G).Negate()));
    EXPECT_EQ(Octets(ScalarMultiply(-BigInteger(3), P)), Octets(ScalarMultiply(3, P).Negate()));
    // Follows the in-place operators: 5 P + P = 6 P, doubled 12 P, and adding infinity changes
    // nothing.
    ECPoint product = P;
    product.MultiplyAssign(5).AddAssign(P);
    EXPECT_EQ(product, ScalarMultiply(6, P));
    product *= 2;
    product += O;
    EXPECT_EQ(product, ScalarMultiply(12, P));

    // Infinity counts as a point of the curve.
    for (const ECPoint& point : {G, P, O, AddPoints(P, Q)}) EXPECT_TRUE(point.BelongToCurve());
}

INSTANTIATE_TEST_SUITE_P(NamedCurves, ECArithmetic, testing::ValuesIn(NamedCurves), CurveName);

// The parameterized tests are registered as NamedCurves/ECArithmetic, so the plain tests from here
// on form a suite of their own and run once.
TEST(ECArithmetic, ConvertsBetweenAffineAndJacobianCoordinates)
{
    const ECOracle oracle(NamedCurves[8]);
    const ECCurve& curve = oracle.Domain().Curve();
    const BigInteger x = oracle.Domain().BasePoint().AffineX();
    const BigInteger y = oracle.Domain().BasePoint().AffineY();
    const ECPoint P(curve, x, y);
    EXPECT_EQ(P.AffineX(), x);
    EXPECT_EQ(P.AffineY(), y);
    // A doubling leaves z other than one.
    const ECPoint twice = ECPoint(P).Double();
    // Rebuilding from affine coordinates sets z back to one, so equality has to hold between
    // different representations of the same point.
    EXPECT_EQ(ECPoint(curve, twice.AffineX(), twice.AffineY()), twice);

    // The constructor accepts coordinates that don't satisfy the equation; only BelongToCurve
    // tells.
    EXPECT_FALSE(ECPoint(curve, x, y + 1).BelongToCurve());
    EXPECT_THROW_TEXT(ECPoint(curve).AffineX(), IllegalTransformation, "EC - can't convert zero point to affine");
    EXPECT_THROW_TEXT(ECPoint(curve).AffineY(), IllegalTransformation, "EC - can't convert zero point to affine");
}

TEST(ECArithmetic, DoublesAPointOfOrderTwoToInfinity)
{
    // y^2 = x^3 - x over GF(23) has (1, 0) of order two.
    const ECCurve curve(23, -1 + 23, 0);
    // 1 - 1 = 0 = y^2, so the point is on the curve. With y = 0 it is its own negative, the
    // tangent is vertical, and 3 P = 2 P + P = P.
    const ECPoint P(curve, 1, 0);
    ASSERT_TRUE(P.BelongToCurve());
    EXPECT_TRUE(ECPoint(P).Double().IsZero());
    EXPECT_TRUE(ScalarMultiply(2, P).IsZero());
    EXPECT_TRUE(AddPoints(P, P).IsZero());
    EXPECT_EQ(ScalarMultiply(3, P), P);
}

TEST(ECArithmetic, RefusesFieldsThatAreNoOddPrimeOfUsableSize)
{
    // Such a p comes only from a false certificate or chip; an inversion modulo it would never end.
    for (const BigInteger& p :
         {BigInteger(0), BigInteger(1), BigInteger(2), BigInteger(3), BigInteger(4), BigInteger(1024),
          BigInteger(BigInteger::NumberType::Power2, 256), BigInteger(BigInteger::NumberType::Power2, 800) + 1}) {
        // Even values fail whatever their size. 3 is an odd prime and is refused all the same, and
        // the last value is odd but 801 bits long.
        EXPECT_THROW_TEXT(ECCurve(p, 1, 1), std::invalid_argument, "EC - invalid field prime");
    }
}

TEST(ECArithmetic, TellsWhetherTheAffineXIsCongruentModuloTheOrder)
{
    // secp128r2 has p near 4 n, so that x often exceeds n; secp256r1 has p near n.
    for (const NamedCurve& named : {NamedCurves[3], NamedCurves[12]}) {
        SCOPED_TRACE(named.name);
        const ECOracle oracle(named);
        const BigInteger& n = oracle.Domain().Order();
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            // Doubled, so that z is not one.
            const ECPoint P =
                ScalarMultiply(ToBigInteger(ScalarBelowOrder(oracle, seed)), oracle.Domain().BasePoint()).Double();
            // Both neighbours of r are tried as well. Adding n before subtracting 1 keeps the
            // value from going negative: r = 0 gives n - 1.
            const BigInteger r = P.AffineX() % n;
            EXPECT_TRUE(P.AffineXIsCongruent(r, n));
            EXPECT_FALSE(P.AffineXIsCongruent((r + 1) % n, n));
            EXPECT_FALSE(P.AffineXIsCongruent((r + n - 1) % n, n));
        }
        // Infinity has no affine x, yet the question is answered with false and not with the
        // exception AffineX would throw.
        EXPECT_FALSE(ECPoint(oracle.Domain().Curve()).AffineXIsCongruent(0, n));
        // A tiny modulus takes the way through the affine x.
        const ECPoint& G = oracle.Domain().BasePoint();
        EXPECT_TRUE(G.AffineXIsCongruent(G.AffineX() % 3, 3));
        EXPECT_FALSE(G.AffineXIsCongruent((G.AffineX() + 1) % 3, 3));
    }
}
