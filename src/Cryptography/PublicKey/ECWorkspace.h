#pragma once

#include "Cryptography/PublicKey/ECCurve.h"

namespace ZARNBase {

/// Stands for the affine point (x / z^2, y / z^3), or for the point at infinity if z is zero.
struct JacobianPoint {
    ECFieldElement x, y, z;
};

/// The group law of a curve, with the temporaries of one chain of operations. The curve must outlive it.
class ECWorkspace {
public:
    explicit ECWorkspace(const ECCurve& curve) : m_field(curve.Field()), m_a(curve.MontgomeryA()) {}

    /// Doubles `count` times, which is cheaper than as many single doublings.
    void Double(JacobianPoint& point, size_t count = 1);
    /// Takes the same steps for all operands, the point at infinity included, except for two equal points.
    void Add(JacobianPoint& point, const JacobianPoint& other);
    void NegateIf(Limb mask, JacobianPoint& point);
    void CopyIf(Limb mask, JacobianPoint& point, const JacobianPoint& other) const;

private:
    const MontgomeryModulus& m_field;
    const ECFieldElement& m_a;
    std::array<ECFieldElement, 6> m_temporaries;
    JacobianPoint m_sum;
};

} // namespace ZARNBase
