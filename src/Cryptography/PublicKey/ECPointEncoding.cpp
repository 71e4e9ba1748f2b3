#include "Cryptography/PublicKey/ECPointEncoding.h"

#include "Cryptography/PublicKey/NumberTheory.h"

namespace ZARNBase {
namespace {

// The first byte. The compressed and the hybrid form add the lowest bit of y to theirs.
constexpr uint8_t InfinityTag = 0x00;
constexpr uint8_t CompressedTag = 0x02;
constexpr uint8_t UncompressedTag = 0x04;
constexpr uint8_t HybridTag = 0x06;

ECPointFormat FormatOf(uint8_t tag)
{
    switch (tag) {
    case UncompressedTag: return ECPointFormat::Uncompressed;
    case CompressedTag:
    case CompressedTag + 1: return ECPointFormat::Compressed;
    case HybridTag:
    case HybridTag + 1: return ECPointFormat::Hybrid;
    default: throw std::invalid_argument("EC - unknown format type in decoding");
    }
}

uint8_t TagOf(ECPointFormat format, bool oddY)
{
    switch (format) {
    case ECPointFormat::Uncompressed: return UncompressedTag;
    case ECPointFormat::Compressed: return oddY ? CompressedTag + 1 : CompressedTag;
    case ECPointFormat::Hybrid: return oddY ? HybridTag + 1 : HybridTag;
    }
    throw std::invalid_argument("EC - illegal point encoding format specification");
}

} // namespace

SecureBuffer EncodeECPoint(const ECPoint& point, ECPointFormat format)
{
    if (point.IsZero()) return {InfinityTag};
    const ECPoint affine = point.Normalized();
    const BigInteger y = affine.AffineY();
    const size_t length = point.Curve().P().Bytes();

    SecureBuffer encoding{TagOf(format, y.IsOdd())};
    encoding.Append(BigInteger::EncodeFixed(affine.AffineX(), length));
    if (format != ECPointFormat::Compressed) encoding.Append(BigInteger::EncodeFixed(y, length));
    return encoding;
}

ECPoint DecodeECPoint(ByteSpan encoding, const ECCurve& curve)
{
    if (encoding.size() < 2) return ECPoint(curve);
    const ECPointFormat format = FormatOf(encoding[0]);
    const bool oddY = (encoding[0] & 1) != 0;
    const ByteSpan body = encoding.subspan(1);

    if (format == ECPointFormat::Compressed) {
        const BigInteger x(body);
        return {curve, x, DecompressECPoint(oddY, x, curve)};
    }

    const size_t length = body.size() / 2;
    const BigInteger x(body.first(length));
    const BigInteger y(body.subspan(length, length));
    if (format == ECPointFormat::Hybrid && DecompressECPoint(oddY, x, curve) != y) {
        throw IllegalPoint("EC - decoding error in hybrid format");
    }
    return {curve, x, y};
}

bool IsValidECPoint(const ECPoint& point, ByteSpan encoding)
{
    // In each form a point has one encoding with coordinates of the right range and length: the one that we write.
    return !point.IsZero() && point.BelongToCurve() && !encoding.empty() &&
           BuffersEqual(EncodeECPoint(point, FormatOf(encoding[0])), encoding);
}

BigInteger DecompressECPoint(bool oddY, const BigInteger& x, const ECCurve& curve)
{
    const BigInteger& p = curve.P();
    const BigInteger residue = x % p;
    const BigInteger y = SqrtModPrime(((Square(residue) + curve.A()) * residue + curve.B()) % p, p);
    if (y.IsNegative()) throw IllegalPoint("EC - error during decompression");
    return y.IsOdd() == oddY ? y : p - y;
}

} // namespace ZARNBase
