#pragma once

#include "Common/Runtime/Bytes.h"
#include "Cryptography/PublicKey/ECParameters.h"
#include "Cryptography/PublicKey/FFGroup.h"

#include <string_view>

// The domain that a host gives for PACE or chip authentication, by its encoding or by its name. Each throws what
// decoding or the lookup throws.

/// From PKCS #3 DHParameter, which has no subgroup order.
ZARNBase::FFGroup DecodeDHDomain(ZARNBase::ByteSpan encoding);
/// A group name such as "MODP/BSI/1024".
ZARNBase::FFGroup NamedDHDomain(std::string_view name);
/// From X9.62 ECParameters, a named curve or explicit.
ZARNBase::ECParameters DecodeECDomain(ZARNBase::ByteSpan encoding);
/// A curve name such as "Brainpool256r1", or its dotted OID.
ZARNBase::ECParameters NamedECDomain(std::string_view name);
