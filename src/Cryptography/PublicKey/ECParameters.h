#pragma once

#include "Cryptography/PublicKey/ECPoint.h"

#include <string>

namespace ZARNBase {

class OID;

enum class ECDomainEncoding : uint32_t { Explicit = 0, ImplicitCA = 1, OID = 2 };

/// Elliptic-curve domain parameters over a prime field (SEC 1, section C.2).
/// Explicit parameters that are read, from BER, PEM or Explicit, must form a group that keys can rest on: a field of
/// at least 112 bits, a base point on a smooth curve whose order n is a probable prime other than p, with p^k not 1
/// modulo n for k below 100, and a cofactor h of at most 4 with h * n within the Hasse interval of p. Otherwise they
/// throw DecodingError "EC - invalid domain parameters". Whether p is prime is not tested, and parameters built from
/// their parts are taken as they are.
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
    /// Parts that a peer or a document gives. \throws DecodingError unless they form a sound group
    static ECParameters Explicit(ECCurve curve, ECPoint basePoint, BigInteger order, BigInteger cofactor);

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

    /// The same curve, base point, order and cofactor, whatever the OID text.
    bool SameGroup(const ECParameters& other) const;

private:
    void CheckGroup() const;

    ECCurve m_curve;
    ECPoint m_basePoint;
    BigInteger m_order;
    BigInteger m_cofactor;
    std::string m_oidText;
};

} // namespace ZARNBase
