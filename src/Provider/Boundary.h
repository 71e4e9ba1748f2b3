#pragma once

#include "Common/Runtime/SecureBuffer.h"

#include <ZARN/Status.h>
#include <ZARN/Types.h>

#include <new>
#include <string_view>
#include <type_traits>

// How values and failures cross between the host and the library.

/// What `work` answers, or `failure` if it throws. No exception may reach the host.
template <class Work>
std::invoke_result_t<Work> Guarded(std::invoke_result_t<Work> failure, Work work) noexcept
{
    try {
        return work();
    } catch (...) {
        return failure;
    }
}

/// What `work` answers, 33 if it runs out of memory and 0xFFFE if it throws otherwise; `undo` runs after any failure,
/// so that a failed step leaves nothing half made.
template <class Work, class Undo>
StatusCode GuardedOrUndone(Work work, Undo undo) noexcept
{
    StatusCode status = Status::TransformationFailed;
    try {
        status = work();
    } catch (const std::bad_alloc&) {
        status = Status::OutOfMemory;
    } catch (...) {
        status = Status::TransformationFailed;
    }
    if (status != Status::Ok) undo();
    return status;
}

/// Zeroed memory for the host; null for the size 0 and when there is none.
void* AllocateForHost(size_t size) noexcept;
void FreeForHost(void* memory) noexcept;

/// Leaves the blob as it was if it fails, which it does for the size 0.
bool AllocateHostBlob(HostBlob& blob, size_t size) noexcept;
/// Wipes, frees and clears.
void FreeHostBlob(HostBlob& blob) noexcept;

/// A blob that the library fills for itself.
struct OwnedBlob : HostBlob {
    OwnedBlob() : HostBlob{} {}
    OwnedBlob(const OwnedBlob&) = delete;
    OwnedBlob& operator=(const OwnedBlob&) = delete;
    ~OwnedBlob() { FreeHostBlob(*this); }
};

/// Whether the host passed a blob with at least one byte.
inline bool HasBytes(const HostBlob* blob) noexcept
{
    return blob && blob->data && blob->length != 0;
}

/// The host's bytes where they are; none for a null blob or one without data.
inline ZARNBase::ByteSpan BytesOf(const HostBlob* blob) noexcept
{
    return HasBytes(blob) ? ZARNBase::ByteSpan(blob->data, blob->length) : ZARNBase::ByteSpan();
}

/// A copy of the host's bytes, to be kept beyond the call; empty if memory runs out.
ZARNBase::SecureBuffer HostBlobToSecureBuffer(const HostBlob* blob) noexcept;

/// Copies bytes into a new blob; no bytes give the length 0 and a null data pointer.
bool SecureBufferToHostBlob(ZARNBase::ByteSpan bytes, HostBlob& out) noexcept;

/// SecureBufferToHostBlob, with OutOfMemory for its failure.
StatusCode HandOut(ZARNBase::ByteSpan bytes, HostBlob& out) noexcept;

/// HandOut for a field of 1 to `limit` bytes; otherwise FieldMissing or FieldTooLong.
StatusCode HandOutField(ZARNBase::ByteSpan bytes, size_t limit, HostBlob& out) noexcept;

/// Writes a text and its terminator into the host's buffer, which the text may overlap.
void CopyText(std::string_view text, char* out) noexcept;

/// CopyText for a field of 1 to `limit` characters; otherwise FieldMissing or FieldTooLong.
StatusCode HandOutText(std::string_view text, size_t limit, char* out) noexcept;

/// A copy of a text in memory for the host; null when there is none.
char* NewHostText(std::string_view text) noexcept;

/// Whether the host passed a text of 1 to `limit` characters. Reads no further than that takes.
bool IsTextOfLength(const char* text, size_t limit) noexcept;

/// The most characters of an OID's dotted text or name that pass the interface.
inline constexpr size_t MaxOIDTextLength = 256;
