// The library's outer edge. Exports.def and Exports.map name these five functions to the linker.

#include "Common/Startup.h"
#include "Provider/Entity.h"
#include "Provider/HostLink.h"
#include "Provider/ZARNImplementation.h"

#pragma GCC visibility push(default)
#include <ZARN/Exports.h>
#pragma GCC visibility pop

namespace {

// The self tests and the seeding run while the library is loaded. No other file has a dynamic initialiser.
const bool cameUp = ZARNBase::InitializeLibraryAtLoad();

} // namespace

StatusCode ZARN_CALL ZARNFinalize()
{
    ReleaseProvider();
    return Status::Ok;
}

StatusCode ZARN_CALL ZARNGetDescription(char* kind, char* shortText, char* longText, int32_t* number)
{
    return DescribeProvider(kind, shortText, longText, number);
}

StatusCode ZARN_CALL ZARNGetInterface(IZARN** out)
{
    IZARN* provider = CurrentProvider();
    return provider ? provider->GetInterface(out) : Status::NotInitialized;
}

StatusCode ZARN_CALL ZARNInitialize()
{
    return cameUp ? AcquireProvider() : Status::CreationFailed;
}

StatusCode ZARN_CALL ZARNSetHostCryptoProvider(const HostCryptoProvider* table, uint32_t handle)
{
    if (!table) return Status::WrongParameter;
    return cameUp ? RegisterHostCryptoProvider(*table, handle) : Status::TransformationFailed;
}
