#pragma once

#include "Cryptography/PublicKey/ECPoint.h"

#include <string>

namespace ZARNBase {

class OID;

enum class ECDomainEncoding : uint32_t { Explicit = 0, ImplicitCA = 1, OID = 2 };

/// Elliptic-curve domain parameters over a prime field (SEC 1, section C.2).
/// Nothing tests that the base point lies on the curve or has the order given.
class ECParameters {
public:
    /// The empty set.
    ECParameters() = default;
    ECParameters(ECCurve curve, ECPoint basePoint, BigInteger order, BigInteger cofactor);
    /// A named curve. \throws SearchError
    explicit ECParameters(const OID& oid);
    /// From PEM with the label "EC PARAMETERS", or else from a dotted OID. Empty text gives the empty set.
    explicit ECParameters(std::string_view text);
    /// From the BER of a curve's OID or of explicit parameters. \throws std::invalid_argument, SearchError
    explicit ECParameters(ByteSpan encoding);

    const ECCurve& Curve() const { return m_curve; }
    const ECPoint& BasePoint() const { return m_basePoint; }
    const BigInteger& Order() const { return m_order; }
    const BigInteger& Cofactor() const { return m_cofactor; }
    /// Dotted; empty unless the parameters were asked for by their OID.
    const std::string& OIDText() const { return m_oidText; }

    /// Whether the order could be an odd prime within Hasse's bound. No key on another domain signs or verifies.
    bool HasPlausibleOrder() const;

    /// The explicit form has the cofactor and no seed.
    SecureBuffer DEREncode(ECDomainEncoding form) const;

private:
    ECCurve m_curve;
    ECPoint m_basePoint;
    BigInteger m_order;
    BigInteger m_cofactor;
    std::string m_oidText;
};

} // namespace ZARNBase
