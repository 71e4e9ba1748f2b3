/*
 * Builds the record behind a curve: the Montgomery modulus of p, and the coefficients both plain
 * and in Montgomery form. P, A and B answer from it or, on an empty curve, with a zero, while the
 * field accessors go through Contents, which throws instead.
 */
#include "Cryptography/PublicKey/ECCurve.h"

namespace ZARNBase {

struct ECCurve::Record {
    Record(const BigInteger& p, const BigInteger& plainA, const BigInteger& plainB) : field(p), a(plainA), b(plainB)
    {
        field.Import(montgomeryA, a);
        field.Import(montgomeryB, b);
    }

    MontgomeryModulus field;
    BigInteger a;
    BigInteger b;
    ECFieldElement montgomeryA;
    ECFieldElement montgomeryB;
};

ECCurve::ECCurve(const BigInteger& p, const BigInteger& a, const BigInteger& b)
{
    // Has to come before the record is made, whose Import calls fill arrays sized for
    // MaxECFieldBits and whose Montgomery arithmetic needs an odd modulus.
    if (p < 5 || p.IsEven() || p.Bits() > MaxECFieldBits) throw std::invalid_argument("EC - invalid field prime");
    m_record = std::make_shared<const Record>(p, a, b);
}

const BigInteger& ECCurve::P() const
{
    return m_record ? m_record->field.Value() : m_zero;
}

const BigInteger& ECCurve::A() const
{
    return m_record ? m_record->a : m_zero;
}

const BigInteger& ECCurve::B() const
{
    return m_record ? m_record->b : m_zero;
}

bool ECCurve::operator==(const ECCurve& other) const
{
    // Coefficients count as given, not reduced: a = -3 and a = p - 3 make unequal curves.
    return P() == other.P() && A() == other.A() && B() == other.B();
}

const MontgomeryModulus& ECCurve::Field() const
{
    return Contents().field;
}

const ECFieldElement& ECCurve::MontgomeryA() const
{
    return Contents().montgomeryA;
}

const ECFieldElement& ECCurve::MontgomeryB() const
{
    return Contents().montgomeryB;
}

const ECCurve::Record& ECCurve::Contents() const
{
    if (!m_record) throw InvalidState("EC - curve not initialized");
    return *m_record;
}

} // namespace ZARNBase
