#pragma once

#include "Common/Runtime/SecureBuffer.h"

namespace ZARNBase {
class OID;
}

/// The tag of the public key inside the data object (BSI TR-03110-3, D.3).
enum class PublicKeyTag : uint32_t { DH = 0x04, ECDH = 0x06 };

/// The input of the PACE and chip-authentication tokens (ICAO Doc 9303-11, 4.4.3.4; BSI TR-03110-3, D.3.1):
/// 7F49 { 06 protocol OID, 84 y or 86 point }, the key bytes as they stand. Empty for no key bytes.
ZARNBase::SecureBuffer PublicKeyDataObject(const ZARNBase::OID& protocol, PublicKeyTag tag, ZARNBase::ByteSpan key);
