/*
 * Declares the object through which a host reaches the provider, and the functions that describe,
 * make and end it. The class has no fields; the one shared instance and its reference count live
 * beside AcquireProvider and ReleaseProvider, and each successful acquire needs one release. A
 * slot checks the pointers it is given and hands the work to a free function, answering with a
 * status code or a HostBool. The slots' places in the virtual table come from IZARN, so the order
 * of the overrides here has no effect on the host.
 */
#pragma once

#include <ZARN/IZARN.h>

/// The provider object. It holds nothing, so threads share it freely.
class ZARNImplementation final : public IZARN {
public:
    // Gives the same answer as DescribeProvider, which needs no provider object.
    StatusCode ZARN_CALL GetDescription(char* kind, char* shortText, char* longText, int32_t* number) override;
    // WrongParameter for a null `out`; otherwise the status is that of MakeEntity.
    StatusCode ZARN_CALL CreateEntity(EntityTypeCode code, IZARNEntity** out) override;
    // A caller lists the drives by raising the index until the answer is EndOfList. `out` is a
    // buffer without a size, which the caller must make large enough.
    StatusCode ZARN_CALL GetRemovableDrive(uint32_t index, char* out) override;
    // Both the drive and `out` must be given, or the answer is WrongParameter.
    StatusCode ZARN_CALL CreatePerformer(const char* drive, ICPPerformer** out) override;
    HostBool ZARN_CALL GetKeyParametersId(uint32_t index, int32_t* id) override;
    HostBool ZARN_CALL GetKeyParameters(int32_t id, char* algorithm, char* domain, int32_t* bits) override;
    HostBool ZARN_CALL GetHashAlgorithmId(uint32_t index, int32_t* id) override;
    HostBool ZARN_CALL GetHashAlgorithm(int32_t id, char* name, int32_t* bits) override;
    void* ZARN_CALL Allocate(uint32_t size) override;
    // Takes back what Allocate gave. The two belong together: memory from the host's own allocator
    // does not belong here.
    void ZARN_CALL Free(void* memory) override;
    HostBool ZARN_CALL AllocateBlob(HostBlob* blob, uint32_t size) override;
    void ZARN_CALL FreeBlob(HostBlob* blob) override;
    // Empties the fields alone. Memory that the blob owned is lost unless another pointer to it
    // remains; FreeBlob is the call that gives it back.
    void ZARN_CALL ClearBlob(HostBlob* blob) override;
    HostBool ZARN_CALL CompareBlobs(const HostBlob* a, const HostBlob* b) override;
    // An empty file answers OutOfMemory, as ReadWholeFile does, and `out` is filled on success
    // alone.
    StatusCode ZARN_CALL ReadFile(const char* path, HostBlob* out) override;
    // Writes over the file in place, so a failure partway leaves what was written so far. A blob
    // without bytes is refused with WrongParameter before the file is touched.
    StatusCode ZARN_CALL WriteFile(const char* path, const HostBlob* data) override;
    // Answers -1 when either time is null, without comparing.
    int32_t ZARN_CALL CompareTimes(const HostTime* a, const HostTime* b) override;
    // False for a null pointer or a time that cannot be converted; `local` then keeps its value.
    // The three conversions below follow the same rule for their outputs.
    HostBool ZARN_CALL UTCToLocal(const HostTime* utc, HostTime* local) override;
    HostBool ZARN_CALL LocalToUTC(const HostTime* local, HostTime* utc) override;
    HostBool ZARN_CALL TimeToSeconds(const HostTime* time, int64_t* seconds) override;
    HostBool ZARN_CALL SecondsToTime(int64_t seconds, HostTime* time) override;
    char* ZARN_CALL BytesToHex(const HostBlob* data) override;
    char* ZARN_CALL BytesToHexBuffer(const HostBlob* data, char* out) override;
    HostBool ZARN_CALL HexToBytes(const char* text, HostBlob* out) override;
    char* ZARN_CALL BytesToBase64(const HostBlob* data) override;
    HostBool ZARN_CALL Base64ToBytes(const char* text, HostBlob* out) override;
    HostBool ZARN_CALL IsPrintable(const char* text) override;
    HostBool ZARN_CALL IsAlphanumeric(const char* text) override;
    HostBool ZARN_CALL Base36ToNumber(const char* text, int32_t* value) override;
    char* ZARN_CALL NumberToBase36(int32_t value, char* buffer) override;
    HostBool ZARN_CALL CRC32(const HostBlob* data, uint32_t* crc) override;
    HostBool ZARN_CALL OIDToString(const char* dottedOID, char* name) override;
    HostBool ZARN_CALL StringToOID(const char* name, char* dottedOID) override;
    HostBool ZARN_CALL KeyUsageToText(uint32_t bits, char* out) override;
    HostBool ZARN_CALL GetRevocationReasonId(uint32_t index, int32_t* code) override;
    HostBool ZARN_CALL GetRevocationReason(int32_t code, char* out) override;
    HostBool ZARN_CALL GetCertificateType(int32_t type, char* out) override;
    HostBool ZARN_CALL GetCVCRole(int32_t role, char* out) override;
    HostBool ZARN_CALL GetAccessRightId(uint32_t index, int32_t* bit) override;
    HostBool ZARN_CALL AccessRightsToText(uint32_t bits, char* out) override;
    HostBool ZARN_CALL GetErrorText(StatusCode code, char* out) override;
    HostBool ZARN_CALL EncodeInteger(int32_t value, HostBlob* der) override;
    HostBool ZARN_CALL DecodeInteger(const HostBlob* der, int32_t* value, uint32_t* encodedLength) override;
    HostBool ZARN_CALL EncodeString(const char* text, HostBlob* der) override;
    HostBool ZARN_CALL DecodeString(const HostBlob* der, char** text, uint32_t* encodedLength) override;
    HostBool ZARN_CALL EncodeOID(const char* dottedOID, HostBlob* der) override;
    HostBool ZARN_CALL DecodeOID(const HostBlob* der, char** dottedOID, uint32_t* encodedLength) override;
    HostBool ZARN_CALL GetKeyDataKindId(uint32_t index, int32_t* kind) override;
    HostBool ZARN_CALL GetKeyDataKind(int32_t kind, char* out) override;
    HostBool ZARN_CALL AppendKeyDataSuffix(int32_t kind, const char* name, char* out) override;
    void ZARN_CALL Destroy(uint32_t flags) override;
    // Hands out this same object without counting a reference, so the pointer holds no longer than
    // the caller's own reference to the provider.
    StatusCode ZARN_CALL GetInterface(IZARN** out) override;
};

/// As ZARNGetDescription.
StatusCode DescribeProvider(char* kind, char* shortText, char* longText, int32_t* number) noexcept;

/// Makes the provider object if there is none, and counts a reference to it. \return CreationFailed.
StatusCode AcquireProvider() noexcept;
/// Ends the provider object with its last reference.
void ReleaseProvider() noexcept;
