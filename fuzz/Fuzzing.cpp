/*
 * Brings the library up once and gives the targets their shared provider and checks. libFuzzer
 * calls LLVMFuzzerInitialize before the first input, and the other functions rely on the pointer
 * that it fills.
 */
#include "Fuzzing.h"

#include <cstdlib>

namespace {

IZARN* provider = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (ZARNInitialize() != Status::Ok || ZARNGetInterface(&provider) != Status::Ok) std::abort();
    return 0;
}

IZARN& Provider()
{
    return *provider;
}

HostBlob BlobOf(FuzzInput input)
{
    // The blob's pointer is not const, so the cast is needed; whoever receives the blob must only
    // read it.
    return {static_cast<uint32_t>(input.size()), const_cast<uint8_t*>(input.data())};
}

void Expect(StatusCode status, std::initializer_list<StatusCode> allowed)
{
    for (const StatusCode code : allowed) {
        if (status == code) return;
    }
    __builtin_trap();
}

IZARNSerializableEntity* Decoded(EntityTypeCode code, FuzzInput input)
{
    auto* entity = MakeEntity<IZARNSerializableEntity>(code);
    const HostBlob in = BlobOf(input);
    const StatusCode decoded = entity->Decode(&in);
    Expect(decoded, {Status::Ok, Status::WrongFormat, Status::WrongParameter, Status::TransformationFailed});
    if (decoded != Status::Ok) {
        entity->Release();
        return nullptr;
    }
    HostBlob encoding{};
    // An empty list has no encoding.
    const StatusCode encoded = entity->Encode(&encoding);
    Expect(encoded, {Status::Ok, Status::OutOfMemory});
    // The entity did decode, so it is still returned for reading, without the second decoding.
    if (encoded != Status::Ok) return entity;
    auto* again = MakeEntity<IZARNSerializableEntity>(code);
    // The library wrote this encoding itself, so no failure is acceptable here.
    Expect(again->Decode(&encoding), {Status::Ok});
    Free(encoding);
    again->Release();
    return entity;
}

void Free(HostBlob& blob)
{
    // A blob that is still zeroed is not passed to FreeBlob.
    if (blob.data) Provider().FreeBlob(&blob);
}
