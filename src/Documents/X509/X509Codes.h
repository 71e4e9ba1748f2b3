#pragma once

#include "Certificates/X509/X509CRLEntry.h"
#include "Cryptography/PublicKey/KeyUsageBits.h"

/// Whether RFC 5280, 5.3.1 defines the reason code; 7 is not used.
constexpr bool IsReasonCode(uint32_t reason)
{
    return reason <= ZARNBase::CRLReason::RemoveFromCRL && reason != 7;
}

/// Whether the bits are none, which is no constraint, or include one of the nine of RFC 5280, 4.2.1.3.
constexpr bool IsKeyUsage(uint32_t bits)
{
    constexpr uint32_t Defined = 0xFF80;
    return bits == ZARNBase::KeyUsageBit::NoConstraints || (bits & Defined) != 0;
}
