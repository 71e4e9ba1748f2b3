#pragma once

#include "Common/ASN1/OID.h"
#include "Common/Runtime/SecureBuffer.h"

#include <string_view>

/// The public-key data object 7F49 { 06 protocol, 84 y } of a DH key or 7F49 { 06 protocol, 86 point } of an
/// EC key (BSI TR-03110, D.3), over which the authentication token is computed.
ZARNBase::SecureBuffer PublicKeyDataObject(const ZARNBase::OID& protocol, bool ellipticCurve,
                                           ZARNBase::ByteSpan publicKey);

/// The 8-byte token (BSI TR-03110, A.2.4): the first 8 bytes of the MAC under `key` over `data`.
/// "X919-MAC(DES)" pads with ISO/IEC 9797-1 method 2 first; CMAC needs no padding.
/// \throws AlgorithmNotFound for an unknown MAC, InvalidKeyLength for a key that it does not take.
ZARNBase::SecureBuffer AuthenticationToken(std::string_view mac, ZARNBase::ByteSpan key, ZARNBase::ByteSpan data);

/// Whether `token` is exactly the 8 bytes of AuthenticationToken, compared in constant time.
bool TokenMatches(std::string_view mac, ZARNBase::ByteSpan key, ZARNBase::ByteSpan data, ZARNBase::ByteSpan token);
