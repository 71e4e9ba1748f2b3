#pragma once

#include <ZARN/Codes.h>
#include <ZARN/Entity.h>

class ICPPerformer;

/// The library's top-level interface, from ZARNGetInterface; it stays valid until the last ZARNFinalize. It holds no
/// state, so any number of threads may use it at once.
///
/// Slots count from 0 in the order below. Texts are zero-terminated, and those meant for people are Ukrainian in
/// Windows-1251. A buffer size counts the terminator; the caller provides buffers of at least the size given.
/// A method that answers a StatusCode answers WrongParameter for a null pointer where it needs one; a method that
/// answers HostBool or a pointer answers 0 or null, and does nothing else. What the library allocates is zero-filled,
/// and goes back through Free or FreeBlob: texts of variable length through Free, blobs through FreeBlob.
class IZARN {
public:
    /// Slot 0: as ZARNGetDescription.
    virtual StatusCode ZARN_CALL GetDescription(char* kind, char* shortText, char* longText, int32_t* number) = 0;

    /// Slot 1: makes an entity.
    /// \param out  Untouched on failure. Cast it to the interface of the type and end it with IZARNEntity::Release.
    /// \return WrongParameter for an unknown code; CreationFailed.
    virtual StatusCode ZARN_CALL CreateEntity(EntityTypeCode code, IZARNEntity** out) = 0;

    /// Slot 2: the name, such as "E:", of one of the removable drives from D: to Z:, counting from 0.
    /// \param out  3 bytes.
    /// \return EndOfList past the last.
    virtual StatusCode ZARN_CALL GetRemovableDrive(uint32_t index, char* out) = 0;

    /// Slot 3: a performer for a drive, not logged in; the caller releases it.
    /// \return CreationFailed.
    virtual StatusCode ZARN_CALL CreatePerformer(const char* drive, ICPPerformer** out) = 0;

    // Slots 4 to 7: key parameters and hash algorithms. A GetXId method enumerates a table: it answers 0 from the
    // first index past the last row.

    /// Slot 4: the KeyParametersId of a row.
    virtual HostBool ZARN_CALL GetKeyParametersId(uint32_t index, int32_t* id) = 0;
    /// Slot 5: a row of key parameters; 0 for an unknown id. Each output may be null.
    /// \param algorithm  11 bytes: "RSA", "ECDSA/ECDH" or "DSA/DH".
    /// \param domain     15 bytes: the name of the curve or group; empty for RSA.
    /// \param bits       The size of the key.
    virtual HostBool ZARN_CALL GetKeyParameters(int32_t id, char* algorithm, char* domain, int32_t* bits) = 0;
    /// Slot 6: the HashAlgorithmId of a row.
    virtual HostBool ZARN_CALL GetHashAlgorithmId(uint32_t index, int32_t* id) = 0;
    /// Slot 7: a hash algorithm; 0 for an unknown id. Each output may be null.
    /// \param name  8 bytes, such as "SHA-256".
    /// \param bits  The size of the digest.
    virtual HostBool ZARN_CALL GetHashAlgorithm(int32_t id, char* name, int32_t* bits) = 0;

    // Slots 8 to 13: memory.

    /// Slot 8: zero-filled memory, to be given to Free; null for the size 0 and when there is no memory.
    virtual void* ZARN_CALL Allocate(uint32_t size) = 0;
    /// Slot 9: frees memory from Allocate, or from a method that says so. Ignores null.
    virtual void ZARN_CALL Free(void* memory) = 0;
    /// Slot 10: zero-filled memory in a blob, to be given to FreeBlob. Fails for the size 0, and then leaves the blob
    /// as it was.
    virtual HostBool ZARN_CALL AllocateBlob(HostBlob* blob, uint32_t size) = 0;
    /// Slot 11: wipes the blob's `length` bytes, frees them and clears the blob. Blobs carry session and private
    /// keys, so every blob that the library filled should come back here.
    virtual void ZARN_CALL FreeBlob(HostBlob* blob) = 0;
    /// Slot 12: sets the length to 0 and the pointer to null, and frees nothing.
    virtual void ZARN_CALL ClearBlob(HostBlob* blob) = 0;
    /// Slot 13: whether both blobs have a data pointer, the same length and the same bytes; the time taken depends on
    /// the lengths alone. Two blobs of length 0 with data pointers are equal; an empty value that the library hands
    /// out has none, so it equals nothing.
    virtual HostBool ZARN_CALL CompareBlobs(const HostBlob* a, const HostBlob* b) = 0;

    // Slots 14 and 15: whole files.

    /// Slot 14: reads a file, sharing it with readers and writers.
    /// \param out  Filled only on success; free it with FreeBlob.
    /// \return OpenFailed; ReadFailed; OutOfMemory, also for an empty file.
    virtual StatusCode ZARN_CALL ReadFile(const char* path, HostBlob* out) = 0;
    /// Slot 15: writes the blob as the whole file, over any file of that name.
    /// \return WrongParameter for an empty blob; FileCreationFailed; WriteFailed, which leaves what was written.
    virtual StatusCode ZARN_CALL WriteFile(const char* path, const HostBlob* data) = 0;

    // Slots 16 to 20: times, valid in the years 1601 to 30827. An invalid time fails. Local time is UTC+2, and UTC+3
    // from 01:00 UTC on the last Sunday of March to 01:00 UTC on the last Sunday of October, whatever the machine's
    // time zone.

    /// Slot 16: -1, 0 or 1 as `a` is before, at or after `b`; -1 too if either is null or no valid time.
    virtual int32_t ZARN_CALL CompareTimes(const HostTime* a, const HostTime* b) = 0;
    /// Slot 17.
    virtual HostBool ZARN_CALL UTCToLocal(const HostTime* utc, HostTime* local) = 0;
    /// Slot 18: the inverse of UTCToLocal.
    virtual HostBool ZARN_CALL LocalToUTC(const HostTime* local, HostTime* utc) = 0;
    /// Slot 19: whole seconds from 1970-01-01 00:00:00, negative before; the milliseconds are dropped toward 1970.
    virtual HostBool ZARN_CALL TimeToSeconds(const HostTime* time, int64_t* seconds) = 0;
    /// Slot 20: the inverse of TimeToSeconds, with the day of the week set.
    virtual HostBool ZARN_CALL SecondsToTime(int64_t seconds, HostTime* time) = 0;

    // Slots 21 to 32: texts. An empty input or result is a failure.

    /// Slot 21: two upper-case hex digits for each byte, without separators; give the text to Free.
    virtual char* ZARN_CALL BytesToHex(const HostBlob* data) = 0;
    /// Slot 22: the same, written into a buffer.
    /// \param out  Two bytes for each byte of the data, and one more; it is also the result.
    virtual char* ZARN_CALL BytesToHexBuffer(const HostBlob* data, char* out) = 0;
    /// Slot 23: reads hex digits of either case in pairs, skipping blanks, tabs and line feeds; any other character,
    /// or an odd digit at the end, fails.
    /// \param out  Free it with FreeBlob.
    virtual HostBool ZARN_CALL HexToBytes(const char* text, HostBlob* out) = 0;
    /// Slot 24: standard Base64 with "=" padding, on one line; give the text to Free.
    virtual char* ZARN_CALL BytesToBase64(const HostBlob* data) = 0;
    /// Slot 25: reads Base64, skipping every character outside the alphabet, "=" included.
    /// \param out  Free it with FreeBlob.
    virtual HostBool ZARN_CALL Base64ToBytes(const char* text, HostBlob* out) = 0;
    /// Slot 26: whether the text has characters, all of them printable ASCII (0x20 to 0x7E).
    virtual HostBool ZARN_CALL IsPrintable(const char* text) = 0;
    /// Slot 27: whether the text has characters, all of them digits or Latin letters.
    virtual HostBool ZARN_CALL IsAlphanumeric(const char* text) = 0;
    /// Slot 28: reads 1 to 8 base-36 digits of either case; a number above 2147483647 gives 2147483647.
    virtual HostBool ZARN_CALL Base36ToNumber(const char* text, int32_t* value) = 0;
    /// Slot 29: writes the value in base 36, in upper case; a negative value as its unsigned 32-bit pattern.
    /// \param buffer  8 bytes, which are also the result; or null, for a result to be given to Free.
    /// \return Null only when no memory could be had for a null buffer.
    virtual char* ZARN_CALL NumberToBase36(int32_t value, char* buffer) = 0;
    /// Slot 30: the CRC-32 of IEEE 802.3 of at least one byte.
    virtual HostBool ZARN_CALL CRC32(const HostBlob* data, uint32_t* crc) = 0;
    /// Slot 31: the registered name of an OID, or its own dotted text if it has none.
    /// \param dottedOID  1 to 256 characters.
    /// \param name       257 bytes. On failure it holds the input, or the empty text if that was too long.
    virtual HostBool ZARN_CALL OIDToString(const char* dottedOID, char* name) = 0;
    /// Slot 32: the dotted text of a registered name, or of a dotted text.
    /// \param name       1 to 256 characters.
    /// \param dottedOID  257 bytes. On failure it holds the input, or the empty text if that was too long.
    virtual HostBool ZARN_CALL StringToOID(const char* name, char* dottedOID) = 0;

    // Slots 33 to 40: the texts of codes. Unknown codes fail. 68 bytes hold each text, unless said otherwise.

    /// Slot 33: the texts of the bits that are set, joined by ", " in the order of KeyUsageBit, or the text for no
    /// constraint when no bit is set. Fails when bits are set but none of KeyUsageBit.
    /// \param bits  KeyUsageBit values.
    /// \param out   166 bytes.
    virtual HostBool ZARN_CALL KeyUsageToText(uint32_t bits, char* out) = 0;
    /// Slot 34: the RevocationReasonId of a row.
    virtual HostBool ZARN_CALL GetRevocationReasonId(uint32_t index, int32_t* code) = 0;
    /// Slot 35.
    /// \param code  A RevocationReasonId.
    virtual HostBool ZARN_CALL GetRevocationReason(int32_t code, char* out) = 0;
    /// Slot 36.
    /// \param type  A CertificateTypeId.
    virtual HostBool ZARN_CALL GetCertificateType(int32_t type, char* out) = 0;
    /// Slot 37.
    /// \param role  A CVCRoleId.
    virtual HostBool ZARN_CALL GetCVCRole(int32_t role, char* out) = 0;
    /// Slot 38: the AccessRightBit of a row.
    virtual HostBool ZARN_CALL GetAccessRightId(uint32_t index, int32_t* bit) = 0;
    /// Slot 39: the texts of the AccessRightBit values that are set, joined as by KeyUsageToText; fails for none.
    /// \param out  40 bytes.
    virtual HostBool ZARN_CALL AccessRightsToText(uint32_t bits, char* out) = 0;
    /// Slot 40: the text of a status code. For an unknown code it writes the text of UnknownError and answers 0.
    virtual HostBool ZARN_CALL GetErrorText(StatusCode code, char* out) = 0;

    // Slots 41 to 46: single DER items. A decoder reads the first item of its blob and ignores what follows; the item
    // must carry its type's own universal, primitive tag (0x02, 0x13, 0x06), with a definite length. Once the
    // item's tag is right, `encodedLength` receives the length that its header announces, with the header, even if
    // decoding then fails, as it does when the item does not lie within the blob. Blobs go back through FreeBlob.

    /// Slot 41: an INTEGER of the value read as an unsigned number.
    virtual HostBool ZARN_CALL EncodeInteger(int32_t value, HostBlob* der) = 0;
    /// Slot 42: the magnitude of an INTEGER, which must fit 32 bits and have at least one content octet (X.690,
    /// 8.3.1): "02 00" is refused.
    virtual HostBool ZARN_CALL DecodeInteger(const HostBlob* der, int32_t* value, uint32_t* encodedLength) = 0;
    /// Slot 43: a PrintableString of the text's bytes, whatever they are.
    virtual HostBool ZARN_CALL EncodeString(const char* text, HostBlob* der) = 0;
    /// Slot 44: the bytes of a PrintableString.
    /// \param text  Give it to Free.
    virtual HostBool ZARN_CALL DecodeString(const HostBlob* der, char** text, uint32_t* encodedLength) = 0;
    /// Slot 45: an OBJECT IDENTIFIER of a dotted text of at least two arcs.
    virtual HostBool ZARN_CALL EncodeOID(const char* dottedOID, HostBlob* der) = 0;
    /// Slot 46: the dotted text of an OBJECT IDENTIFIER.
    /// \param dottedOID  Give it to Free.
    virtual HostBool ZARN_CALL DecodeOID(const HostBlob* der, char** dottedOID, uint32_t* encodedLength) = 0;

    // Slots 47 to 49: current and next key data.

    /// Slot 47: the KeyDataKindId of a row.
    virtual HostBool ZARN_CALL GetKeyDataKindId(uint32_t index, int32_t* kind) = 0;
    /// Slot 48.
    /// \param out  68 bytes; the empty text for an unknown kind.
    virtual HostBool ZARN_CALL GetKeyDataKind(int32_t kind, char* out) = 0;
    /// Slot 49: the name under which key data of a kind is stored: the name itself, or the name and "-Next". For an
    /// unknown kind it answers 0 with the name copied.
    /// \param out  6 bytes more than the name has characters; it may be the name's own buffer.
    virtual HostBool ZARN_CALL AppendKeyDataSuffix(int32_t kind, const char* name, char* out) = 0;

    /// Slot 50 is the library's own: ZARNFinalize ends the object through it. A host never calls it.
    virtual void ZARN_CALL Destroy(uint32_t flags) = 0;

    /// Slot 51: the object itself.
    virtual StatusCode ZARN_CALL GetInterface(IZARN** out) = 0;

protected:
    ~IZARN() = default;
};
