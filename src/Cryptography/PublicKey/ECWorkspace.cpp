#include "Cryptography/PublicKey/ECWorkspace.h"

namespace ZARNBase {

// Hankerson, Menezes and Vanstone, Guide to Elliptic Curve Cryptography, algorithm 3.23, for any coefficient a.
// The run keeps w = a * z^4 up to date, and holds twice the y. A point with y = 0 or z = 0 ends with z = 0.
void ECWorkspace::Double(JacobianPoint& point, size_t count)
{
    if (count == 0) return;
    const MontgomeryModulus& f = m_field;
    auto& [x, y, z] = point;
    auto& [w, slope, s, y2, y4, t] = m_temporaries;

    f.Add(y, y, y);
    f.Square(w, z);
    f.Square(w, w);
    f.Multiply(w, w, m_a);

    while (count-- > 0) {
        f.Square(t, x);
        f.Square(y2, y);
        f.Add(slope, t, w);
        f.Multiply(z, z, y);
        f.Add(t, t, t);
        f.Multiply(s, x, y2);
        f.Add(slope, slope, t); // 3x^2 + w
        f.Square(y4, y2);

        f.Square(x, slope);
        f.Add(t, s, s);
        f.Subtract(x, x, t); // slope^2 - 2s

        f.Add(slope, slope, slope);
        f.Subtract(s, s, x);
        f.Multiply(y, slope, s);
        if (count != 0) f.Multiply(w, w, y4);
        f.Subtract(y, y, y4); // 2 slope (s - x) - y^4
    }

    // (4x, 4y, 2z) is the same point as (x, y / 2, z).
    for (int i = 0; i < 2; ++i) {
        f.Add(x, x, x);
        f.Add(y, y, y);
    }
    f.Add(z, z, z);
}

// Cohen, Miyaji and Ono, 1998. Opposite points give h = 0, and so z = 0.
void ECWorkspace::Add(JacobianPoint& point, const JacobianPoint& other)
{
    const MontgomeryModulus& f = m_field;
    auto& [x, y, z] = m_sum;
    auto& [u, s, h, r, h2, h3] = m_temporaries;

    f.Square(s, other.z);
    f.Square(r, point.z);
    f.Multiply(u, s, point.x);
    f.Multiply(h, r, other.x);
    f.Multiply(s, s, other.z);
    f.Multiply(r, r, point.z);
    f.Multiply(s, s, point.y);
    f.Multiply(r, r, other.y);
    f.Subtract(h, h, u); // x2 z1^2 - x1 z2^2
    f.Subtract(r, r, s); // y2 z1^3 - y1 z2^3

    const Limb pointIsZero = f.ZeroMask(point.z);
    const Limb otherIsZero = f.ZeroMask(other.z);
    // A multiplication in a group of large prime order gets here for a negligible share of the scalars.
    if (f.ZeroMask(h) & f.ZeroMask(r) & ~pointIsZero & ~otherIsZero) return Double(point);

    f.Square(h2, h);
    f.Multiply(z, point.z, other.z);
    f.Multiply(h3, h2, h);
    f.Multiply(u, u, h2);
    f.Multiply(z, z, h);

    f.Square(x, r);
    f.Multiply(s, s, h3);
    f.Subtract(x, x, h3);
    f.Subtract(x, x, u);
    f.Subtract(x, x, u); // r^2 - h^3 - 2 u h^2

    f.Subtract(y, u, x);
    f.Multiply(y, y, r);
    f.Subtract(y, y, s); // r (u h^2 - x) - s h^3

    CopyIf(pointIsZero, m_sum, other);
    CopyIf(~otherIsZero, point, m_sum);
}

void ECWorkspace::NegateIf(Limb mask, JacobianPoint& point)
{
    ECFieldElement& negative = m_temporaries[0];
    negative.fill(0);
    m_field.Subtract(negative, negative, point.y);
    ZARNBase::CopyIf(mask, point.y, negative, m_field.Size());
}

void ECWorkspace::CopyIf(Limb mask, JacobianPoint& point, const JacobianPoint& other) const
{
    const size_t size = m_field.Size();
    ZARNBase::CopyIf(mask, point.x, other.x, size);
    ZARNBase::CopyIf(mask, point.y, other.y, size);
    ZARNBase::CopyIf(mask, point.z, other.z, size);
}

} // namespace ZARNBase
