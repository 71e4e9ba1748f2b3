#pragma once

#include "Platform/Files.h"
#include "Provider/Boundary.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// \param maxLength  A longer file is not read: FieldTooLong.
/// \return OpenFailed; ReadFailed; OutOfMemory, also for an empty file. `out` is filled only on success.
StatusCode ReadWholeFile(std::string_view path, HostBlob& out, uint64_t maxLength = UINT32_MAX);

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

/// Writes to "<path>.tmp", flushes and renames, so that a failure leaves an earlier file whole and nothing beside it:
/// the temporary file is wiped, since it may hold a key. A link of the temporary name is not written through.
/// \param mode  CreateHere or CreatePrivate.
/// \return FileCreationFailed; WriteFailed.
StatusCode ReplaceWholeFile(std::string_view path, ZARNBase::ByteSpan bytes,
                            Platform::FileMode mode = Platform::FileMode::CreateHere);

/// The path in the folder for a new file of the name "<stem><extension>": that name, or else "<stem> (2)<extension>",
/// "<stem> (3)<extension>" and so on, the first that no file of the folder has in any case and that no stored object
/// claims, so that the new file takes no other one's place, also where the file system ignores case. Nothing when the
/// folder cannot be searched.
/// \param claimed  The paths of the files of the objects that a store holds.
std::optional<std::string> FreePath(std::string_view folder, std::string_view fileName,
                                    const std::vector<std::string>& claimed);

/// Overwrites the file in place, flushing each pass, then deletes it.
/// \param touched  Set once the first pass may have reached the file, though the wipe fails.
/// \return WriteFailed, also for a missing file; OpenFailed; ReadFailed; OutOfMemory; DeletionFailed.
StatusCode WipeWholeFile(std::string_view path, bool& touched);

/// Whether Windows takes a file of this stem for a device, whatever its extension ("NUL.cer" is NUL).
bool IsDeviceName(std::string_view stem);

/// A name from a certificate, made fit to begin a file name: at most 64 characters, with '_' for each path separator,
/// control character and character that Windows forbids, and for a dot that would make it the name of a device.
std::string SafeFileName(std::string_view name);
