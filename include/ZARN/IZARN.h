#pragma once

#include <ZARN/Codes.h>
#include <ZARN/Entity.h>

class ICPPerformer;

/// The library's top-level interface, from ZARNGetInterface. Any number of threads may use it at once.
///
/// Texts are zero-terminated, and those meant for people are Ukrainian in Windows-1251. A buffer size counts the
/// terminator. A method that answers HostBool or a pointer answers 0 or null for a null argument.
class IZARN {
public:
    /// Slot 0: as ZARNGetDescription.
    virtual StatusCode ZARN_CALL GetDescription(char* kind, char* shortText, char* longText, int32_t* number) = 0;

    /// \param out  To be cast to the interface of that type, and released by the caller.
    /// \return WrongParameter for an unknown code.
    virtual StatusCode ZARN_CALL CreateEntity(EntityTypeCode code, IZARNEntity** out) = 0;

    /// The name, such as "E:", of one of the removable drives from D: to Z:.
    /// \param out  3 bytes.
    /// \return EndOfList past the last.
    virtual StatusCode ZARN_CALL GetRemovableDrive(uint32_t index, char* out) = 0;

    /// A performer for a drive, not logged in; the caller releases it.
    virtual StatusCode ZARN_CALL CreatePerformer(const char* drive, ICPPerformer** out) = 0;

    // Slots 4 to 7: key parameters and hash algorithms.

    /// Enumerates KeyParametersId.
    virtual HostBool ZARN_CALL GetKeyParametersId(uint32_t index, int32_t* id) = 0;
    /// Each output may be null.
    /// \param algorithm  11 bytes: "RSA", "ECDSA/ECDH" or "DSA/DH".
    /// \param domain     15 bytes: the name of the curve or group; empty for RSA.
    virtual HostBool ZARN_CALL GetKeyParameters(int32_t id, char* algorithm, char* domain, int32_t* bits) = 0;
    /// Enumerates HashAlgorithmId.
    virtual HostBool ZARN_CALL GetHashAlgorithmId(uint32_t index, int32_t* id) = 0;
    /// Each output may be null.
    /// \param name  8 bytes.
    virtual HostBool ZARN_CALL GetHashAlgorithm(int32_t id, char* name, int32_t* bits) = 0;

    // Slots 8 to 13: memory.

    /// Zeroed memory, to be given to Free; null for the size 0.
    virtual void* ZARN_CALL Allocate(uint32_t size) = 0;
    /// Ignores null.
    virtual void ZARN_CALL Free(void* memory) = 0;
    /// Zeroed memory, to be given to FreeBlob; fails for the size 0.
    virtual HostBool ZARN_CALL AllocateBlob(HostBlob* blob, uint32_t size) = 0;
    /// Wipes the blob's `length` bytes, frees them and clears the blob.
    virtual void ZARN_CALL FreeBlob(HostBlob* blob) = 0;
    /// Sets the length to 0 and the pointer to null, and frees nothing.
    virtual void ZARN_CALL ClearBlob(HostBlob* blob) = 0;
    /// Whether both have data, and the same. The time taken depends on the lengths alone.
    virtual HostBool ZARN_CALL CompareBlobs(const HostBlob* a, const HostBlob* b) = 0;

    // Slots 14 and 15: whole files.

    /// \return OpenFailed; ReadFailed; OutOfMemory, also for an empty file.
    virtual StatusCode ZARN_CALL ReadFile(const char* path, HostBlob* out) = 0;
    /// Writes over any file of that name.
    /// \return WrongParameter for an empty blob; FileCreationFailed; WriteFailed, which leaves what was written.
    virtual StatusCode ZARN_CALL WriteFile(const char* path, const HostBlob* data) = 0;

    // Slots 16 to 20: times, in the years 1601 to 30827.

    /// -1, 0 or 1 as `a` is before, at or after `b`; -1 too if either is no valid time.
    virtual int32_t ZARN_CALL CompareTimes(const HostTime* a, const HostTime* b) = 0;
    /// Local time is UTC+2, and UTC+3 from the last Sunday of March to the last of October, whatever the machine's
    /// zone.
    virtual HostBool ZARN_CALL UTCToLocal(const HostTime* utc, HostTime* local) = 0;
    virtual HostBool ZARN_CALL LocalToUTC(const HostTime* local, HostTime* utc) = 0;
    /// Seconds count from 1970-01-01 00:00:00.
    virtual HostBool ZARN_CALL TimeToSeconds(const HostTime* time, int64_t* seconds) = 0;
    virtual HostBool ZARN_CALL SecondsToTime(int64_t seconds, HostTime* time) = 0;

    // Slots 21 to 32: texts. An empty input or result is a failure.

    /// Upper case; give the text to Free.
    virtual char* ZARN_CALL BytesToHex(const HostBlob* data) = 0;
    /// \param out  Two bytes for each one of the data, and one more; it is also the result.
    virtual char* ZARN_CALL BytesToHexBuffer(const HostBlob* data, char* out) = 0;
    /// Skips blanks, tabs and line feeds.
    virtual HostBool ZARN_CALL HexToBytes(const char* text, HostBlob* out) = 0;
    /// One line; give the text to Free.
    virtual char* ZARN_CALL BytesToBase64(const HostBlob* data) = 0;
    /// Skips every character outside the alphabet.
    virtual HostBool ZARN_CALL Base64ToBytes(const char* text, HostBlob* out) = 0;
    /// Whether all the characters are printable ASCII.
    virtual HostBool ZARN_CALL IsPrintable(const char* text) = 0;
    /// Whether all the characters are digits or Latin letters.
    virtual HostBool ZARN_CALL IsAlphanumeric(const char* text) = 0;
    /// Reads up to 8 digits of either case; a larger number than `value` can hold gives the largest.
    virtual HostBool ZARN_CALL Base36ToNumber(const char* text, int32_t* value) = 0;
    /// Writes the value as an unsigned number, in upper case.
    /// \param buffer  8 bytes, which are also the result; or null, for a result to be given to Free.
    virtual char* ZARN_CALL NumberToBase36(int32_t value, char* buffer) = 0;
    /// The checksum of IEEE 802.3.
    virtual HostBool ZARN_CALL CRC32(const HostBlob* data, uint32_t* crc) = 0;
    /// \param name  257 bytes: the registered name, or else the dotted text.
    virtual HostBool ZARN_CALL OIDToString(const char* dottedOID, char* name) = 0;
    /// \param name       A registered name or a dotted text.
    /// \param dottedOID  257 bytes.
    virtual HostBool ZARN_CALL StringToOID(const char* name, char* dottedOID) = 0;

    // Slots 33 to 40: the texts of codes. 68 bytes hold each of them, unless said otherwise.

    /// \param bits  KeyUsageBit values.
    /// \param out   166 bytes.
    virtual HostBool ZARN_CALL KeyUsageToText(uint32_t bits, char* out) = 0;
    /// Enumerates RevocationReasonId.
    virtual HostBool ZARN_CALL GetRevocationReasonId(uint32_t index, int32_t* code) = 0;
    virtual HostBool ZARN_CALL GetRevocationReason(int32_t code, char* out) = 0;
    /// \param type  A CertificateTypeId.
    virtual HostBool ZARN_CALL GetCertificateType(int32_t type, char* out) = 0;
    /// \param role  A CVCRoleId.
    virtual HostBool ZARN_CALL GetCVCRole(int32_t role, char* out) = 0;
    /// Enumerates AccessRightBit.
    virtual HostBool ZARN_CALL GetAccessRightId(uint32_t index, int32_t* bit) = 0;
    virtual HostBool ZARN_CALL AccessRightsToText(uint32_t bits, char* out) = 0;
    /// For an unknown code it writes the text of UnknownError and answers 0.
    virtual HostBool ZARN_CALL GetErrorText(StatusCode code, char* out) = 0;

    // Slots 41 to 46: single DER items. A decoder reads the first item of its blob and ignores what follows. Once the
    // item's tag is right, `encodedLength` receives the item's whole length, even if decoding then fails.

    /// Writes the value as an unsigned number.
    virtual HostBool ZARN_CALL EncodeInteger(int32_t value, HostBlob* der) = 0;
    /// Gives the magnitude of an INTEGER, which must fit 32 bits.
    virtual HostBool ZARN_CALL DecodeInteger(const HostBlob* der, int32_t* value, uint32_t* encodedLength) = 0;
    /// A PrintableString of the text's bytes, whatever they are.
    virtual HostBool ZARN_CALL EncodeString(const char* text, HostBlob* der) = 0;
    /// \param text  Give it to Free.
    virtual HostBool ZARN_CALL DecodeString(const HostBlob* der, char** text, uint32_t* encodedLength) = 0;
    virtual HostBool ZARN_CALL EncodeOID(const char* dottedOID, HostBlob* der) = 0;
    /// \param dottedOID  Give it to Free.
    virtual HostBool ZARN_CALL DecodeOID(const HostBlob* der, char** dottedOID, uint32_t* encodedLength) = 0;

    // Slots 47 to 49: current and next key data.

    /// Enumerates KeyDataKindId.
    virtual HostBool ZARN_CALL GetKeyDataKindId(uint32_t index, int32_t* kind) = 0;
    /// \param out  68 bytes.
    virtual HostBool ZARN_CALL GetKeyDataKind(int32_t kind, char* out) = 0;
    /// The name under which key data of a kind is stored: the name itself, or the name and "-Next".
    /// \param out  6 bytes more than the name has characters; it may be the name's own buffer.
    virtual HostBool ZARN_CALL AppendKeyDataSuffix(int32_t kind, const char* name, char* out) = 0;

    /// Slot 50 is the library's own: ZARNFinalize ends the object through it.
    virtual void ZARN_CALL Destroy(uint32_t flags) = 0;

    /// Slot 51: the object itself.
    virtual StatusCode ZARN_CALL GetInterface(IZARN** out) = 0;

protected:
    ~IZARN() = default;
};
