#pragma once

#include "Common/Runtime/SecureBuffer.h"

#include <string_view>

/// The session-key derivation that PACE and chip authentication share (BSI TR-03110, A.2.3):
/// the first `keyLength` bytes of KDF1(hash) over secret || nonce || counter, the counter 32-bit big-endian.
/// `keyLength` is at most the hash's length. \throws AlgorithmNotFound for an unknown hash.
ZARNBase::SecureBuffer DeriveSessionKey(std::string_view hash, size_t keyLength, ZARNBase::ByteSpan secret,
                                        ZARNBase::ByteSpan nonce, uint32_t counter);
