#pragma once

#include "Common/BigInteger/BigInteger.h"

namespace ZARNBase {

/// Exact up to 65521, a Miller-Rabin test beyond. `level` is 0 (quick), 1 (usual) or 2 (thorough).
bool IsPrime(const BigInteger& n, RandomNumberGenerator& rng, uint32_t level = 1);

/// A prime p of exactly `bits` bits, the top two of them set, with p = equivalent (mod modulus) and
/// GCD(p - 1, coprime) = 1. Below 5 bits only the size holds.
/// \throws std::invalid_argument unless bits > 1, coprime > 0, the modulus is even and `equivalent` odd and below it
BigInteger RandomPrime(RandomNumberGenerator& rng, size_t bits, const BigInteger& coprime = 1, uint32_t equivalent = 1,
                       uint32_t modulus = 2);

} // namespace ZARNBase
