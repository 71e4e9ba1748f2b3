#pragma once

#include <ZARN/ZARN.h>

#include <cstddef>
#include <cstdint>
#include <span>

// What the fuzz targets share. Each target is one file that defines LLVMFuzzerTestOneInput; the library comes up once,
// with its self tests, before the first input.
//
// A target lets through only the failures that its interface documents: an undocumented exception, a status code
// outside the documented ones, a crash, a leak or a sanitizer's finding ends the run and keeps the input.

using FuzzInput = std::span<const uint8_t>;

/// The provider, ready for use.
IZARN& Provider();

/// The input as a host passes it. The blob points into the input, which outlives it.
HostBlob BlobOf(FuzzInput input);

/// Creates an entity of the type, and ends the run if that fails.
template <class Interface>
Interface* MakeEntity(EntityTypeCode code)
{
    IZARNEntity* entity = nullptr;
    if (Provider().CreateEntity(code, &entity) != Status::Ok || !entity) __builtin_trap();
    return static_cast<Interface*>(entity);
}

/// Ends the run unless the status is one of the listed ones.
void Expect(StatusCode status, std::initializer_list<StatusCode> allowed);

/// Decodes the input into a new serializable entity of the type, which must answer 0, 3, 10 or 0xFFFE; on success
/// encodes it again and decodes that, which must work.
/// \return The entity, for the caller to read and release; null if the input did not decode.
IZARNSerializableEntity* Decoded(EntityTypeCode code, FuzzInput input);

/// Frees a blob if a getter filled it, whether or not the getter succeeded.
void Free(HostBlob& blob);
