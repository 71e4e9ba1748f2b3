#include "Cryptography/KeyAgreement/ECDH.h"

#include "Cryptography/PublicKey/ECPointEncoding.h"
#include "Cryptography/PublicKey/NumberTheory.h"

namespace ZARNBase {
namespace {

/// \param line  The caller's, which the text reports.
void AssertOnCurve(bool isOnCurve, int line)
{
    if (isOnCurve) return;
    AssertionFailureAt("S.BelongToCurve()", "ECDH agreed value not on the EC", "ZARNBase::ECDHKeyAgreeOperation::Agree",
                       __FILE__, line);
}

} // namespace

ECDHKeyAgreeOperation::ECDHKeyAgreeOperation(const ECDHPrivateKey& key)
    : m_domain(key.Domain()), m_scalar(key.PrivateValue())
{
    if (m_domain.Cofactor() == 1) return;
    // The inversion takes quadratic time in an order that a chip may have chosen.
    if (!m_domain.HasPlausibleOrder()) throw std::invalid_argument("ECDH - invalid domain parameters");
    m_scalar *= InverseMod(m_domain.Cofactor() % m_domain.Order(), m_domain.Order());
}

SecureBuffer ECDHKeyAgreeOperation::Agree(ByteSpan peerValue)
{
    ECPoint point = DecodeECPoint(peerValue, m_domain.Curve());
    if (point.IsZero()) throw IllegalTransformation("EC - can't convert zero point to affine");
    // The group law does not use b: a point off the curve would have the key multiplied on a weak curve of the
    // peer's choice.
    AssertOnCurve(IsValidECPoint(point, peerValue), __LINE__);

    // Sends a point of small order to infinity.
    if (m_domain.Cofactor() != 1) point *= m_domain.Cofactor();
    point *= m_scalar;
    AssertOnCurve(point.BelongToCurve(), __LINE__);
    return BigInteger::EncodeFixed(point.AffineX(), m_domain.Curve().P().Bytes());
}

} // namespace ZARNBase
