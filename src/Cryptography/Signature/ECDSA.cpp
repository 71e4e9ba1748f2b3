#include "Cryptography/Signature/ECDSA.h"

#include "Cryptography/PublicKey/NumberTheory.h"
#include "Cryptography/Signature/ECDSASignature.h"

namespace ZARNBase {
namespace {

// On a sound domain a nonce hardly ever fails; on a false one every nonce may.
constexpr int MaxSigningAttempts = 64;

/// Division modulo the group's order, in a time that does not depend on the operands.
class Divisor {
public:
    Divisor(const MontgomeryModulus& order, const BigInteger& value) : m_order(order), m_inverse(order.Size())
    {
        order.Import(m_inverse.data(), value);
        m_isInvertible = order.Invert(m_inverse.data(), m_inverse.data());
    }

    bool IsInvertible() const { return m_isInvertible; }

    BigInteger Divide(const BigInteger& dividend) const
    {
        LimbBuffer quotient(m_order.Size());
        m_order.Import(quotient.data(), dividend);
        m_order.Multiply(quotient.data(), quotient.data(), m_inverse.data());
        return m_order.Export(quotient.data());
    }

private:
    const MontgomeryModulus& m_order;
    LimbBuffer m_inverse;
    bool m_isInvertible = false;
};

bool IsFinitePointOfCurve(const ECPoint& point)
{
    return !point.IsZero() && point.BelongToCurve();
}

} // namespace

ECDSASignatureOperation::ECDSASignatureOperation(const ECDSAPrivateKey& key)
    : m_domain(key.Domain()), m_privateValue(key.PrivateValue())
{
}

SecureBuffer ECDSASignatureOperation::Sign(ByteSpan message, RandomNumberGenerator& rng)
{
    constexpr const char* BadDomainText = "ECDSA - invalid domain parameters";
    if (!m_domain.HasPlausibleOrder()) throw std::invalid_argument(BadDomainText);
    const BigInteger& n = m_domain.Order();
    const MontgomeryModulus order(n);

    rng.AddEntropy(message);
    const BigInteger e(message);
    for (int attempt = 0; attempt < MaxSigningAttempts; ++attempt) {
        const BigInteger k = RandomNonce(rng, n);
        const BigInteger r = ScalarMultiply(k, m_domain.BasePoint()).AffineX() % n;
        const Divisor byK(order, k);
        const BigInteger s = byK.Divide(MulAdd(m_privateValue, r, e));
        if (byK.IsInvertible() && r.IsNonZero() && s.IsNonZero()) {
            return Concatenate({BigInteger::EncodeFixed(r, n.Bytes()), BigInteger::EncodeFixed(s, n.Bytes())});
        }
    }
    throw std::invalid_argument(BadDomainText);
}

ECDSAVerificationOperation::ECDSAVerificationOperation(const ECDSAPublicKey& key)
    : m_domain(key.Domain()), m_publicPoint(key.PublicPoint())
{
}

bool ECDSAVerificationOperation::Verify(ByteSpan message, ByteSpan signature)
{
    // Loading a key tests none of this, and anyone can sign for the point at infinity.
    const ECPoint& basePoint = m_domain.BasePoint();
    if (!m_domain.HasPlausibleOrder() || !IsFinitePointOfCurve(basePoint) || !IsFinitePointOfCurve(m_publicPoint)) {
        return false;
    }

    const BigInteger& n = m_domain.Order();
    if (signature.size() != 2 * n.Bytes()) return false;
    const ECDSASignature parts(signature);
    const BigInteger& r = parts.R();
    if (r.IsZero() || r >= n || parts.S().IsZero() || parts.S() >= n) return false;

    // Nothing here is secret, so the inverse need not take a constant time.
    const BigInteger w = InverseMod(parts.S(), n);
    if (w.IsZero()) return false;

    const ECPoint sum = SumOfPublicMultiples(BigInteger(message) * w % n, basePoint, r * w % n, m_publicPoint);
    try {
        return sum.AffineXIsCongruent(r, n);
    } catch (const IllegalTransformation&) {
        return false; // p is not prime.
    }
}

} // namespace ZARNBase
