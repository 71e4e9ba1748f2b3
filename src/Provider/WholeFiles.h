#pragma once

#include "Platform/Files.h"
#include "Provider/Boundary.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// \param mode       Read, or ReadHere for a file of the name alone.
/// \param maxLength  Longer files answer WrongFormat before anything is allocated.
/// \return OpenFailed; ReadFailed; OutOfMemory, also for an empty file. `out` is filled only on success.
StatusCode ReadWholeFile(std::string_view path, HostBlob& out, Platform::FileMode mode = Platform::FileMode::Read,
                         uint64_t maxLength = UINT64_MAX);

/// The longest file of each kind that a store reads. A longer one holds none of its objects, and is passed over unread,
/// so that no file makes a load take memory or time beyond these.
namespace StoreFileLength {

/// A CV certificate has some hundreds of bytes, and no more than a few thousand with the largest RSA key.
inline constexpr uint64_t CVCertificate = 64 * 1024;
/// In DER or PEM.
inline constexpr uint64_t Certificate = 1024 * 1024;
/// Some twenty times a CRL of 100,000 entries.
inline constexpr uint64_t CRL = 64 * 1024 * 1024;

} // namespace StoreFileLength

/// Deletes each file of the folder that a store loads, among the files with the extension of no more than
/// `maxLength` bytes, whose bytes hold the object, as `holds` finds; `holds` may throw for bytes that it cannot read.
/// Thus the next load does not bring back an object that the store removes.
/// \return DeletionFailed while one of those files remains, or if the folder cannot be searched.
StatusCode RemoveFilesHolding(std::string_view folder, std::string_view extension, uint64_t maxLength,
                              const std::function<bool(ZARNBase::ByteSpan)>& holds);

/// Writes over the file where it is. \return FileCreationFailed; WriteFailed, which leaves what was written.
StatusCode WriteWholeFile(std::string_view path, ZARNBase::ByteSpan bytes);

/// Writes to the temporary path, flushes and renames, so that a failure leaves an earlier file whole and nothing beside
/// it: the temporary file is wiped, since it may hold a key. What stands at the temporary name, as a power cut leaves
/// it, is wiped first (a link or a file of several names only removed), and the file is made afresh.
/// \param mode       CreateHere or CreatePrivate.
/// \param maxLength  The longest file of the kind: a longer one at the temporary name is deleted without being
///                   overwritten, as WipeWholeFile does.
/// \return FileCreationFailed; WriteFailed.
StatusCode ReplaceWholeFile(std::string_view path, ZARNBase::ByteSpan bytes,
                            Platform::FileMode mode = Platform::FileMode::CreateHere, uint64_t maxLength = UINT64_MAX);

/// The path in the folder for a new file of the name "<stem><extension>": that name, or else "<stem> (2)<extension>",
/// "<stem> (3)<extension>" and so on, the first that no file of the folder has in any case and that no stored object
/// claims, so that the new file takes no other one's place, also where the file system ignores case. Nothing when the
/// folder cannot be searched.
/// \param claimed  The paths of the files of the objects that a store holds.
std::optional<std::string> FreePath(std::string_view folder, std::string_view fileName,
                                    const std::vector<std::string>& claimed);

/// "<path>.tmp", or where that name would pass 255 bytes a shorter one of the same folder and extension:
/// "<start of the name>~<8 hex digits of a hash of it><extension>.tmp".
std::string TemporaryPathOf(std::string_view path);

/// Takes the file to its temporary path (see TemporaryPathOf), overwrites it there in place, flushing each pass, then
/// deletes it; a wipe that stops leaves no damaged file under the name. Only a regular file with one name and no
/// more than `maxSize` bytes is overwritten; another name of a file is only deleted, and a symbolic link removed
/// itself (on POSIX: Windows refuses it with OpenFailed).
/// \param touched  Set once the file may have left its name or been reached by a pass, though the wipe fails.
/// Where the file is missing but a regular file stands at its temporary name, as a wipe or a write cut short leaves
/// it, that one is wiped in place.
/// \return WriteFailed, also for a missing file with nothing at its temporary name; OpenFailed; ReadFailed;
///         DeletionFailed.
StatusCode WipeWholeFile(std::string_view path, bool& touched, uint64_t maxSize = UINT64_MAX);

/// WipeWholeFile without the move to the temporary name, for a temporary file itself.
StatusCode WipeInPlace(std::string_view path, bool& touched, uint64_t maxSize = UINT64_MAX);

/// Whether Windows takes a file of this stem for a device, whatever its extension ("NUL.cer" is NUL).
bool IsDeviceName(std::string_view stem);

/// A name from a certificate, made fit to begin a file name: at most 64 characters, with '_' for each path separator,
/// control character and character that Windows forbids, and for a dot that would make it the name of a device.
std::string SafeFileName(std::string_view name);
