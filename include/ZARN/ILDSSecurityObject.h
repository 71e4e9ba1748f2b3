#pragma once

#include <ZARN/Entity.h>

/// The LDS security object of a travel document (ICAO Doc 9303-10, 4.6.2.2): the hashes of its data groups under one
/// hash algorithm, made by IZARN::CreateEntity with EntityType::LDSSecurityObject.
///
/// To build one: Begin, AddDataGroup for each data group, Encode; the result is what ISOD::Create signs.
/// To read one, as passive authentication does with ISOD::GetContent's bytes: Decode, GetHashAlgorithm once, then
/// GetNextDataGroupHash until it answers EndOfList. The host hashes the data groups it read from the chip and compares
/// them with these itself. Building and reading exclude each other: each of Begin, Encode and Decode ends the other.
class ILDSSecurityObject : public IZARNEntity {
public:
    /// Slot 2. Forgets what was built or read; Begin must follow before anything is added.
    /// \return CreationFailed if memory runs out.
    virtual StatusCode ZARN_CALL Clear() = 0;

    /// Slot 3. Starts a new object of version 0 whose data groups are hashed with a HashAlgorithmId.
    /// \return WrongParameter for any other id; TransformationFailed if the object cannot be started.
    virtual StatusCode ZARN_CALL Begin(uint32_t hashAlgorithm) = 0;

    /// Slot 4. Hashes a data group and adds its hash, after those added before; numbers are neither sorted nor
    /// checked for repetition.
    /// \param dataGroup  The whole data group as the chip holds it, of at least one byte.
    /// \param number     1 to 16; otherwise WrongParameter.
    /// \return WrongState before Begin; TransformationFailed if the hash fails.
    virtual StatusCode ZARN_CALL AddDataGroup(const HostBlob* dataGroup, uint32_t number) = 0;

    /// Slot 5. The DER of the object built, which is then forgotten: another needs Begin again.
    /// \param out  Filled only on success; free it with IZARN::FreeBlob.
    /// \return WrongState before Begin, and after an Encode; OutOfMemory if the bytes cannot be handed out.
    virtual StatusCode ZARN_CALL Encode(HostBlob* out) = 0;

    /// Slot 6. Starts reading an object, and forgets what was built or read before.
    /// \return WrongFormat for anything but an object of version 0 (so also for version 1, which carries the LDS
    ///         version) and for malformed bytes; nothing is held then.
    virtual StatusCode ZARN_CALL Decode(const HostBlob* in) = 0;

    /// Slot 7. The HashAlgorithmId of the data-group hashes; call it once, after Decode and before the hashes.
    /// \return WrongState if there is nothing to read; WrongFormat for a hash that is not among the ids, after which
    ///         the hashes can still be read; WrongFormat for malformed bytes, after which nothing can be read.
    virtual StatusCode ZARN_CALL GetHashAlgorithm(uint32_t* hashAlgorithm) = 0;

    /// Slot 8. The next data-group hash, in the order of the object.
    /// \param number  The data-group number as the object has it, not checked against 1 to 16; may be null.
    /// \param hash    Filled only on success; free it with IZARN::FreeBlob. An empty hash comes out as the length 0
    ///                and a null data pointer. May be null, but not together with `number`.
    /// \return EndOfList after the last, after which nothing more can be read (WrongState); WrongFormat for a
    ///         malformed entry or a negative number, likewise the end of reading; OutOfMemory if the hash cannot be
    ///         handed out.
    virtual StatusCode ZARN_CALL GetNextDataGroupHash(uint32_t* number, HostBlob* hash) = 0;

protected:
    ~ILDSSecurityObject() = default;
};
