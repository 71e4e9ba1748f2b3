#pragma once

#include "Cryptography/PublicKey/ECWorkspace.h"

namespace ZARNBase {

/// A point of a curve. Nothing tests that it lies on the curve, or that two operands have the same curve.
class ECPoint {
public:
    /// A placeholder: the point at infinity of the empty curve.
    ECPoint() = default;
    /// The point at infinity.
    explicit ECPoint(const ECCurve& curve) : m_curve(curve) {}
    /// From affine coordinates, which are taken modulo p.
    ECPoint(const ECCurve& curve, const BigInteger& x, const BigInteger& y);

    const ECCurve& Curve() const { return m_curve; }
    bool IsZero() const;
    /// The point at infinity belongs.
    bool BelongToCurve() const;

    /// \throws IllegalTransformation for the point at infinity
    BigInteger AffineX() const;
    BigInteger AffineY() const;
    /// Whether the affine x is congruent to r modulo n, for 0 <= r < n; false for the point at infinity.
    /// Needs no inversion when p is below a few times n, as for every curve with a small cofactor.
    bool AffineXIsCongruent(const BigInteger& r, const BigInteger& n) const;
    /// The same point, held so that reading its affine coordinates costs no further inversion.
    /// \throws IllegalTransformation if p turns out not to be prime
    ECPoint Normalized() const;

    ECPoint& Negate();
    ECPoint& Double();
    ECPoint& AddAssign(const ECPoint& other);
    ECPoint& MultiplyAssign(const BigInteger& scalar);
    ECPoint& operator+=(const ECPoint& other) { return AddAssign(other); }
    ECPoint& operator*=(const BigInteger& scalar) { return MultiplyAssign(scalar); }
    bool operator==(const ECPoint& other) const;

    friend ECPoint ScalarMultiply(const BigInteger& scalar, const ECPoint& point);
    friend ECPoint SumOfPublicMultiples(const BigInteger& k, const ECPoint& p, const BigInteger& l, const ECPoint& q);

private:
    ECPoint Affine() const;

    ECCurve m_curve;
    JacobianPoint m_coordinates;
};

ECPoint AddPoints(ECPoint p, const ECPoint& q);

/// For a scalar of any size and sign, which may be secret: the steps taken do not depend on its bits.
ECPoint ScalarMultiply(const BigInteger& scalar, const ECPoint& point);
ECPoint ScalarMultiply(const ECPoint& point, const BigInteger& scalar);
inline ECPoint operator*(const BigInteger& scalar, const ECPoint& point)
{
    return ScalarMultiply(scalar, point);
}
inline ECPoint operator*(const ECPoint& point, const BigInteger& scalar)
{
    return ScalarMultiply(point, scalar);
}

/// k * p + l * q in one pass. Its time shows the scalars.
ECPoint SumOfPublicMultiples(const BigInteger& k, const ECPoint& p, const BigInteger& l, const ECPoint& q);

} // namespace ZARNBase
