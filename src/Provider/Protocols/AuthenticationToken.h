#pragma once

#include "Common/Runtime/SecureBuffer.h"

#include <string_view>

/// The 8-byte token of PACE and chip authentication (BSI TR-03110-3, A.2.4): the first 8 bytes of the MAC under
/// `key` over `data`, a public-key data object.
/// "X919-MAC(DES)" pads with ISO/IEC 9797-1 method 2 first; CMAC needs no padding.
/// \throws AlgorithmNotFound for an unknown MAC, InvalidKeyLength for a key that it does not take.
ZARNBase::SecureBuffer AuthenticationToken(std::string_view mac, ZARNBase::ByteSpan key, ZARNBase::ByteSpan data);

/// Whether `token` is exactly the 8 bytes of AuthenticationToken, compared in constant time.
bool TokenMatches(std::string_view mac, ZARNBase::ByteSpan key, ZARNBase::ByteSpan data, ZARNBase::ByteSpan token);
