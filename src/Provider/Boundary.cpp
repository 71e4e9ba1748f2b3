#include "Provider/Boundary.h"

#include <cstdlib>
#include <cstring>

using namespace ZARNBase;

namespace {

StatusCode CheckFieldLength(size_t length, size_t limit)
{
    if (length == 0) return Status::FieldMissing;
    return length > limit ? Status::FieldTooLong : Status::Ok;
}

} // namespace

void* AllocateForHost(size_t size) noexcept
{
    return size == 0 ? nullptr : std::calloc(size, 1);
}

void FreeForHost(void* memory) noexcept
{
    std::free(memory);
}

bool AllocateHostBlob(HostBlob& blob, size_t size) noexcept
{
    if (!std::in_range<uint32_t>(size)) return false;
    auto* data = static_cast<uint8_t*>(AllocateForHost(size));
    if (!data) return false;
    blob = {static_cast<uint32_t>(size), data};
    return true;
}

void FreeHostBlob(HostBlob& blob) noexcept
{
    // Blobs carry session keys and private keys.
    if (blob.data) Wipe(blob.data, blob.length);
    FreeForHost(blob.data);
    blob = {};
}

SecureBuffer HostBlobToSecureBuffer(const HostBlob* blob) noexcept
{
    return Guarded({}, [&] { return SecureBuffer(BytesOf(blob)); });
}

bool SecureBufferToHostBlob(ByteSpan bytes, HostBlob& out) noexcept
{
    // An empty value owns no memory, so that a host that never frees it loses nothing.
    if (bytes.empty()) {
        out = {};
        return true;
    }
    if (!AllocateHostBlob(out, bytes.size())) return false;
    std::ranges::copy(bytes, out.data);
    return true;
}

StatusCode HandOut(ByteSpan bytes, HostBlob& out) noexcept
{
    return SecureBufferToHostBlob(bytes, out) ? Status::Ok : Status::OutOfMemory;
}

StatusCode HandOutField(ByteSpan bytes, size_t limit, HostBlob& out) noexcept
{
    if (const StatusCode status = CheckFieldLength(bytes.size(), limit)) return status;
    return HandOut(bytes, out);
}

void CopyText(std::string_view text, char* out) noexcept
{
    std::char_traits<char>::move(out, text.data(), text.size());
    out[text.size()] = '\0';
}

StatusCode HandOutText(std::string_view text, size_t limit, char* out) noexcept
{
    if (const StatusCode status = CheckFieldLength(text.size(), limit)) return status;
    CopyText(text, out);
    return Status::Ok;
}

char* NewHostText(std::string_view text) noexcept
{
    auto* copy = static_cast<char*>(AllocateForHost(text.size() + 1));
    if (copy) CopyText(text, copy);
    return copy;
}

bool IsTextOfLength(const char* text, size_t limit) noexcept
{
    if (!text) return false;
    size_t length = 0;
    while (length <= limit && text[length] != '\0') ++length;
    return length >= 1 && length <= limit;
}
