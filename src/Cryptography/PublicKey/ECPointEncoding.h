#pragma once

#include "Cryptography/PublicKey/ECPoint.h"

namespace ZARNBase {

/// The octet strings of SEC 1, section 2.3.3, and ANSI X9.62.
enum class ECPointFormat : uint32_t { Uncompressed = 0, Compressed = 1, Hybrid = 2 };

/// Coordinates are as long as p. The point at infinity is one zero byte.
SecureBuffer EncodeECPoint(const ECPoint& point, ECPointFormat format = ECPointFormat::Uncompressed);

/// Takes coordinates of any length, and fewer than two bytes as the point at infinity. The result may be off the
/// curve: test a peer's point with IsValidECPoint.
/// \throws std::invalid_argument for an unknown first byte
/// \throws IllegalPoint if a compressed or hybrid form names no point
ECPoint DecodeECPoint(ByteSpan encoding, const ECCurve& curve);

/// Whether `point`, decoded from `encoding`, is a finite point of its curve whose coordinates were given below p
/// and in the length that the form prescribes.
bool IsValidECPoint(const ECPoint& point, ByteSpan encoding);

/// The y of the given parity that belongs to x. \throws IllegalPoint if there is none
BigInteger DecompressECPoint(bool oddY, const BigInteger& x, const ECCurve& curve);

} // namespace ZARNBase
