#pragma once

#include "Common/Runtime/SecureBuffer.h"

#include <ZARN/Status.h>
#include <ZARN/Types.h>

#include <cstdint>
#include <string>

/// What an object file on a removable disk holds.
enum class DiskObjectKind : uint32_t {
    Data = 0,            ///< "<name>.dat"
    X509Certificate = 1, ///< "<name>.cer"
    CVCertificate = 2,   ///< "<name>.cvcert"
};

/// Private keys ("<name>.pkcs8") and other objects, one file each, in the root folder of a removable drive. It holds
/// nothing: every call works on the drive as it is at that moment.
///
/// Every call checks its arguments first, and answers WrongParameter before it touches anything: a drive text of 1
/// or 2 characters, such as "E:"; a name of 1 to MaxNameLength characters without a path separator, colon or
/// wildcard, and not that of a Windows device before its first dot ("nul.old"); a kind of DiskObjectKind; outputs
/// that are not null. Listing and wiping pass over the files that no such name reaches. A name that the file system
/// takes for the short name of another file reaches no file of its own: it answers as a missing file, and nothing is
/// written. A file is written to a temporary name, flushed and renamed, so that a full or pulled disk leaves the
/// earlier file whole; a key file is readable by its owner alone. Failures of files answer OpenFailed,
/// FileCreationFailed, ReadFailed, WriteFailed or DeletionFailed; OutOfMemory also stands for an empty file, which is
/// no key or object.
class CPRemovableDisk {
public:
    static constexpr size_t MaxNameLength = 1024;
    /// The size of a buffer for a name that the disk gives out.
    static constexpr size_t NameBufferSize = MaxNameLength + 1;

    /// The index-th removable drive from D: to Z:, as a letter, a colon and a terminator.
    /// \return False past the last, and when `driveOut` is null.
    static bool GetRemovableDrive(uint32_t index, char* driveOut) noexcept;
    /// Whether the text is exactly that of a present removable drive, such as "E:" (not "e:" or "E").
    static bool IsDrivePresent(const char* drive) noexcept;

    /// Passes the key through the host's transform when a password is given and the host has registered one.
    /// \return TransformationFailed if the host refuses, and nothing is written.
    static StatusCode WriteKey(const char* drive, const char* name, const char* password,
                               ZARNBase::ByteSpan pkcs8) noexcept;
    /// The key's bytes as they were given to WriteKey with that password.
    /// \param out  Filled only on success; free it with FreeHostBlob.
    /// \return TransformationFailed if the host refuses; OutOfMemory if it gives nothing.
    static StatusCode ReadKey(const char* drive, const char* name, const char* password, HostBlob* out) noexcept;
    /// \param exists  1 when the file could be read whole, 0 when it cannot be opened; untouched on another failure.
    static StatusCode KeyExists(const char* drive, const char* name, int* exists) noexcept;
    /// Overwrites the file in place, flushing each pass, then deletes it. A missing file answers WriteFailed.
    static StatusCode WipeKey(const char* drive, const char* name) noexcept;
    /// WipeKey, telling whether the file may have been overwritten in part, though the wipe failed.
    static StatusCode WipeKey(const char* drive, const char* name, bool& touched) noexcept;
    /// The name of the index-th key file, in ascending order of the file names, without ".pkcs8".
    /// \param nameOut  NameBufferSize bytes.
    /// \return EndOfList past the last; EnumerationFailed if the drive cannot be searched; WrongFormat for a file
    ///         whose name would be empty or too long.
    static StatusCode GetKeyName(const char* drive, uint32_t index, char* nameOut) noexcept;

    static StatusCode WriteObject(const char* drive, uint32_t kind, const char* name, const HostBlob* data) noexcept;
    /// \param out  Filled only on success; free it with FreeHostBlob.
    static StatusCode ReadObject(const char* drive, uint32_t kind, const char* name, HostBlob* out) noexcept;
    /// As KeyExists.
    static StatusCode ObjectExists(const char* drive, uint32_t kind, const char* name, int* exists) noexcept;
    /// As WipeKey.
    static StatusCode WipeObject(const char* drive, uint32_t kind, const char* name) noexcept;
    /// Wipes every object file of the kind, and stops at the first that fails.
    static StatusCode WipeObjects(const char* drive, uint32_t kind) noexcept;
    /// Wipes every key file, and stops at the first that fails.
    static StatusCode WipeKeys(const char* drive) noexcept;
    /// As GetKeyName.
    static StatusCode GetObjectName(const char* drive, uint32_t index, uint32_t kind, char* nameOut) noexcept;

    /// Whether a text is a name that the disk takes.
    static bool IsName(const char* name) noexcept;
    static bool IsDriveText(const char* drive) noexcept;
};
