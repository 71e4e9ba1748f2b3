/*
 * Does point arithmetic, key agreement and ECDSA verification over one OpenSSL group, made by name
 * or from explicit parameters. Encoded points enter through Decode, which checks their form and
 * that they lie on the curve; Multiply and Add refuse the point at infinity, so their results have
 * coordinates to encode. The field length fixes the size of encoded points and the order length
 * that of signatures.
 */
#include "EllipticCurve.h"

#include <openssl/ecdsa.h>
#include <openssl/obj_mac.h>

#include <stdexcept>

namespace SampleChip {

namespace {

using Context = std::unique_ptr<BN_CTX, decltype(&BN_CTX_free)>;

// A BN_CTX is scratch space for OpenSSL's temporary numbers. Each operation makes its own, so the
// const methods share none.
Context NewContext()
{
    Context context(BN_CTX_new(), BN_CTX_free);
    if (!context) throw std::bad_alloc();
    return context;
}

void Check(int result)
{
    if (result != 1) throw std::runtime_error("OpenSSL failed");
}

// Reads the bytes as an unsigned number, most significant first; leading zeros make no difference.
BigNumber Number(ByteView bytes)
{
    BigNumber number(BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
    if (!number) throw std::bad_alloc();
    return number;
}

size_t ByteLength(const BIGNUM& number)
{
    return static_cast<size_t>(BN_num_bytes(&number));
}

} // namespace

EllipticCurve::EllipticCurve(EC_GROUP* group) : m_group(group)
{
    if (!m_group) throw std::runtime_error("no curve");
    // Rounds bits up to whole bytes: 256 bits give 32, 521 give 66.
    m_fieldLength = static_cast<size_t>(EC_GROUP_get_degree(group) + 7) / 8;
    m_orderLength = ByteLength(*EC_GROUP_get0_order(group));
}

EllipticCurve EllipticCurve::BrainpoolP256r1()
{
    return EllipticCurve(EC_GROUP_new_by_curve_name(NID_brainpoolP256r1));
}

// Builds the group in the order that OpenSSL needs: the curve equation first, then the base point,
// which can only be decoded on an existing curve, then order and cofactor. Parameters that do not
// fit together end in Refusal(WrongData).
EllipticCurve EllipticCurve::FromParameters(ByteView prime, ByteView a, ByteView b, ByteView generator, ByteView order,
                                            ByteView cofactor)
{
    const Context context = NewContext();
    EC_GROUP* group = EC_GROUP_new_curve_GFp(Number(prime).get(), Number(a).get(), Number(b).get(), context.get());
    if (!group) throw Refusal(StatusWord::WrongData);
    // The curve owns the group from here, so the exceptions below free it; `group` remains a plain
    // pointer to it.
    EllipticCurve curve(group);
    const Point base = curve.Decode(generator);
    const BigNumber n = Number(order);
    // EC_GROUP_check tests among other things that the discriminant is not zero and that the order
    // times the generator is infinity.
    if (EC_GROUP_set_generator(group, base.get(), n.get(), Number(cofactor).get()) != 1 ||
        EC_GROUP_check(group, context.get()) != 1)
        throw Refusal(StatusWord::WrongData);
    // The constructor measured the order before one was set, so the length is taken again; Verify
    // splits signatures by it.
    curve.m_orderLength = ByteLength(*n);
    return curve;
}

Point EllipticCurve::Decode(ByteView encoded) const
{
    // Only the uncompressed form 04 || x || y passes, 65 bytes for a 256-bit field. Compressed
    // points and the single byte 00 for infinity are refused.
    if (encoded.size() != 1 + 2 * m_fieldLength || encoded[0] != 0x04) throw Refusal(StatusWord::WrongData);
    Point point(EC_POINT_new(m_group.get()));
    if (!point) throw std::bad_alloc();
    const Context context = NewContext();
    if (EC_POINT_oct2point(m_group.get(), point.get(), encoded.data(), encoded.size(), context.get()) != 1 ||
        EC_POINT_is_on_curve(m_group.get(), point.get(), context.get()) != 1)
        throw Refusal(StatusWord::WrongData);
    return point;
}

Bytes EllipticCurve::Encode(const EC_POINT& point) const
{
    Bytes encoded(1 + 2 * m_fieldLength);
    const Context context = NewContext();
    // Infinity would encode as one byte and so fail this comparison.
    if (EC_POINT_point2oct(m_group.get(), &point, POINT_CONVERSION_UNCOMPRESSED, encoded.data(), encoded.size(),
                           context.get()) != encoded.size())
        throw std::runtime_error("no point encoding");
    return encoded;
}

Bytes EllipticCurve::XCoordinate(const EC_POINT& point) const
{
    const Bytes encoded = Encode(point);
    // Skips the 04 and keeps x at full field length, leading zeros included: bytes 1 to 32 of 65.
    return {encoded.begin() + 1, encoded.begin() + 1 + static_cast<std::ptrdiff_t>(m_fieldLength)};
}

const EC_POINT& EllipticCurve::Generator() const
{
    // The point belongs to the group, so the reference is good only as long as the group lives.
    return *EC_GROUP_get0_generator(m_group.get());
}

BigNumber EllipticCurve::RandomScalar() const
{
    BigNumber k(BN_secure_new());
    if (!k) throw std::bad_alloc();
    do {
        // The range is 0 to n - 1; drawing again on 0 leaves 1 to n - 1.
        Check(BN_priv_rand_range(k.get(), EC_GROUP_get0_order(m_group.get())));
    } while (BN_is_zero(k.get()));
    return k;
}

Point EllipticCurve::Multiply(const BIGNUM& k, const EC_POINT& point) const
{
    Point product(EC_POINT_new(m_group.get()));
    if (!product) throw std::bad_alloc();
    const Context context = NewContext();
    // The null is the scalar for the generator, so the product is k times `point` alone.
    Check(EC_POINT_mul(m_group.get(), product.get(), nullptr, &point, &k, context.get()));
    if (EC_POINT_is_at_infinity(m_group.get(), product.get())) throw Refusal(StatusWord::WrongData);
    return product;
}

Point EllipticCurve::Add(const EC_POINT& left, const EC_POINT& right) const
{
    Point sum(EC_POINT_new(m_group.get()));
    if (!sum) throw std::bad_alloc();
    const Context context = NewContext();
    Check(EC_POINT_add(m_group.get(), sum.get(), &left, &right, context.get()));
    // A point and its negative add up to infinity.
    if (EC_POINT_is_at_infinity(m_group.get(), sum.get())) throw Refusal(StatusWord::WrongData);
    return sum;
}

// Gives the x coordinate of k times the peer's point. It encodes into a Secret itself, because
// XCoordinate works through Bytes, which are not erased.
Secret EllipticCurve::SharedSecret(const BIGNUM& k, const EC_POINT& peer) const
{
    const Point shared = Multiply(k, peer);
    Secret encoded(1 + 2 * m_fieldLength);
    const Context context = NewContext();
    if (EC_POINT_point2oct(m_group.get(), shared.get(), POINT_CONVERSION_UNCOMPRESSED, encoded.data(), encoded.size(),
                           context.get()) != encoded.size())
        throw std::runtime_error("no point encoding");
    return Secret(encoded.begin() + 1, encoded.begin() + 1 + static_cast<std::ptrdiff_t>(m_fieldLength));
}

bool EllipticCurve::Equal(const EC_POINT& left, const EC_POINT& right) const
{
    const Context context = NewContext();
    // The comparison gives 0 for equal, 1 for different and -1 for an error, so an error counts as
    // not equal.
    return EC_POINT_cmp(m_group.get(), &left, &right, context.get()) == 0;
}

bool EllipticCurve::Verify(const EC_POINT& key, ByteView digest, ByteView signature) const
{
    // r and s each fill the order's length, so a 32-byte order needs exactly 64 bytes.
    if (signature.size() != 2 * m_orderLength) return false;
    const std::unique_ptr<ECDSA_SIG, decltype(&ECDSA_SIG_free)> parsed(ECDSA_SIG_new(), ECDSA_SIG_free);
    if (!parsed) throw std::bad_alloc();
    BigNumber r = Number(signature.first(m_orderLength));
    BigNumber s = Number(signature.subspan(m_orderLength));
    // Ownership passes only on success, so the releases must come after this check; on failure the
    // BigNumbers still free both.
    Check(ECDSA_SIG_set0(parsed.get(), r.get(), s.get()));
    static_cast<void>(r.release()); // The signature owns them now.
    static_cast<void>(s.release());
    // OpenSSL 3 verifies through EVP keys, which take named curves; EC_KEY takes the explicit curve of a CV key.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const std::unique_ptr<EC_KEY, decltype(&EC_KEY_free)> publicKey(EC_KEY_new(), EC_KEY_free);
    if (!publicKey) throw std::bad_alloc();
    // EC_KEY copies the group and the point, so both stay with their present owners.
    Check(EC_KEY_set_group(publicKey.get(), m_group.get()));
    Check(EC_KEY_set_public_key(publicKey.get(), &key));
    // 0 is a wrong signature and -1 an error; both give false.
    return ECDSA_do_verify(digest.data(), static_cast<int>(digest.size()), parsed.get(), publicKey.get()) == 1;
#pragma GCC diagnostic pop
}

Bytes EllipticCurve::ExplicitParameters() const
{
    const std::unique_ptr<EC_GROUP, GroupFree> copy(EC_GROUP_dup(m_group.get()));
    if (!copy) throw std::bad_alloc();
    // Set on a copy, so this curve keeps its own flag. The encoding then spells out field,
    // coefficients, generator and order instead of naming the curve by its identifier.
    EC_GROUP_set_asn1_flag(copy.get(), OPENSSL_EC_EXPLICIT_CURVE);
    // With null this only measures. The second call writes and moves `out` past the end, which is
    // why it is a separate pointer.
    const int length = i2d_ECPKParameters(copy.get(), nullptr);
    if (length <= 0) throw std::runtime_error("no curve encoding");
    Bytes encoded(static_cast<size_t>(length));
    uint8_t* out = encoded.data();
    if (i2d_ECPKParameters(copy.get(), &out) != length) throw std::runtime_error("no curve encoding");
    return encoded;
}

} // namespace SampleChip
