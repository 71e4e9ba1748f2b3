#pragma once

#include <ZARN/Entity.h>

// Secure messaging (ICAO Doc 9303-11, section 9.8): commands are wrapped into an encrypted DO 87, a DO 97 for Le and
// a MAC in DO 8E; responses are checked and decrypted. The host sends and receives the bytes.

/// A command APDU as the host would send it in the clear.
struct APDUCommand {
    uint8_t cla; ///< Not used: a protected command always has the class byte 0x0C.
    uint8_t ins;
    uint8_t p1;
    uint8_t p2;
    /// Null for a command without data. At most 65,519 bytes are protected without Le, and with Le 65,511 under TDEA
    /// and 65,503 under AES: the data objects must fit the 65,535 bytes that an extended Lc counts.
    const uint32_t* dataLength;
    const uint8_t* data;            ///< dataLength bytes.
    const uint32_t* expectedLength; ///< Null for a command without Le; 0 to 0xFFFFFF.
};

/// A protected response APDU as the chip sent it.
/// The record has no length field of its own: the library walks the body by the lengths that its data objects
/// declare, and those come from the chip, unchecked.
/// Pass the body at the start of a buffer of 65,600 bytes that is zero after the chip's answer. The library reads at
/// most 65,536 bytes of cryptogram and their framing, 65,561 bytes in all, so it stays inside that buffer whatever
/// lengths the chip claims. A shorter buffer lets a claimed length read past its end.
struct APDUResponse {
    const uint8_t* body; ///< The data objects, without SW1 SW2.
    uint16_t statusWord; ///< SW1 in the high byte.
};

/// What both flavours of secure messaging share.
/// Each call advances the send sequence counter by one before it uses it, also when the call fails; a host keeps both
/// sides in step by setting the counter again. Send one command, then unprotect its response. An EAC counter stops at
/// all ones, whose value serves one message: after it every call answers 6 until the counter is set again, so that no
/// value serves twice. BAC's counter of 8 bytes wraps to zero.
class ISecureMessaging : public IZARNEntity {
public:
    /// Encrypts the command's data into DO 87, adds DO 97 for Le and the MAC in DO 8E.
    /// Data objects of more than 255 bytes get the extended length form: Lc 00 HH LL and Le 00 00.
    /// \param protectedCommand  The whole APDU to send; free it with IZARN::FreeBlob.
    /// \return 3 for a null argument, or for data of a non-zero length without bytes; 1 while the counter is not set;
    ///         2 before the keys are set; 6 (EAC) once the counter is all ones and cannot advance; 34 when the cipher
    ///         or MAC cannot be made; 0xFFFE for any other failure, data objects of more than 65,535 bytes and an
    ///         expected length above 0xFFFFFF among them.
    virtual StatusCode ZARN_CALL ProtectCommand(const APDUCommand* command, HostBlob* protectedCommand) = 0;

    /// Checks the MAC of a chip's response and only then decrypts its data (DO 87, or DO 85).
    /// \param data  Filled only if the response carries a cryptogram; free it with IZARN::FreeBlob. A cryptogram of
    ///              no data (one block of padding) gives the length 0 and a null data pointer.
    /// \param statusWord  The record's status word, written once the MAC is right.
    /// \return 3 for a null argument; 1 while the counter is not set; 2 before the keys are set; 6 (EAC) once the
    ///         counter is all ones and cannot advance, with nothing read or written; 10 when the status word in DO 99
    ///         differs from the record's (statusWord is written, data is not); 34 when the cipher or MAC cannot be
    ///         made; 0xFFFE for a wrong MAC, a malformed body or one that cannot be read.
    virtual StatusCode ZARN_CALL UnprotectResponse(const APDUResponse* response, HostBlob* data,
                                                   uint32_t* statusWord) = 0;

protected:
    ~ISecureMessaging() = default;
};

/// Secure messaging after BAC: two-key TDEA, the ISO 9797-1 retail MAC and an 8-byte counter.
class IBACSecureMessaging : public ISecureMessaging {
public:
    /// \param ksEnc, ksMac  The session keys of IBAC::GetSessionKeys, 16 bytes each; copied.
    /// \return 3 for a null blob or one of another length.
    virtual StatusCode ZARN_CALL SetKeys(const HostBlob* ksEnc, const HostBlob* ksMac) = 0;

    /// \param out  8 bytes, big-endian.
    /// \return 3 for null; 2 before SetSendSequenceCounter.
    virtual StatusCode ZARN_CALL GetSendSequenceCounter(uint8_t* out) = 0;

    /// \param in  8 bytes, big-endian: the counter of IBAC::GetSendSequenceCounter. Set it before the first command.
    /// \return 3 for null.
    virtual StatusCode ZARN_CALL SetSendSequenceCounter(const uint8_t* in) = 0;

protected:
    ~IBACSecureMessaging() = default;
};

/// Secure messaging after PACE or chip authentication, in one of four suites.
class IEACSecureMessaging : public ISecureMessaging {
public:
    /// Chooses the suite and copies its keys; the counter is not touched, and one of another suite's block size
    /// counts as not set.
    /// \param suite  1 TDEA with the retail MAC (KSenc 16 to 24 bytes, KSmac 8 to 16); 2, 3, 4 AES-128, AES-192,
    ///               AES-256 with CMAC (both keys of the cipher's length). The counter has one block of the cipher.
    /// \return 5 for another suite; 3 for a null or empty key, or one of a length that the suite does not take;
    ///         34 when the suite's cipher or MAC cannot be made.
    virtual StatusCode ZARN_CALL Init(uint32_t suite, const HostBlob* kEnc, const HostBlob* kMac) = 0;

    /// \param ssc  One block of the suite, big-endian; copied.
    /// \return 3 for null, or another length (so always before Init).
    virtual StatusCode ZARN_CALL SetSendSequenceCounter(const HostBlob* ssc) = 0;

    /// Sets the counter to zero, as after PACE and chip authentication.
    /// \return 0xFFFE before Init.
    virtual StatusCode ZARN_CALL ResetSendSequenceCounter() = 0;

    /// Adds one to the counter. A counter of all 0xFF bytes, and one not yet set, stay as they are.
    virtual void ZARN_CALL IncrementSendSequenceCounter() = 0;

protected:
    ~IEACSecureMessaging() = default;
};
