// PKCS #10 certification requests (RFC 2986), with their own signature checked.

#include "Fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    IZARNSerializableEntity* request = Decoded(EntityType::CPCertificateRequest, FuzzInput(data, size));
    if (request) request->Release();
    return 0;
}
