/*
 * Gives the tests OpenSSL's answers for curve arithmetic, keys and signatures, to hold against the
 * library's own results. Octet strings come in, Point parses them into an EC_POINT, OpenSSL works
 * on it, and Octets writes the result back as an uncompressed string. Sign and Key build on
 * Multiply. The arithmetic methods are const but share the one BN_CTX of the object as scratch
 * space, so an ECOracle belongs to one thread at a time. The free functions below need no OpenSSL:
 * they derive repeatable scalars and assemble DER by hand, including domains that a reader must
 * refuse.
 */
#include "ECOracle.h"

#include "Common/ASN1/OID.h"
#include "Support/RandomData.h"

#include <openssl/core_names.h>
#include <openssl/objects.h>

using ZARNBase::BigInteger;

// Tests pick entries by position, for instance 8 for secp192r1 and 18 for brainpoolP256r1, so a
// new curve belongs at the end of the list.
const std::vector<NamedCurve> NamedCurves = {
    {"secp112r1", "1.3.132.0.6"},
    {"secp112r2", "1.3.132.0.7"},
    {"secp128r1", "1.3.132.0.28"},
    {"secp128r2", "1.3.132.0.29"},
    {"secp160k1", "1.3.132.0.9"},
    {"secp160r1", "1.3.132.0.8"},
    {"secp160r2", "1.3.132.0.30"},
    {"secp192k1", "1.3.132.0.31"},
    {"secp192r1", "1.2.840.10045.3.1.1"},
    {"secp224k1", "1.3.132.0.32"},
    {"secp224r1", "1.3.132.0.33"},
    {"secp256k1", "1.3.132.0.10"},
    {"secp256r1", "1.2.840.10045.3.1.7"},
    {"secp384r1", "1.3.132.0.34"},
    {"secp521r1", "1.3.132.0.35"},
    {"brainpoolP160r1", "1.3.36.3.3.2.8.1.1.1"},
    {"brainpoolP192r1", "1.3.36.3.3.2.8.1.1.3"},
    {"brainpoolP224r1", "1.3.36.3.3.2.8.1.1.5"},
    {"brainpoolP256r1", "1.3.36.3.3.2.8.1.1.7"},
    {"brainpoolP320r1", "1.3.36.3.3.2.8.1.1.9"},
    {"brainpoolP384r1", "1.3.36.3.3.2.8.1.1.11"},
    {"brainpoolP512r1", "1.3.36.3.3.2.8.1.1.13"},
    {"prime192v2", "1.2.840.10045.3.1.2"},
    {"prime192v3", "1.2.840.10045.3.1.3"},
    {"prime239v1", "1.2.840.10045.3.1.4"},
    {"prime239v2", "1.2.840.10045.3.1.5"},
    {"prime239v3", "1.2.840.10045.3.1.6"},
};

// Both sides are looked up by OID because the names differ: OpenSSL knows secp192r1 as prime192v1
// and secp256r1 as prime256v1.
ECOracle::ECOracle(const NamedCurve& curve)
    : m_domain(ZARNBase::OID(curve.oid)), m_group(OpenSSL::Own(EC_GROUP_new_by_curve_name(OBJ_txt2nid(curve.oid)))),
      m_context(OpenSSL::Own(BN_CTX_new()))
{
}

// EC_POINT_oct2point also tests the curve equation, so a string whose coordinates are off the
// curve fails in Check instead of giving wrong arithmetic later.
OpenSSL::Ptr<EC_POINT> ECOracle::Point(ByteView octets) const
{
    OpenSSL::Ptr<EC_POINT> point = OpenSSL::Own(EC_POINT_new(Group()));
    OpenSSL::Check(EC_POINT_oct2point(Group(), point.get(), octets.data(), octets.size(), m_context.get()));
    return point;
}

ByteVector ECOracle::Octets(const EC_POINT* point) const
{
    // With a null buffer the call only returns the length needed, and the second call fills it.
    // That is 65 bytes for a point on a 256-bit curve, but a single 00 for the point at infinity.
    ByteVector octets(EC_POINT_point2oct(Group(), point, POINT_CONVERSION_UNCOMPRESSED, nullptr, 0, m_context.get()));
    EC_POINT_point2oct(Group(), point, POINT_CONVERSION_UNCOMPRESSED, octets.data(), octets.size(), m_context.get());
    return octets;
}

// An empty view selects the generator. The string "00" is not empty, so it is parsed as the point
// at infinity and multiplied as such.
ByteVector ECOracle::Multiply(ByteView k, ByteView point) const
{
    const OpenSSL::Ptr<BIGNUM> scalar = OpenSSL::Number(k);
    const OpenSSL::Ptr<EC_POINT> product = OpenSSL::Own(EC_POINT_new(Group()));
    if (point.empty()) {
        // EC_POINT_mul computes n * G + m * Q, and null arguments drop a term: here the second
        // one, in the other branch the first.
        OpenSSL::Check(EC_POINT_mul(Group(), product.get(), scalar.get(), nullptr, nullptr, m_context.get()));
    } else {
        OpenSSL::Check(
            EC_POINT_mul(Group(), product.get(), nullptr, Point(point).get(), scalar.get(), m_context.get()));
    }
    return Octets(product.get());
}

ByteVector ECOracle::MultiplyAdd(ByteView k, ByteView l, ByteView point) const
{
    const OpenSSL::Ptr<EC_POINT> sum = OpenSSL::Own(EC_POINT_new(Group()));
    // Both products come from one call. The temporary numbers and the parsed point live until the
    // end of the full expression, so the raw pointers stay valid during it.
    OpenSSL::Check(EC_POINT_mul(Group(), sum.get(), OpenSSL::Number(k).get(), Point(point).get(),
                                OpenSSL::Number(l).get(), m_context.get()));
    return Octets(sum.get());
}

ByteVector ECOracle::Add(ByteView a, ByteView b) const
{
    const OpenSSL::Ptr<EC_POINT> sum = OpenSSL::Own(EC_POINT_new(Group()));
    // EC_POINT_add handles the special cases itself: equal inputs are doubled, and opposite inputs
    // give infinity, which Octets writes as "00".
    OpenSSL::Check(EC_POINT_add(Group(), sum.get(), Point(a).get(), Point(b).get(), m_context.get()));
    return Octets(sum.get());
}

ByteVector ECOracle::Reencode(ByteView point, point_conversion_form_t form) const
{
    const OpenSSL::Ptr<EC_POINT> decoded = Point(point);
    ByteVector octets(EC_POINT_point2oct(Group(), decoded.get(), form, nullptr, 0, m_context.get()));
    EC_POINT_point2oct(Group(), decoded.get(), form, octets.data(), octets.size(), m_context.get());
    return octets;
}

// Builds the pair from d alone, deriving the public point through Multiply so that both halves of
// the key match.
OpenSSL::Ptr<EVP_PKEY> ECOracle::Key(ByteView d) const
{
    const ByteVector publicValue = Multiply(d);
    const OpenSSL::Ptr<BIGNUM> value = OpenSSL::Number(d);
    // The group name is read back from the group, since it must be one that OpenSSL itself uses.
    const char* name = OBJ_nid2sn(EC_GROUP_get_curve_name(Group()));
    const OpenSSL::Ptr<OSSL_PARAM_BLD> builder = OpenSSL::Own(OSSL_PARAM_BLD_new());
    // The builder keeps pointers to the pushed data until OSSL_PARAM_BLD_to_param copies it, so
    // value and publicValue have to outlive that call. The length 0 lets OpenSSL measure the name.
    OpenSSL::Check(OSSL_PARAM_BLD_push_utf8_string(builder.get(), OSSL_PKEY_PARAM_GROUP_NAME, name, 0));
    OpenSSL::Check(OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_PRIV_KEY, value.get()));
    OpenSSL::Check(OSSL_PARAM_BLD_push_octet_string(builder.get(), OSSL_PKEY_PARAM_PUB_KEY, publicValue.data(),
                                                    publicValue.size()));
    const OpenSSL::Ptr<OSSL_PARAM> parameters = OpenSSL::Own(OSSL_PARAM_BLD_to_param(builder.get()));
    const OpenSSL::Ptr<EVP_PKEY_CTX> context = OpenSSL::Own(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
    OpenSSL::Check(EVP_PKEY_fromdata_init(context.get()));
    EVP_PKEY* key = nullptr;
    OpenSSL::Check(EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_KEYPAIR, parameters.get()));
    return OpenSSL::Ptr<EVP_PKEY>(key);
}

// Computes r = x(k * G) mod n and s = (e + d * r) / k mod n. The message is taken as the number e
// as it stands, neither hashed nor truncated here, and k must be invertible modulo n.
ByteVector ECOracle::Sign(ByteView d, ByteView k, ByteView message) const
{
    const ByteVector point = Multiply(k);
    // The string is 04 || x || y, so on a 256-bit curve 65 bytes give a half of 32, and x is bytes
    // 1 to 32.
    const size_t half = (point.size() - 1) / 2;
    const OpenSSL::Ptr<BIGNUM> r = OpenSSL::Own(BN_new());
    const OpenSSL::Ptr<BIGNUM> s = OpenSSL::Own(BN_new());
    const OpenSSL::Ptr<BIGNUM> inverse = OpenSSL::Own(BN_new());
    // The coordinate is a number below p, not below n. On a curve with cofactor 4, n is about a
    // quarter of p, so the reduction often changes the value.
    OpenSSL::Check(
        BN_nnmod(r.get(), OpenSSL::Number(ByteView(point).subspan(1, half)).get(), Order(), m_context.get()));
    OpenSSL::Check(BN_mod_mul(s.get(), OpenSSL::Number(d).get(), r.get(), Order(), m_context.get()));
    OpenSSL::Check(BN_mod_add(s.get(), s.get(), OpenSSL::Number(message).get(), Order(), m_context.get()));
    // BN_mod_inverse returns a pointer, null when there is no inverse, while the other BN calls
    // here return an int.
    OpenSSL::Check(BN_mod_inverse(inverse.get(), OpenSSL::Number(k).get(), Order(), m_context.get()) != nullptr);
    OpenSSL::Check(BN_mod_mul(s.get(), s.get(), inverse.get(), Order(), m_context.get()));
    // Both halves take the width of the order, not of the field, so a reader can split the
    // signature in the middle. On secp160r1 the order has 161 bits, hence 21 bytes each, although
    // a coordinate has 20.
    ByteVector signature = OpenSSL::BytesOf(r.get(), OrderBytes());
    const ByteVector sBytes = OpenSSL::BytesOf(s.get(), OrderBytes());
    signature.insert(signature.end(), sBytes.begin(), sBytes.end());
    return signature;
}

ByteVector ScalarBelowOrder(const ECOracle& curve, uint32_t seed)
{
    const BigInteger& n = curve.Domain().Order();
    // Eight bytes more than n has make the bias of the reduction negligible. The remainder lies in
    // 0 to n - 2, and adding 1 moves it to 1 to n - 1: with n = 7, 0 to 5 become 1 to 6.
    const BigInteger k = BigInteger(RandomData(seed).Bytes(n.Bytes() + 8)) % (n - 1) + 1;
    const ZARNBase::SecureBuffer bytes = BigInteger::EncodeFixed(k, n.Bytes());
    return {bytes.begin(), bytes.end()};
}

BigInteger ToBigInteger(ByteView bigEndian)
{
    return BigInteger(ZARNBase::ByteSpan(bigEndian.data(), bigEndian.size()));
}

ByteVector Element(uint8_t tag, ByteView content)
{
    ByteVector element{tag};
    // The branches write what precedes the last length byte, which is then common to the three
    // forms. A content of 300 bytes (0x12C) gets 82 01 and then 2C, one of 200 gets 81 and then
    // C8, and one of 5 gets just 05.
    if (content.size() >= 0x100) {
        element.insert(element.end(), {0x82, static_cast<uint8_t>(content.size() >> 8)});
    } else if (content.size() >= 0x80) {
        element.push_back(0x81);
    }
    element.push_back(static_cast<uint8_t>(content.size()));
    element.insert(element.end(), content.begin(), content.end());
    return element;
}

namespace {

ByteVector Integer(const BigInteger& value)
{
    ByteVector content{0x00};
    const ZARNBase::SecureBuffer bytes = BigInteger::Encode(value);
    content.insert(content.end(), bytes.begin(), bytes.end());
    // A leading zero stays only where the next byte would otherwise read as a sign: 0x80 is
    // written as 00 80, but 1 as 01. The size test keeps the lone zero byte if the value encodes
    // to nothing.
    if (content.size() > 1 && content[1] < 0x80) content.erase(content.begin());
    return Element(0x02, content);
}

ByteVector Joined(std::initializer_list<ByteVector> parts)
{
    ByteVector joined;
    for (const ByteVector& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

} // namespace

ZARNBase::SecureBuffer ExplicitDomain(const BigInteger& p, const BigInteger& a, const BigInteger& b, ByteView basePoint,
                                      const BigInteger& order)
{
    // At least one byte, so that the coefficients have a width even for p = 0.
    const size_t length = std::max<size_t>(p.Bytes(), 1);
    const auto coefficient = [&](const BigInteger& value) {
        // A coefficient longer than p widens its own string instead of being cut, since the values
        // need not fit the field.
        const ZARNBase::SecureBuffer bytes = BigInteger::EncodeFixed(value, std::max(length, value.Bytes()));
        return Element(0x04, ByteVector(bytes.begin(), bytes.end()));
    };
    const ByteVector field = Element(0x30, Joined({FromHex("06072A8648CE3D0101"), Integer(p)}));
    const ByteVector curve = Element(0x30, Joined({coefficient(a), coefficient(b)}));
    const ByteVector encoding =
        Element(0x30, Joined({Integer(1), field, curve, Element(0x04, basePoint), Integer(order), Integer(1)}));
    return ZARNBase::SecureBuffer(encoding);
}
