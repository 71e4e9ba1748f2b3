#pragma once

#include "Common/Runtime/SecureBuffer.h"

#include <cstdint>

/// The length of a BAC key seed and of each key derived from it.
inline constexpr size_t BACKeyLength = 16;

/// The key-derivation counters of ICAO Doc 9303-11, section 9.7.1.
inline constexpr uint32_t BACEncryptionCounter = 1;
inline constexpr uint32_t BACMACCounter = 2;

/// The first 16 bytes of SHA-1 over the seed and the 4-byte counter, with odd DES parity.
ZARNBase::SecureBuffer DeriveBACKey(ZARNBase::ByteSpan seed, uint32_t counter);
