/*
 * Maps a PACE nonce to a new base point on an elliptic curve. The generic mapping adds the nonce's
 * multiple of the base point to a point agreed with the chip; the integrated one hashes both
 * nonces to a field element and encodes that as a point. Either way the curve, order and cofactor
 * carry over and only the base point changes. The base class has checked the domain, and for the
 * generic mapping the key, before these steps run.
 */
#include "Provider/Protocols/EphemeralParametersECDH.h"

#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/PublicKey/ECPointEncoding.h"
#include "Cryptography/PublicKey/NumberTheory.h"
#include "Provider/Protocols/EACDomain.h"

namespace {

using ZARNBase::BigInteger;

/// a - b modulo p, for a and b in [0, p).
BigInteger SubMod(const BigInteger& a, const BigInteger& b, const BigInteger& p)
{
    // Adding p first keeps the difference from going negative: for 2 - 5 modulo 7, (2 + 7 - 5) % 7
    // = 4.
    return (a + p - b) % p;
}

/// base^exponent modulo p, with 0^exponent = 0.
BigInteger PowerOrZero(const BigInteger& base, const BigInteger& exponent, const BigInteger& p)
{
    return base.IsZero() ? BigInteger() : ZARNBase::PowerMod(base, exponent, p);
}

ZARNBase::ECPoint TimesCofactor(ZARNBase::ECPoint point, const BigInteger& cofactor)
{
    if (cofactor != 1) point *= cofactor;
    return point;
}

} // namespace

void EACEphemeralParametersECDH::DecodeDomain(ZARNBase::ByteSpan encoding)
{
    m_domain = DecodeECDomain(encoding);
}

void EACEphemeralParametersECDH::LoadNamedDomain(std::string_view name)
{
    m_domain = NamedECDomain(name);
}

void EACEphemeralParametersECDH::LoadPrivateValue(ZARNBase::ByteSpan value)
{
    const BigInteger d(value);
    if (d.IsZero() || d >= m_domain->Order())
        throw std::invalid_argument("PACE - the mapping private value is out of range");
    m_privateKey = std::make_unique<ZARNBase::ECDHPrivateKey>(*m_domain, d);
}

void EACEphemeralParametersECDH::GenerateKey()
{
    m_privateKey = std::make_unique<ZARNBase::ECDHPrivateKey>(ZARNBase::GlobalPseudoRNG, *m_domain);
}

StatusCode EACEphemeralParametersECDH::MapGeneric(ZARNBase::ByteSpan s, ZARNBase::ByteSpan chipValue)
{
    const ZARNBase::ECParameters& domain = *m_domain;
    const ZARNBase::ECPoint chipPoint = ZARNBase::DecodeECPoint(chipValue, domain.Curve());
    // A point off the curve could lie in a small subgroup of another curve and give the private key away.
    if (!ZARNBase::IsValidECPoint(chipPoint, chipValue)) return Status::TransformationFailed;
    // The cofactor-compatible agreement of BSI TR-03111, 4.3.1.
    const BigInteger& cofactor = domain.Cofactor();
    BigInteger k = m_privateKey->PrivateValue();
    // Multiplying the chip's point by the cofactor h removes any small-subgroup part, and the
    // inverse of h modulo the order cancels that factor again, so a point in the main subgroup
    // still gives d times itself.
    if (cofactor != 1) k = ZARNBase::InverseMod(cofactor, domain.Order()) * k;
    ZARNBase::ECPoint shared = ZARNBase::ScalarMultiply(k, TimesCofactor(chipPoint, cofactor));
    // The scalar is derived from the private key and is not needed past this point.
    k = 0;
    // Otherwise the generator would depend on the nonce alone, and a false chip could test passwords offline.
    if (shared.IsZero() || !shared.BelongToCurve()) return Status::TransformationFailed;
    ZARNBase::ECPoint generator = ZARNBase::ScalarMultiply(BigInteger(s), domain.BasePoint());
    generator += shared;
    shared = ZARNBase::ECPoint(domain.Curve());
    // Happens when the nonce's multiple of the base point is exactly the negative of the shared
    // point.
    if (generator.IsZero()) return Status::TransformationFailed;
    m_mappedDomain.emplace(domain.Curve(), generator.Normalized(), domain.Order(), cofactor);
    return Status::Ok;
}

StatusCode EACEphemeralParametersECDH::MapIntegrated(ZARNBase::ByteSpan s, ZARNBase::ByteSpan t)
{
    const ZARNBase::ECParameters& domain = *m_domain;
    const BigInteger& p = domain.Curve().P();
    // The prime decides the encoding, and SWU wins where both fit: 23 % 4 = 3 takes SWU, 17 (1
    // modulo 4, 2 modulo 3) takes Icart, and 13 (1 modulo both) is refused.
    const bool swu = p % 4u == 3;
    if (!swu && p % 3u != 2) return Status::WrongParameter;
    const BigInteger u = BigInteger(PseudoRandom(s, t, p.Bytes()).Span()) % p;
    // Both encodings divide by a multiple of u, so zero has no image.
    if (u.IsZero()) return Status::CreationFailed;
    const ZARNBase::ECPoint generator = swu ? EncodePointSWU(domain, u) : EncodePointIcart(domain, u);
    if (generator.IsZero() || !generator.BelongToCurve()) return Status::CreationFailed;
    m_mappedDomain.emplace(domain.Curve(), generator.Normalized(), domain.Order(), domain.Cofactor());
    return Status::Ok;
}

ZARNBase::ECPoint EACEphemeralParametersECDH::EncodePointSWU(const ZARNBase::ECParameters& domain,
                                                             const BigInteger& u) noexcept
{
    try {
        const ZARNBase::ECCurve& curve = domain.Curve();
        const BigInteger& p = curve.P();
        const BigInteger& a = curve.A();
        const BigInteger& b = curve.B();
        const BigInteger alpha = SubMod(0, ZARNBase::Square(u) % p, p);
        const BigInteger alphaSum = (alpha + ZARNBase::Square(alpha)) % p;
        // The inverse by Fermat's little theorem, as a power of p - 2; zero stays zero.
        const BigInteger inverse = PowerOrZero(a * alphaSum % p, p - 2, p);
        // x2 = -b(1 + s) / (a s), where s is alphaSum.
        const BigInteger x2 = SubMod(0, b * ((1 + alphaSum) % p) % p * inverse % p, p);
        const BigInteger x3 = alpha * x2 % p;
        const BigInteger h2 = ((ZARNBase::Square(x2) % p + a) * x2 + b) % p;
        // Gives 1 / sqrt(h2) in a single power if h2 is a square. With p = 7 the exponent is 6 - 2
        // = 4, and h2 = 2 gives 16 % 7 = 2.
        const BigInteger root = PowerOrZero(h2, p - 1 - (p + 1) / 4, p);
        // The product is 1 just for a nonzero square. For p = 7, h2 = 2 gives 2 * 2 * 2 % 7 = 1
        // and y = 2 * 2 = 4, whose square is 2 again; h2 = 3 gives 6, that is -1.
        if (ZARNBase::Square(root) % p * h2 % p == 1)
            return TimesCofactor(ZARNBase::ECPoint(curve, x2, root * h2 % p), domain.Cofactor());
        // The curve equation at x3 equals -u^6 * h2, so when h2 is no square, u^3 * root * h2 is a
        // square root of it and (x3, y) lies on the curve.
        const BigInteger u3 = ZARNBase::Square(u) % p * u % p;
        return TimesCofactor(ZARNBase::ECPoint(curve, x3, u3 * root % p * h2 % p), domain.Cofactor());
    } catch (...) {
        return ZARNBase::ECPoint(domain.Curve());
    }
}

ZARNBase::ECPoint EACEphemeralParametersECDH::EncodePointIcart(const ZARNBase::ECParameters& domain,
                                                               const BigInteger& u) noexcept
{
    try {
        const ZARNBase::ECCurve& curve = domain.Curve();
        const BigInteger& p = curve.P();
        const BigInteger& a = curve.A();
        const BigInteger& b = curve.B();
        const BigInteger inverseOf6u = ZARNBase::InverseMod(6 * u % p, p);
        const BigInteger inverseOf3 = ZARNBase::InverseMod(3, p);
        const BigInteger inverseOf27 = ZARNBase::InverseMod(27, p);
        if (inverseOf6u.IsZero() || inverseOf3.IsZero() || inverseOf27.IsZero()) return ZARNBase::ECPoint(curve);
        const BigInteger u2 = ZARNBase::Square(u) % p;
        const BigInteger u4 = ZARNBase::Square(u2) % p;
        const BigInteger u6 = u4 * u2 % p;
        // v = (3a - u^4) / (6u), the intercept of the line y = ux + v on which the point is found.
        const BigInteger v = SubMod(3 * a % p, u4, p) * inverseOf6u % p;
        const BigInteger w = SubMod(SubMod(ZARNBase::Square(v) % p, b % p, p), u6 * inverseOf27 % p, p);
        // With p = 2 (mod 3) each element has exactly one cube root, its power of (2p - 1) / 3.
        // For p = 5 that is 3: 2^3 % 5 = 3, and 3^3 % 5 = 2.
        const BigInteger x = (PowerOrZero(w, (2 * p - 1) / 3, p) + u2 * inverseOf3) % p;
        const BigInteger y = (u * x + v) % p;
        return TimesCofactor(ZARNBase::ECPoint(curve, x, y), domain.Cofactor());
    } catch (...) {
        // MapIntegrated recognises the point at infinity and answers CreationFailed.
        return ZARNBase::ECPoint(domain.Curve());
    }
}

ZARNBase::SecureBuffer EACEphemeralParametersECDH::EncodeMappedDomain() const
{
    // Explicit, because the mapped base point is not the one that a curve name stands for.
    return m_mappedDomain->DEREncode(ZARNBase::ECDomainEncoding::Explicit);
}
