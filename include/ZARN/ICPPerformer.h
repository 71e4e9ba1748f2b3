#pragma once

#include <ZARN/Entity.h>

/// What an object file on a removable disk holds (the kind argument of ICPPerformer).
namespace DiskObjectKindId {
inline constexpr uint32_t Data = 0;            ///< "<name>.dat"
inline constexpr uint32_t X509Certificate = 1; ///< "<name>.cer"
inline constexpr uint32_t CVCertificate = 2;   ///< "<name>.cvcert"
} // namespace DiskObjectKindId

/// A login on one removable drive, made by IZARN::CreatePerformer, which keeps private keys ("<name>.pkcs8", see
/// ICPPrivateKey) and other objects in the drive's root folder. It counts references: IZARN::CreatePerformer hands out
/// one, AddRef adds one, Release gives one back, and the last Release ends the performer. AddRef and Release may be
/// called from any thread; the other methods from one at a time.
///
/// Slots 6 to 11 and 13 to 16 answer WrongState while the performer is not logged in. A name has 1 to 1024
/// characters. A name for a new file has no path separator, colon or wildcard, and is not that of a Windows device
/// (CON, NUL, COM1 and the like) before its first dot. A file that is there is reached by its own name wherever that
/// leads to no other file: on POSIX any name without a separator or colon, so that keys and objects that earlier builds
/// stored as "aux.pkcs8" or "key*.dat" are listed, read, re-encrypted, copied and deleted; on Windows only a name for a
/// new file. A name that Windows takes for the short name of another file answers as a missing file. A kind is one of
/// DiskObjectKindId. Arguments are checked (WrongParameter) before anything else. A drive text of another length than
/// 1 or 2 makes every disk operation answer WrongParameter.
///
/// Files are read as themselves: a symbolic link (on Windows also a reparse point, or a file whose final path is
/// another, as Wine shows a link) is no file of the drive; it is neither read nor listed, nor written or wiped through.
/// Where the file system tells cases apart, "b.PKCS8" is no key file of the name "b". Files are written to a temporary
/// name ("<file>.tmp", or a shorter one where that would pass 255 bytes), made afresh, flushed and renamed, so that a
/// failure leaves the earlier file whole; what a power cut left at the temporary name is wiped first. The calls over
/// all files (ChangePassword, CopyKeysTo, DeleteAllKeys, DeleteAllObjects) pass over the files that no name reaches and
/// then answer NotSupported, having done the rest. Failures of files answer OpenFailed, FileCreationFailed, ReadFailed,
/// WriteFailed, EnumerationFailed (also for a drive that cannot be searched) or DeletionFailed, and OutOfMemory also
/// for an empty file. A key file longer than 64 KiB is no key (WrongFormat).
///
/// A wipe moves the file to its temporary name, overwrites it there in place four times, flushing each pass, and
/// deletes it, so that a wipe that stops leaves nothing damaged under the file's name. A file that has other names
/// (hard links), and a key file longer than any key, is deleted without being overwritten; a symbolic link is removed
/// itself on POSIX, and refused (OpenFailed) on Windows, where Wine would remove what it leads to.
class ICPPerformer : public IZARNEntity {
public:
    /// Slot 2. \return The number of references after this one.
    virtual uint32_t ZARN_CALL AddRef() = 0;

    /// Slot 3. \param present  1 while the drive is there, else 0.
    virtual StatusCode ZARN_CALL IsDiskPresent(int32_t* present) = 0;

    /// Slot 4. Keeps the password for the key files; nothing is checked against the disk.
    /// \param password  1 to 64 characters.
    /// \return WrongState if logged in already.
    virtual StatusCode ZARN_CALL Login(const char* password) = 0;

    /// Slot 5. \param loggedIn  1 when logged in; with testDisk non-zero, 0 also while the drive is not there.
    virtual StatusCode ZARN_CALL GetState(int32_t testDisk, int32_t* loggedIn) = 0;

    /// Slot 6. Re-encrypts every key file of the drive under a new password. Every key is read and decrypted before
    /// the first is rewritten, so that a key that cannot be read leaves all of them under the old password. A write
    /// that fails leaves the keys written before it under the new password, the rest under the old; calling it again
    /// finishes the change, since a key that opens under the new password alone counts as done. The login keeps the
    /// old password: log out and in again to use the new one.
    /// \param newPassword  1 to 64 characters.
    /// \return The first failure: that of the file, WrongFormat for a key that does not decrypt, TransformationFailed
    ///         for a host transform that fails; else NotSupported if a key file was passed over.
    virtual StatusCode ZARN_CALL ChangePassword(const char* newPassword) = 0;

    /// Slot 7. Copies the keys of this drive onto the target's drive, each under its own name, encrypted anew under the
    /// target's password. Nothing is written until every key has been read and decrypted.
    /// \return WrongState if the target is not logged in or its drive is not there; NotSupported, before anything is
    ///         written, where two names differ in case alone ("K" and "k", or "\xC3\x89" and "\xC3\xA9" in UTF-8 on
    ///         POSIX), as the target may not tell them apart; the first failure, as ChangePassword.
    virtual StatusCode ZARN_CALL CopyKeysTo(ICPPerformer* target) = 0;

    /// Slot 8. Replaces or creates the object file.
    /// \param data  At least one byte.
    virtual StatusCode ZARN_CALL WriteObject(uint32_t kind, const char* name, const HostBlob* data) = 0;

    /// Slot 9. The name of the index-th object file of the kind, in ascending order of the file names, without its
    /// extension ("a.b.cer" is "a.b").
    /// \param nameOut  1025 bytes.
    /// \return EndOfList past the last; WrongFormat for a file whose name would be empty.
    virtual StatusCode ZARN_CALL GetObjectName(uint32_t index, uint32_t kind, char* nameOut) = 0;

    /// Slot 10. \param exists  1 when the file can be read, 0 when it cannot be opened; untouched on a failure.
    virtual StatusCode ZARN_CALL ObjectExists(uint32_t kind, const char* name, int32_t* exists) = 0;

    /// Slot 11. \param out  The whole file; free it with IZARN::FreeBlob.
    virtual StatusCode ZARN_CALL ReadObject(uint32_t kind, const char* name, HostBlob* out) = 0;

    /// Slot 12. Forgets and wipes the password in every case.
    /// \return WrongState if it was not logged in.
    virtual StatusCode ZARN_CALL Logout() = 0;

    /// Slot 13. Wipes every key file, and every temporary file of one that a power cut left, going on past a file
    /// that fails.
    /// \return The first failure; else NotSupported if a key file was passed over.
    virtual StatusCode ZARN_CALL DeleteAllKeys() = 0;

    /// Slot 14. The same for every object file of the kind.
    virtual StatusCode ZARN_CALL DeleteAllObjects(uint32_t kind) = 0;

    /// Slot 15. Wipes the object file. A missing file answers WriteFailed, unless a wipe or write of it that was cut
    /// short left its temporary file, which is then wiped (as DeleteStored does for a key).
    virtual StatusCode ZARN_CALL DeleteObject(uint32_t kind, const char* name) = 0;

    /// Slot 16. As GetObjectName, for the key files.
    virtual StatusCode ZARN_CALL GetKeyName(uint32_t index, char* nameOut) = 0;

protected:
    ~ICPPerformer() = default;
};
