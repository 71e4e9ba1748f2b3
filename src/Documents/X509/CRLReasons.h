#pragma once

#include "Certificates/X509/X509CRLEntry.h"

/// Whether RFC 5280, 5.3.1 defines the reason code; 7 is not used.
constexpr bool IsReasonCode(uint32_t reason)
{
    return reason <= ZARNBase::CRLReason::RemoveFromCRL && reason != 7;
}
