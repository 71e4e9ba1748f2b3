#pragma once

#include "Common/Runtime/SecureBuffer.h"
#include "Provider/Boundary.h"

/// The encryption and MAC keys that PACE and chip authentication give for secure messaging.
struct SessionKeys {
    ZARNBase::SecureBuffer kEnc;
    ZARNBase::SecureBuffer kMac;
};

/// Both keys in new blobs, or neither: OutOfMemory when one cannot be made.
StatusCode HandOutSessionKeys(const SessionKeys& keys, HostBlob& kEnc, HostBlob& kMac) noexcept;
