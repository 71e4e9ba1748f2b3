#pragma once

#include "Cryptography/PublicKey/ECCurve.h"

namespace ZARNBase {

/// Stands for the affine point (x / z^2, y / z^3), or for the point at infinity if z is zero. Wiped when it goes.
struct JacobianPoint {
    JacobianPoint() = default;
    JacobianPoint(const JacobianPoint&) = default;
    JacobianPoint& operator=(const JacobianPoint&) = default;
    ~JacobianPoint() { Wipe(this, sizeof(*this)); }

    ECFieldElement x{};
    ECFieldElement y{};
    ECFieldElement z{};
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
    SecureArray<ECFieldElement, 7> m_temporaries;
    JacobianPoint m_sum;
};

} // namespace ZARNBase
