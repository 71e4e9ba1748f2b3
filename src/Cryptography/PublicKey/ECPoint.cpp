/*
 * Implements curve points in Jacobian coordinates over Montgomery residues: the affine point is (x
 * / z^2, y / z^3), and z = 0 marks the zero point. Arithmetic is handed to ECWorkspace and
 * ScalarMultiply. Affine does the one inversion, on which the coordinate getters and the
 * comparison rely, while the curve test avoids it.
 */
#include "Cryptography/PublicKey/ECPoint.h"

namespace ZARNBase {

ECPoint::ECPoint(const ECCurve& curve, const BigInteger& x, const BigInteger& y) : m_curve(curve)
{
    const MontgomeryModulus& f = curve.Field();
    f.Import(m_coordinates.x, x);
    f.Import(m_coordinates.y, y);
    // Sets z to 1, which makes the Jacobian and affine coordinates the same.
    std::copy_n(f.One(), f.Size(), m_coordinates.z.begin());
}

bool ECPoint::IsZero() const
{
    // The empty curve is tested first because asking it for its field throws.
    return m_curve.IsEmpty() || m_curve.Field().ZeroMask(m_coordinates.z) != 0;
}

bool ECPoint::BelongToCurve() const
{
    if (IsZero()) return true;
    const MontgomeryModulus& f = m_curve.Field();
    const auto& [x, y, z] = m_coordinates;

    // y^2 = x^3 + z^4 (ax + b z^2)
    ECFieldElement right, z2, t;
    // The curve equation times z^6, which clears the denominators and saves an inversion.
    f.Square(z2, z);
    f.Multiply(right, m_curve.MontgomeryB(), z2);
    f.Multiply(t, m_curve.MontgomeryA(), x);
    f.Add(right, right, t);
    f.Square(t, z2);
    f.Multiply(right, right, t);
    f.Square(t, x);
    f.Multiply(t, t, x);
    f.Add(right, right, t);
    f.Square(t, y);
    return f.AreEqual(t, right);
}

BigInteger ECPoint::AffineX() const
{
    const ECPoint affine = Affine();
    return m_curve.Field().Export(affine.m_coordinates.x);
}

BigInteger ECPoint::AffineY() const
{
    const ECPoint affine = Affine();
    return m_curve.Field().Export(affine.m_coordinates.y);
}

bool ECPoint::AffineXIsCongruent(const BigInteger& r, const BigInteger& n) const
{
    // x = X / z^2 is one of r, r + n, r + 2n, ... below p, and X = x z^2 tests each without an inversion.
    constexpr int MostCandidates = 8;
    if (IsZero() || n.IsZero()) return false;
    const BigInteger& p = m_curve.P();
    // With more than eight candidates one inversion is used instead. For p = 97, n = 89 and r = 3
    // the loop tries 3 and 92; for n = 5, 3 + 40 is below 97, so x is computed. An n of zero,
    // ruled out above, would never end the loop.
    if (r + BigInteger(MostCandidates) * n < p) return AffineX() % n == r;

    const MontgomeryModulus& f = m_curve.Field();
    ECFieldElement z2, candidate;
    f.Square(z2, m_coordinates.z);
    for (BigInteger x = r; x < p; x += n) {
        f.Import(candidate, x);
        f.Multiply(candidate, candidate, z2);
        if (f.AreEqual(candidate, m_coordinates.x)) return true;
    }
    return false;
}

ECPoint ECPoint::Normalized() const
{
    return IsZero() ? *this : Affine();
}

ECPoint ECPoint::Affine() const
{
    if (IsZero()) throw IllegalTransformation("EC - can't convert zero point to affine");
    const MontgomeryModulus& f = m_curve.Field();
    ECPoint affine = *this;
    auto& [x, y, z] = affine.m_coordinates;
    if (f.AreEqual(z, f.One())) return affine;

    ECFieldElement inverse, power;
    // A nonzero z always has an inverse modulo a prime, so failure shows that p is composite.
    if (!f.Invert(inverse, z)) throw IllegalTransformation("EC - field modulus is not prime");
    // The power is z^-2 for x, then z^-3 for y. The inverse itself turns z into 1 last, so another
    // call returns early.
    f.Square(power, inverse);
    f.Multiply(x, x, power);
    f.Multiply(power, power, inverse);
    f.Multiply(y, y, power);
    f.Multiply(z, z, inverse);
    return affine;
}

ECPoint& ECPoint::Negate()
{
    if (!IsZero()) ECWorkspace(m_curve).NegateIf(MaskOfBit(1), m_coordinates);
    return *this;
}

ECPoint& ECPoint::Double()
{
    if (!IsZero()) ECWorkspace(m_curve).Double(m_coordinates);
    return *this;
}

ECPoint& ECPoint::AddAssign(const ECPoint& other)
{
    // Works in this point's field, so both points must be on the same curve.
    ECWorkspace(m_curve).Add(m_coordinates, other.m_coordinates);
    return *this;
}

ECPoint& ECPoint::MultiplyAssign(const BigInteger& scalar)
{
    return *this = ScalarMultiply(scalar, *this);
}

bool ECPoint::operator==(const ECPoint& other) const
{
    if (m_curve != other.m_curve) return false;
    // Zero points must be settled here, since Affine throws on them.
    if (IsZero() || other.IsZero()) return IsZero() == other.IsZero();
    // One point has many Jacobian forms: (1, 2, 1) and (4, 16, 2) are equal, so only affine
    // coordinates can be compared.
    const ECPoint p = Affine();
    const ECPoint q = other.Affine();
    const MontgomeryModulus& f = m_curve.Field();
    return f.AreEqual(p.m_coordinates.x, q.m_coordinates.x) && f.AreEqual(p.m_coordinates.y, q.m_coordinates.y);
}

ECPoint AddPoints(ECPoint p, const ECPoint& q)
{
    return p += q;
}

} // namespace ZARNBase
