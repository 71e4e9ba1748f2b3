#pragma once

#include "Common/BigInteger/BigInteger.h"

// An argument outside the range that is named here raises std::invalid_argument.

namespace ZARNBase {

/// Of the magnitudes; 0 if either is zero.
BigInteger GCD(const BigInteger& a, const BigInteger& b);
BigInteger LCM(const BigInteger& a, const BigInteger& b);

/// 0 unless x is above zero.
size_t LowZeroBits(const BigInteger& x);

/// The inverse of n >= 0 in [0, modulus), or 0 if it has none. For an odd modulus above n, the number of steps depends
/// on the size of the modulus alone. \throws BigInteger::DivideByZero for a modulus of zero
BigInteger InverseMod(const BigInteger& n, const BigInteger& modulus);

/// For base > 0, exponent >= 0 and modulus > 0.
BigInteger PowerMod(const BigInteger& base, const BigInteger& exponent, const BigInteger& modulus);

/// a * b + c, for c > 0.
BigInteger MulAdd(const BigInteger& a, const BigInteger& b, const BigInteger& c);

/// -1, 0 or 1, for a >= 0 and an odd n > 1.
int Jacobi(const BigInteger& a, const BigInteger& n);

/// A square root of a >= 0 modulo the prime p, or -1 if there is none. It also ends for a p that is not prime, and
/// then too a result other than -1 is a root.
BigInteger SqrtModPrime(const BigInteger& a, const BigInteger& p);

/// The work of a discrete logarithm modulo a prime of this size, in bits; at least 64.
size_t DHExponentSize(size_t bits);

} // namespace ZARNBase
