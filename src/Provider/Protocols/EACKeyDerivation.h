#pragma once

#include "Common/Runtime/SecureBuffer.h"

#include <cstdint>
#include <string_view>

// The key derivation that PACE and chip authentication share (ICAO Doc 9303-11, 9.7.1; BSI TR-03110-3, A.2.3).

namespace KeyDerivationCounter {
inline constexpr uint32_t Encryption = 1; ///< KEnc
inline constexpr uint32_t MAC = 2;        ///< KMac
inline constexpr uint32_t Password = 3;   ///< Kπ, the key of the PACE nonce
} // namespace KeyDerivationCounter

/// The first `keyLength` bytes of hash(secret || counter), the counter as four bytes big-endian. A 16-byte key for
/// TDEA is a two-key triple-DES key, with its parity bits as they come.
/// \param hashName  "SHA-1" or "SHA-256", so that `keyLength` is at most the digest's length.
/// \throws ZARNBase::AlgorithmNotFound; std::invalid_argument if the digest is shorter than `keyLength`
ZARNBase::SecureBuffer DeriveEACKey(std::string_view hashName, size_t keyLength, ZARNBase::ByteSpan secret,
                                    uint32_t counter);

/// The length of every key derived for a block cipher: the shortest key that it takes, so 16 bytes for TDEA (two
/// keys) and AES-128, 24 for AES-192, 32 for AES-256.
/// \param cipherName  "TDEA", "AES-128", "AES-192" or "AES-256".
/// 	hrows ZARNBase::AlgorithmNotFound for another name
size_t EACKeyLength(std::string_view cipherName);
