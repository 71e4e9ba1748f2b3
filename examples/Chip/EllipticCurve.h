#pragma once

// Elliptic curves over GF(p) from OpenSSL's EC interface: points as the terminal sends them, the scalar products of
// the PACE mapping and of ECDH, and ECDSA verification. Points that the terminal sends and that are not on the curve
// are Refusal(WrongData).

#include "Cryptography.h"

#include <openssl/ec.h>

namespace SampleChip {

struct BigNumberFree {
    void operator()(BIGNUM* number) const { BN_clear_free(number); }
};
struct PointFree {
    void operator()(EC_POINT* point) const { EC_POINT_clear_free(point); }
};
struct GroupFree {
    void operator()(EC_GROUP* group) const { EC_GROUP_free(group); }
};

/// Private scalars are wiped when freed.
using BigNumber = std::unique_ptr<BIGNUM, BigNumberFree>;
using Point = std::unique_ptr<EC_POINT, PointFree>;

class EllipticCurve {
public:
    static EllipticCurve BrainpoolP256r1();
    /// From the domain parameters of a CV public key (BSI TR-03110-3, appendix D); Refusal(WrongData) if they make no
    /// curve.
    static EllipticCurve FromParameters(ByteView prime, ByteView a, ByteView b, ByteView generator, ByteView order,
                                        ByteView cofactor);

    /// The uncompressed point 04 || X || Y; another form, the point at infinity or a point off the curve is
    /// Refusal(WrongData).
    Point Decode(ByteView encoded) const;
    Bytes Encode(const EC_POINT& point) const;
    /// Comp() of BSI TR-03110-3, A.2.2.3: the x-coordinate, as long as the field.
    Bytes XCoordinate(const EC_POINT& point) const;

    const EC_POINT& Generator() const;
    /// Uniform in [1, n - 1].
    BigNumber RandomScalar() const;
    /// k * point; Refusal(WrongData) for the point at infinity, which only a hostile peer's point gives.
    Point Multiply(const BIGNUM& k, const EC_POINT& point) const;
    /// Refusal(WrongData) for the point at infinity.
    Point Add(const EC_POINT& left, const EC_POINT& right) const;
    /// The x-coordinate of k * peer, the shared secret of ECDH (BSI TR-03111).
    Secret SharedSecret(const BIGNUM& k, const EC_POINT& peer) const;
    bool Equal(const EC_POINT& left, const EC_POINT& right) const;

    /// ECDSA over a digest, with the signature as r || s of the order's length each (BSI TR-03111, plain format).
    bool Verify(const EC_POINT& key, ByteView digest, ByteView signature) const;

    /// The explicit ECParameters of ANSI X9.62, in DER.
    Bytes ExplicitParameters() const;

private:
    explicit EllipticCurve(EC_GROUP* group);
    std::unique_ptr<EC_GROUP, GroupFree> m_group;
    size_t m_fieldLength = 0;
    size_t m_orderLength = 0;
};

} // namespace SampleChip
