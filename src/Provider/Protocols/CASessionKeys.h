#pragma once

#include "Provider/Protocols/CAParameters.h"
#include "Provider/Protocols/SessionKeys.h"

/// The session keys that chip authentication gives for secure messaging. Both take the hash and the key length
/// of the protocol's row: the AES-192 and AES-256 protocols need 24 and 32 bytes in version 1 as in version 2.
using CASessionKeys = SessionKeys;

/// How many bytes of the chip's nonce version 2 derives the keys from.
inline constexpr size_t CANonceLength = 8;

/// Version 1: from the shared secret alone. \throws InvalidState "CA - wrong OID"
CASessionKeys DeriveCASessionKeysV1(CAParameters& parameters, ZARNBase::ByteSpan secret);

/// Version 2: from the secret and the first CANonceLength bytes of the chip's nonce.
/// \throws std::invalid_argument for a nonce shorter than 8 bytes; InvalidState "CA - wrong OID"
CASessionKeys DeriveCASessionKeysV2(CAParameters& parameters, ZARNBase::ByteSpan secret, ZARNBase::ByteSpan nonce);
