#include "Provider/Protocols/SessionKeys.h"

StatusCode HandOutSessionKeys(const SessionKeys& keys, HostBlob& kEnc, HostBlob& kMac) noexcept
{
    if (HandOut(keys.kMac, kMac) != Status::Ok) return Status::OutOfMemory;
    if (HandOut(keys.kEnc, kEnc) != Status::Ok) {
        FreeHostBlob(kMac);
        return Status::OutOfMemory;
    }
    return Status::Ok;
}
