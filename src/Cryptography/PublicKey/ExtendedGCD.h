#pragma once

#include "Common/BigInteger/BigInteger.h"

namespace ZARNBase {

struct ExtendedGCDResult {
    BigInteger gcd;
    /// In [0, modulus), with factor * x = gcd (mod modulus).
    BigInteger factor;
};

/// For an odd modulus and 0 <= x < modulus. The steps depend on the size of the modulus alone, so x may be a secret.
ExtendedGCDResult ExtendedGCD(const BigInteger& x, const BigInteger& modulus);

} // namespace ZARNBase
