#pragma once

#include <ZARN/Entity.h>

/// The kinds of SecurityInfo that ISIDataGroup counts and reads.
namespace SecurityInfoKind {
inline constexpr uint32_t ChipAuthenticationPublicKey = 1;
inline constexpr uint32_t ChipAuthentication = 2;
inline constexpr uint32_t TerminalAuthentication = 3;
inline constexpr uint32_t PACE = 4;
} // namespace SecurityInfoKind

/// The SecurityInfos of a document (BSI TR-03110-3, A.1.1): what EF.CardAccess, EF.CardSecurity or data group 14 say
/// of the chip's access protocols. Made by IZARN::CreateEntity with EntityType::SIDataGroup.
///
/// The getters take the index of an info among those of its kind, from 0, in the order of the SET; an index from the
/// count on answers EndOfList. Before a successful Decode they answer WrongFormat (and GetCount WrongState).
/// A protocol is handed out as its dotted text with a terminating zero, in a buffer of 257 bytes; a longer text
/// answers FieldTooLong. Numbers above 2147483647 are handed out as 2147483647.
class ISIDataGroup : public IZARNEntity {
public:
    /// Slot 2. Replaces what was held.
    /// \param in  The SET itself (first byte 0x31), or that SET inside one wrapper, such as data group 14's 0x6E.
    /// \return WrongFormat if any info is malformed or of a protocol other than the four kinds'; so also for the
    ///         PACE domain parameter infos, and for chip authentication domain parameter infos. Nothing is held then.
    virtual StatusCode ZARN_CALL Decode(const HostBlob* in) = 0;

    /// Slot 3. How many infos of a SecurityInfoKind there are.
    /// \return WrongParameter for another kind.
    virtual StatusCode ZARN_CALL GetCount(uint32_t kind, uint32_t* count) = 0;

    /// Slot 4. A ChipAuthenticationInfo.
    /// \param keyID  0 if the info has none.
    virtual StatusCode ZARN_CALL GetChipAuthenticationInfo(uint32_t index, char* protocol, int32_t* version,
                                                           int32_t* keyID) = 0;

    /// Slot 5. A TerminalAuthenticationInfo.
    /// \param fileID, shortFileID  The info's own identifiers as big-endian numbers, 0 if it has none.
    /// \return WrongFormat for an identifier of more than 4 bytes.
    virtual StatusCode ZARN_CALL GetTerminalAuthenticationInfo(uint32_t index, char* protocol, int32_t* version,
                                                               int32_t* fileID, int32_t* shortFileID) = 0;

    /// Slot 6. A ChipAuthenticationPublicKeyInfo's key, in the form that chip authentication takes.
    /// \param publicKey   DH: y, big-endian without leading zeros; EC: 04 || X || Y, each the size of p, whatever
    ///                    form the info has. Free it with IZARN::FreeBlob.
    /// \param parameters  DH: the X9.42 DomainParameters SEQUENCE { p, g, q }; EC: explicit ECParameters, also for a
    ///                    named curve. Free it with IZARN::FreeBlob.
    /// \param keyID       0 if the info has none.
    /// \return WrongFormat for a key that is neither DH nor EC, or that does not decode, for a DH y of 0 and for a DH
    ///         group without q; the outputs are then not filled.
    virtual StatusCode ZARN_CALL GetChipAuthenticationPublicKey(uint32_t index, char* protocol, HostBlob* publicKey,
                                                                HostBlob* parameters, int32_t* keyID) = 0;

    /// Slot 7. A PACEInfo.
    /// \param parameterID     The standardised domain parameter identifier (ICAO Doc 9303-11, 9.5.1), -1 if the info
    ///                        has none; may be null.
    /// \param parametersName  The name of that domain, such as "Brainpool256r1", as IEACEphemeralParameters::
    ///                        SetDomainByName takes it; empty if the info has no identifier. 257 bytes; may be null.
    /// \return NotSupported, with the other outputs written, for an identifier that has no standardised name.
    virtual StatusCode ZARN_CALL GetPACEInfo(uint32_t index, char* protocol, int32_t* version, int32_t* parameterID,
                                             char* parametersName) = 0;

    /// Slot 8 is the library's own; a host calls Release.
    virtual void ZARN_CALL Destroy(uint32_t flags) = 0;

    /// Slot 9. Forgets what was decoded.
    virtual void ZARN_CALL Clear() = 0;

protected:
    ~ISIDataGroup() = default;
};
