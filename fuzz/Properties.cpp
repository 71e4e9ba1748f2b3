// The DER records in which hosts keep the properties of certificates and of CRLs. The first byte chooses.
// Whatever a record decodes to must be written back as a record that decodes to the same again.

#include "Fuzzing.h"

#include <algorithm>

namespace {

HostBlob EncodingOf(IZARNSerializableEntity* entity)
{
    HostBlob encoding{};
    Expect(entity->Encode(&encoding), {Status::Ok});
    return encoding;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const EntityTypeCode code = (data[0] & 1) ? EntityType::CPCRLProperties : EntityType::CPCertificateProperties;
    IZARNSerializableEntity* entity = Decoded(code, FuzzInput(data + 1, size - 1));
    if (!entity) return 0;
    HostBlob first = EncodingOf(entity);
    entity->Release();
    auto* again = MakeEntity<IZARNSerializableEntity>(code);
    Expect(again->Decode(&first), {Status::Ok});
    HostBlob second = EncodingOf(again);
    again->Release();
    const bool same = first.length == second.length && std::equal(first.data, first.data + first.length, second.data);
    Free(first);
    Free(second);
    if (!same) __builtin_trap();
    return 0;
}
