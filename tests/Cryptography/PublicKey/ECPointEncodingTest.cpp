/*
 * Checks the octet string forms of curve points: what is written, what is read back and what is
 * refused. OpenSSL, through ECOracle, supplies the points and their expected encodings, while
 * curves that it has no name for are set up directly from p, a and b. Scalars come from fixed
 * seeds, so each run sees the same points and a failure can be repeated. Decoding a string and
 * accepting it as a peer's point are tested apart, since IsValidECPoint also looks at the string
 * itself.
 */
#include "Cryptography/PublicKey/ECPointEncoding.h"

#include "ECOracle.h"
#include "Support/Throws.h"

using namespace ZARNBase;

namespace {

std::string Hex(const SecureBuffer& bytes)
{
    return ToHex({bytes.data(), bytes.size()});
}

} // namespace

TEST(ECPointEncoding, WritesAndReadsEveryFormAsOpenSSLDoes)
{
    const std::pair<ECPointFormat, point_conversion_form_t> forms[] = {
        {ECPointFormat::Uncompressed, POINT_CONVERSION_UNCOMPRESSED},
        {ECPointFormat::Compressed, POINT_CONVERSION_COMPRESSED},
        {ECPointFormat::Hybrid, POINT_CONVERSION_HYBRID},
    };
    for (const NamedCurve& named : NamedCurves) {
        SCOPED_TRACE(named.name);
        const ECOracle oracle(named);
        // Both parities of y, and an x with leading zero bytes where the seed gives one.
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            // The uncompressed string is the common start: the library decodes it once, and both
            // sides then write that point in each of the three forms.
            const ByteVector point = oracle.Multiply(ScalarBelowOrder(oracle, seed));
            const ECPoint ours = DecodeECPoint(point, oracle.Domain().Curve());
            for (const auto& [format, form] : forms) {
                const ByteVector expected = oracle.Reencode(point, form);
                EXPECT_EQ(Hex(EncodeECPoint(ours, format)), ToHex(expected));
                // Reading is tested on OpenSSL's string rather than on the library's own, so an
                // error shared by the library's writer and reader cannot hide.
                EXPECT_EQ(DecodeECPoint(expected, oracle.Domain().Curve()), ours);
            }
        }
    }
}

TEST(ECPointEncoding, WritesCoordinatesAsLongAsTheFieldPrime)
{
    // x = 0 on y^2 = x^3 + 7 over GF(p), p = 2^127 - 1 (a prime that is 3 mod 4), is (0, sqrt 7) when 7 is a square.
    const BigInteger p = BigInteger(BigInteger::NumberType::Power2, 127) - 1;
    const ECCurve curve(p, 0, 7);
    ECPoint point;
    try {
        // By quadratic reciprocity 7 is not a square here, as p is 1 mod 7 and both primes are 3
        // mod 4. The decompression of x = 0 therefore throws, and the handler supplies the point.
        point = ECPoint(curve, 0, DecompressECPoint(false, 0, curve));
    } catch (const IllegalPoint&) {
        // The right side is 1 + 7 = 8 = 2^3, and 2 is a square because p is 7 mod 8, so this
        // second decompression has a root.
        point = ECPoint(curve, 1, DecompressECPoint(false, 1, curve)); // Then 8 is one.
    }
    const SecureBuffer encoding = EncodeECPoint(point, ECPointFormat::Uncompressed);
    // The prime has 127 bits, hence 16 bytes, and 1 + 2 * 16 = 33. The x is tiny, so its first
    // byte is zero only if it was padded to that width.
    ASSERT_EQ(encoding.size(), 33U);
    EXPECT_EQ(encoding[1], 0);
    EXPECT_EQ(DecodeECPoint(encoding, curve), point);
    EXPECT_EQ(EncodeECPoint(point, ECPointFormat::Compressed).size(), 17U);
}

TEST(ECPointEncoding, TakesTheShortestStringsAsThePointAtInfinity)
{
    const ECOracle oracle(NamedCurves[8]);
    const ECCurve& curve = oracle.Domain().Curve();
    // A string of at most one byte is infinity whatever the byte is, even 04, which would
    // otherwise announce two coordinates.
    for (const ByteVector& encoding : {ByteVector{}, ByteVector{0x00}, ByteVector{0x04}, ByteVector{0xFF}}) {
        EXPECT_TRUE(DecodeECPoint(encoding, curve).IsZero());
    }
    // Infinity is written as "00" before the format matters, so undefined values pass too. The
    // last check shows that a finite point with format 3 is refused.
    for (const uint32_t format : {0U, 1U, 2U, 3U, 0xFFFFFFFFU}) {
        EXPECT_EQ(Hex(EncodeECPoint(ECPoint(curve), static_cast<ECPointFormat>(format))), "00");
    }
    EXPECT_THROW_TEXT(EncodeECPoint(oracle.Domain().BasePoint(), static_cast<ECPointFormat>(3)), std::invalid_argument,
                      "EC - illegal point encoding format specification");
}

TEST(ECPointEncoding, SplitsAnUncompressedBodyIntoHalves)
{
    const ECOracle oracle(NamedCurves[8]);
    const ECCurve& curve = oracle.Domain().Curve();
    ByteVector encoding = oracle.Multiply(ScalarBelowOrder(oracle, 1));
    const ECPoint expected = DecodeECPoint(encoding, curve);
    // On this 192-bit curve the body grows from 48 to 49 bytes. Half of that rounds down to 24, so
    // x and y keep their places and the last byte is left over.
    encoding.push_back(0xAB); // Not read.
    EXPECT_EQ(DecodeECPoint(encoding, curve), expected);
}

TEST(ECPointEncoding, RefusesStringsThatNameNoPoint)
{
    const ECOracle oracle(NamedCurves[8]);
    const ECCurve& curve = oracle.Domain().Curve();
    const ByteVector point = oracle.Multiply(ScalarBelowOrder(oracle, 1));

    // These are tags next to or far from the defined 02, 03, 04, 06 and 07. The 00 is refused here
    // because the string is longer than one byte.
    for (const int tag : {0x00, 0x01, 0x05, 0x08, 0xFF}) {
        ByteVector encoding = point;
        encoding[0] = static_cast<uint8_t>(tag);
        EXPECT_THROW_TEXT(DecodeECPoint(encoding, curve), std::invalid_argument,
                          "EC - unknown format type in decoding");
    }

    ByteVector hybrid = oracle.Reencode(point, POINT_CONVERSION_HYBRID);
    // The low bit of a hybrid tag repeats the parity of y. Flipping it turns 06 into 07 or back,
    // which contradicts the y that follows.
    hybrid[0] ^= 1;
    EXPECT_THROW_TEXT(DecodeECPoint(hybrid, curve), IllegalPoint, "EC - decoding error in hybrid format");

    // Half of all x have no point; the search ends within a few steps.
    ByteVector compressed = oracle.Reencode(point, POINT_CONVERSION_COMPRESSED);
    bool refused = false;
    for (int step = 0; step < 64 && !refused; ++step) {
        // Only the last byte of x moves and it wraps without a carry, so 64 steps try 64 different
        // values.
        ++compressed.back();
        try {
            DecodeECPoint(compressed, curve);
        } catch (const IllegalPoint& error) {
            EXPECT_STREQ(error.what(), "EC - error during decompression");
            refused = true;
        }
    }
    EXPECT_TRUE(refused);
}

TEST(ECPointEncoding, TellsAValidPeerPointFromOneOfWrongRangeOrLength)
{
    const ECOracle oracle(NamedCurves[18]); // brainpoolP256r1: p is far below 2^256, so x + p fits.
    const ECCurve& curve = oracle.Domain().Curve();
    const ByteVector point = oracle.Multiply(ScalarBelowOrder(oracle, 2));
    // The check gets the decoded point together with its string, because decoding may hide an
    // oversized coordinate or an unusual length.
    const auto valid = [&](const ByteVector& encoding) {
        return IsValidECPoint(DecodeECPoint(encoding, curve), encoding);
    };
    EXPECT_TRUE(valid(point));
    EXPECT_TRUE(valid(oracle.Reencode(point, POINT_CONVERSION_COMPRESSED)));
    EXPECT_TRUE(valid(oracle.Reencode(point, POINT_CONVERSION_HYBRID)));

    const size_t length = curve.P().Bytes();
    const BigInteger x = ToBigInteger(ByteView(point).subspan(1, length));
    const BigInteger y = ToBigInteger(ByteView(point).subspan(1 + length));
    const auto uncompressed = [&](const BigInteger& a, const BigInteger& b, size_t size) {
        ByteVector encoding{0x04};
        for (const BigInteger& value : {a, b}) {
            const SecureBuffer bytes = BigInteger::EncodeFixed(value, size);
            encoding.insert(encoding.end(), bytes.begin(), bytes.end());
        }
        return encoding;
    };
    // The helper must first reproduce a valid string, or the refusals below would prove nothing.
    EXPECT_TRUE(valid(uncompressed(x, y, length)));
    // Each coordinate plus p still fits where it is below 2^(8 L) - p.
    if ((x + curve.P()).Bytes() <= length) {
        // x + p stands for the same field element as x, so the curve equation still holds and the
        // range is what must be refused.
        EXPECT_FALSE(valid(uncompressed(x + curve.P(), y, length)));
    }
    if ((y + curve.P()).Bytes() <= length) {
        EXPECT_FALSE(valid(uncompressed(x, y + curve.P(), length)));
    }
    // At least one of the two conditional checks has to have run, otherwise the seed no longer
    // tests the range and another is needed.
    EXPECT_TRUE((x + curve.P()).Bytes() <= length || (y + curve.P()).Bytes() <= length);
    // Both numbers are unchanged and merely get one more leading zero byte each, so the length
    // alone is wrong.
    EXPECT_FALSE(valid(uncompressed(x, y, length + 1)));
    EXPECT_FALSE(valid(uncompressed(x, y + 1, length)));
    // Infinity decodes without an error but is no valid peer point.
    EXPECT_FALSE(valid({0x00}));
    ByteVector truncated = oracle.Reencode(point, POINT_CONVERSION_COMPRESSED);
    // Dropping the first byte of x leaves 31 bytes, a shorter number that may or may not be the x
    // of some point. Either outcome counts as a refusal.
    truncated.erase(truncated.begin() + 1);
    try {
        EXPECT_FALSE(valid(truncated));
    } catch (const IllegalPoint&) {
        // Or it names no point at all.
    }
}

// The point of the test is that each call returns. Whether a given x decodes does not matter, but
// a refusal must be the usual one.
TEST(ECPointEncoding, EndsADecompressionModuloACompositeField)
{
    // 2^128 - 1 = 3 * 5 * 17 * 257 * 641 * 65537 * 274177 * 6700417 * 67280421310721, as a false domain may have it.
    const ECCurve curve(BigInteger(BigInteger::NumberType::Power2, 128) - 1, 3, 5);
    for (uint8_t x = 1; x <= 32; ++x) {
        // One tag byte and 16 bytes for the 128-bit field. The tag 02 asks for the even root.
        ByteVector compressed(17, 0x00);
        compressed[0] = 0x02;
        compressed.back() = x;
        try {
            static_cast<void>(DecodeECPoint(compressed, curve));
        } catch (const IllegalPoint& error) {
            EXPECT_STREQ(error.what(), "EC - error during decompression");
        }
    }
}
