#pragma once

#include <array>
#include <cstdint>

namespace ZARNBase::DESTables {

/// For S-box j (0 to 7) and its 6-bit input: the S-box's output put through the permutation P of FIPS 46-3,
/// rotated right by 3 bits, which is how the rounds hold both halves.
using SPTables = std::array<std::array<uint32_t, 64>, 8>;
extern const SPTables SP;

/// Bit positions from 1, the most significant first, as FIPS 46-3 numbers them.
extern const std::array<uint8_t, 56> PermutedChoice1;
extern const std::array<uint8_t, 48> PermutedChoice2;
extern const std::array<uint8_t, 16> KeyRotations;

} // namespace ZARNBase::DESTables
