#pragma once

#include <array>
#include <cstdint>

namespace ZARNBase::AESTables {

using ByteTable = std::array<uint8_t, 256>;
/// Four tables, each the one before rotated right by a byte.
using RoundTables = std::array<std::array<uint32_t, 256>, 4>;

/// FIPS 197, figures 7 and 14.
extern const ByteTable SBox;
extern const ByteTable InverseSBox;

/// For an input byte x in row r of a column: SubBytes and MixColumns of x, as the column word (first row in the
/// most significant byte) that it adds to the output column, rotated right by r bytes.
extern const RoundTables Encryption;
/// The same with InvSubBytes and InvMixColumns, for the equivalent inverse cipher (FIPS 197, section 5.3.5).
extern const RoundTables Decryption;

} // namespace ZARNBase::AESTables
