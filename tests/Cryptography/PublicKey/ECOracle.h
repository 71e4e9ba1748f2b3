#pragma once

// OpenSSL's elliptic curves, the oracle of the curve, key, ECDSA and ECDH tests.

#include "Cryptography/PublicKey/ECParameters.h"
#include "Support/OpenSSL.h"

#include <gtest/gtest.h>

struct NamedCurve {
    const char* name;
    const char* oid;
};

/// Every curve that the library names.
extern const std::vector<NamedCurve> NamedCurves;

/// Names the instances of a test over NamedCurves.
inline std::string CurveName(const testing::TestParamInfo<NamedCurve>& info)
{
    return info.param.name;
}

/// One named curve on both sides. Points cross between them as uncompressed octet strings.
class ECOracle {
public:
    explicit ECOracle(const NamedCurve& curve);

    const ZARNBase::ECParameters& Domain() const { return m_domain; }
    const EC_GROUP* Group() const { return m_group.get(); }
    const BIGNUM* Order() const { return EC_GROUP_get0_order(m_group.get()); }
    size_t OrderBytes() const { return m_domain.Order().Bytes(); }

    /// k * point, or k * G without a point; "00" is the point at infinity.
    ByteVector Multiply(ByteView k, ByteView point = {}) const;
    /// k * G + l * point.
    ByteVector MultiplyAdd(ByteView k, ByteView l, ByteView point) const;
    ByteVector Add(ByteView a, ByteView b) const;
    ByteVector Reencode(ByteView point, point_conversion_form_t form) const;

    /// A key with the private value d (big-endian).
    OpenSSL::Ptr<EVP_PKEY> Key(ByteView d) const;

    /// The plain signature r || s that the nonce k gives: SEC 1, section 4.1.3, worked with OpenSSL's numbers.
    ByteVector Sign(ByteView d, ByteView k, ByteView message) const;

private:
    OpenSSL::Ptr<EC_POINT> Point(ByteView octets) const;
    ByteVector Octets(const EC_POINT* point) const;

    ZARNBase::ECParameters m_domain;
    OpenSSL::Ptr<EC_GROUP> m_group;
    OpenSSL::Ptr<BN_CTX> m_context;
};

/// A value in [1, n) that is the same in every run.
ByteVector ScalarBelowOrder(const ECOracle& curve, uint32_t seed);

ZARNBase::BigInteger ToBigInteger(ByteView bigEndian);

/// A DER element with a content below 64 KiB.
ByteVector Element(uint8_t tag, ByteView content);

/// The explicit SEC 1 parameters of any values, sound or not, with the cofactor 1.
ZARNBase::SecureBuffer ExplicitDomain(const ZARNBase::BigInteger& p, const ZARNBase::BigInteger& a,
                                      const ZARNBase::BigInteger& b, ByteView basePoint,
                                      const ZARNBase::BigInteger& order);
