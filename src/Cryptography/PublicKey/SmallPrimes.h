#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ZARNBase {

inline constexpr size_t SmallPrimeCount = 6541;

/// The odd primes below 2^16, in ascending order.
extern const std::array<uint16_t, SmallPrimeCount> SmallPrimes;

} // namespace ZARNBase
