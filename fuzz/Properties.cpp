// The DER records in which hosts keep the properties of certificates and of CRLs. The first byte chooses.

#include "Fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const EntityTypeCode code = (data[0] & 1) ? EntityType::CPCRLProperties : EntityType::CPCertificateProperties;
    IZARNSerializableEntity* entity = Decoded(code, FuzzInput(data + 1, size - 1));
    if (entity) entity->Release();
    return 0;
}
