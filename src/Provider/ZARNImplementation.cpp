// The provider object's life, and its slots for entities, memory, files and times.

#include "Provider/ZARNImplementation.h"

#include "Provider/Entity.h"
#include "Provider/EntityFactory.h"
#include "Provider/HostTimes.h"
#include "Provider/WholeFiles.h"
#include "Provider/Windows1251.h"

using namespace ZARNBase;

namespace {

constexpr int32_t ProviderNumber = 4279;

constinit IZARN* provider = nullptr;
// The number of successful AcquireProvider calls not yet released. It is above zero exactly while
// `provider` is set.
constinit uint32_t references = 0;

// Leaves `out` as it was when there is no value, so a failed conversion does not disturb the
// caller's variable.
template <class T>
HostBool Store(const std::optional<T>& value, T& out)
{
    if (value) out = *value;
    return value.has_value();
}

} // namespace

IZARN* CurrentProvider() noexcept
{
    return provider;
}

// The count rises after the object exists, so a failed call leaves nothing to release. With a
// provider already there, no second one is made: three calls give one object and a count of 3.
StatusCode AcquireProvider() noexcept
{
    if (!provider) {
        if (const StatusCode status = HandOutEntity<ZARNImplementation>(provider)) return status;
    }
    ++references;
    return Status::Ok;
}

// The null test comes first, so a release without a provider does not take the unsigned count
// below zero. The pointer is cleared before Destroy runs, and the next AcquireProvider makes a new
// object.
void ReleaseProvider() noexcept
{
    if (provider && --references == 0) std::exchange(provider, nullptr)->Destroy(FreeTheMemory);
}

// Each output may be null if the caller does not want it; the call is refused when all four are.
// The buffers come without their sizes, so the caller must have room for the whole texts.
StatusCode DescribeProvider(char* kind, char* shortText, char* longText, int32_t* number) noexcept
{
    if (!kind && !shortText && !longText && !number) return Status::WrongParameter;
    if (kind) CopyText("Program", kind);
    // The host gets one byte for each letter, not UTF-8.
    if (shortText) CopyText(u8"програмний (з'ємний диск)"_cp1251, shortText);
    if (longText) CopyText(u8"Програмна реалізація, зберігання особистих ключів на з'ємних дисках"_cp1251, longText);
    if (number) *number = ProviderNumber;
    return Status::Ok;
}

StatusCode ZARNImplementation::GetDescription(char* kind, char* shortText, char* longText, int32_t* number)
{
    return DescribeProvider(kind, shortText, longText, number);
}

void ZARNImplementation::Destroy(uint32_t flags)
{
    // Without this flag the call does nothing. With it the object must have come from `new`, and
    // nothing may touch it afterwards.
    if (flags & FreeTheMemory) delete this;
}

StatusCode ZARNImplementation::GetInterface(IZARN** out)
{
    if (!out) return Status::WrongParameter;
    *out = this;
    return Status::Ok;
}

// The null test has to stand here, because MakeEntity takes the pointer by reference and `*out` is
// formed in the call.
StatusCode ZARNImplementation::CreateEntity(EntityTypeCode code, IZARNEntity** out)
{
    return out ? MakeEntity(code, *out) : Status::WrongParameter;
}

StatusCode ZARNImplementation::GetRemovableDrive(uint32_t index, char* out)
{
    if (!out) return Status::WrongParameter;
    // The lambda turns "no such drive" into EndOfList, which keeps the end of a walk apart from a
    // failure.
    return Guarded(Status::TransformationFailed,
                   [&] { return FindRemovableDrive(index, out) ? Status::Ok : Status::EndOfList; });
}

StatusCode ZARNImplementation::CreatePerformer(const char* drive, ICPPerformer** out)
{
    return drive && out ? MakePerformer(drive, *out) : Status::WrongParameter;
}

void* ZARNImplementation::Allocate(uint32_t size)
{
    return AllocateForHost(size);
}

void ZARNImplementation::Free(void* memory)
{
    FreeForHost(memory);
}

HostBool ZARNImplementation::AllocateBlob(HostBlob* blob, uint32_t size)
{
    return blob && AllocateHostBlob(*blob, size);
}

void ZARNImplementation::FreeBlob(HostBlob* blob)
{
    if (blob) FreeHostBlob(*blob);
}

void ZARNImplementation::ClearBlob(HostBlob* blob)
{
    // Forgets the pointer and the size without freeing the memory.
    if (blob) *blob = {};
}

HostBool ZARNImplementation::CompareBlobs(const HostBlob* a, const HostBlob* b)
{
    // A blob with a null data pointer equals nothing, not even another such blob.
    return a && b && a->data && b->data && BuffersEqual(BytesOf(a), BytesOf(b));
}

StatusCode ZARNImplementation::ReadFile(const char* path, HostBlob* out)
{
    if (!path || !out) return Status::WrongParameter;
    // Passes neither mode nor length, so the defaults hold: an ordinary read with no limit on the
    // size.
    return Guarded(Status::OutOfMemory, [&] { return ReadWholeFile(path, *out); });
}

StatusCode ZARNImplementation::WriteFile(const char* path, const HostBlob* data)
{
    if (!path || !HasBytes(data)) return Status::WrongParameter;
    return Guarded(Status::FileCreationFailed, [&] { return WriteWholeFile(path, BytesOf(data)); });
}

int32_t ZARNImplementation::CompareTimes(const HostTime* a, const HostTime* b)
{
    return a && b ? CompareHostTimes(*a, *b) : -1;
}

HostBool ZARNImplementation::UTCToLocal(const HostTime* utc, HostTime* local)
{
    return utc && local && Store(UTCToLocalTime(*utc), *local);
}

HostBool ZARNImplementation::LocalToUTC(const HostTime* local, HostTime* utc)
{
    return local && utc && Store(LocalTimeToUTC(*local), *utc);
}

HostBool ZARNImplementation::TimeToSeconds(const HostTime* time, int64_t* seconds)
{
    return time && seconds && Store(HostTimeToSeconds(*time), *seconds);
}

HostBool ZARNImplementation::SecondsToTime(int64_t seconds, HostTime* time)
{
    return time && Store(SecondsToHostTime(seconds), *time);
}
