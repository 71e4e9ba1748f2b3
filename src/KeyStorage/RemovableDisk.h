#pragma once

#include "Common/Runtime/SecureBuffer.h"

#include <ZARN/Status.h>
#include <ZARN/Types.h>

#include <cstdint>
#include <string>
#include <vector>

/// What an object file on a removable disk holds.
enum class DiskObjectKind : uint32_t {
    Data = 0,            ///< "<name>.dat"
    X509Certificate = 1, ///< "<name>.cer"
    CVCertificate = 2,   ///< "<name>.cvcert"
};

/// The files of a removable drive's root folder: a private key in "<name>.pkcs8", and each other object in a file of
/// its own. No state is kept between calls: each reads the drive afresh.
///
/// Every call checks its arguments first, and answers WrongParameter before it touches anything: a drive text of 1
/// or 2 characters, such as "E:"; a kind of DiskObjectKind; outputs that are not null; a name of 1 to MaxNameLength
/// characters. A name for a new file (IsName) has no path separator, colon or wildcard, and is not that of a Windows
/// device before its first dot ("nul.old"). A name that reads, rewrites or wipes a file that is there (IsStoredName)
/// need only reach that file: on POSIX it has no separator or colon, so that files that earlier builds stored under
/// names now refused stay in reach; on Windows it is a name for a new file. Listing and wiping pass over the files
/// that no such name reaches, and the calls over all files then answer NotSupported. A name that the file system
/// takes for the short name of another file reaches no file of its own: it answers as a missing file, and nothing is
/// written.
///
/// Files are read as themselves: a symbolic link (and on Windows a reparse point, or a file whose final path is
/// another) is read as no file, and is not listed. A file is written to a temporary name (TemporaryPathOf), made
/// afresh, flushed and renamed, so that a full or pulled disk leaves the earlier file whole; a key file is readable by
/// its owner alone. A wipe takes the file to its temporary name before it overwrites it. Failures of files answer
/// OpenFailed, FileCreationFailed, ReadFailed, WriteFailed or DeletionFailed; OutOfMemory also stands for an empty
/// file, which is no key or object.
class CPRemovableDisk {
public:
    static constexpr size_t MaxNameLength = 1024;
    /// The size of a buffer for a name that the disk gives out.
    static constexpr size_t NameBufferSize = MaxNameLength + 1;
    /// Above any key file that the library writes (an RSA-4096 key is under 3 KiB), with room for a host's transform.
    /// A longer file on a key's name is no key: it is refused before it is read, and deleted without being overwritten.
    static constexpr uint64_t MaxKeyFileSize = 64 * 1024;

    /// The index-th removable drive from D: to Z:, as a letter, a colon and a terminator.
    /// \return False past the last, and when `driveOut` is null.
    static bool GetRemovableDrive(uint32_t index, char* driveOut) noexcept;
    /// Whether the text is exactly that of a present removable drive, such as "E:" (not "e:" or "E").
    static bool IsDrivePresent(const char* drive) noexcept;

    /// Passes the key through the host's transform when a password is given and the host has registered one.
    /// \return TransformationFailed if the host refuses, and nothing is written.
    static StatusCode WriteKey(const char* drive, const char* name, const char* password,
                               ZARNBase::ByteSpan pkcs8) noexcept;
    /// As WriteKey, for a name that the disk lists (IsStoredName), which may be one refused for new keys.
    static StatusCode RewriteKey(const char* drive, const char* name, const char* password,
                                 ZARNBase::ByteSpan pkcs8) noexcept;
    /// The key's bytes as they were given to WriteKey with that password.
    /// \param out  Filled only on success; free it with FreeHostBlob.
    /// \return TransformationFailed if the host refuses; OutOfMemory if it gives nothing; WrongFormat for a file
    ///         longer than MaxKeyFileSize.
    static StatusCode ReadKey(const char* drive, const char* name, const char* password, HostBlob* out) noexcept;
    /// \param exists  1 when the file could be read whole, 0 when it cannot be opened; untouched on another failure.
    static StatusCode KeyExists(const char* drive, const char* name, int* exists) noexcept;
    /// Overwrites the file, flushing each pass, then deletes it (see WipeWholeFile). A missing file answers
    /// WriteFailed, unless a wipe or write cut short left its bytes at its temporary name, which are then wiped; a
    /// symbolic link is removed itself on POSIX.
    static StatusCode WipeKey(const char* drive, const char* name) noexcept;
    /// WipeKey, telling whether the file may have left its name or been overwritten in part, though the wipe failed.
    static StatusCode WipeKey(const char* drive, const char* name, bool& touched) noexcept;
    /// The name of the index-th key file, in ascending order of the file names, without ".pkcs8".
    /// \param nameOut  NameBufferSize bytes.
    /// \return EndOfList past the last; EnumerationFailed if the drive cannot be searched; WrongFormat for a file
    ///         whose name would be empty or too long.
    static StatusCode GetKeyName(const char* drive, uint32_t index, char* nameOut) noexcept;
    /// The names that GetKeyName gives, all at once.
    /// \param passedOver  Set when the drive holds a key file that no name reaches, which the names leave out.
    /// \return EnumerationFailed; WrongFormat as GetKeyName.
    static StatusCode ListKeys(const char* drive, std::vector<std::string>& names, bool& passedOver) noexcept;

    static StatusCode WriteObject(const char* drive, uint32_t kind, const char* name, const HostBlob* data) noexcept;
    /// \param out  Filled only on success; free it with FreeHostBlob.
    static StatusCode ReadObject(const char* drive, uint32_t kind, const char* name, HostBlob* out) noexcept;
    /// As KeyExists.
    static StatusCode ObjectExists(const char* drive, uint32_t kind, const char* name, int* exists) noexcept;
    /// As WipeKey.
    static StatusCode WipeObject(const char* drive, uint32_t kind, const char* name) noexcept;
    /// Wipes every object file of the kind and the temporary files of such files, going on past one that fails.
    /// \return The first failure; else NotSupported where a file was passed over.
    static StatusCode WipeObjects(const char* drive, uint32_t kind) noexcept;
    /// As WipeObjects, for the key files.
    static StatusCode WipeKeys(const char* drive) noexcept;
    /// As GetKeyName.
    static StatusCode GetObjectName(const char* drive, uint32_t index, uint32_t kind, char* nameOut) noexcept;

    /// Whether a text is a name that the disk takes for a new file.
    static bool IsName(const char* name) noexcept;
    /// Whether a text is a name that the disk takes for a file that is there.
    static bool IsStoredName(const char* name) noexcept;
    static bool IsDriveText(const char* drive) noexcept;
};
