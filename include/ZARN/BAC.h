#pragma once

#include <ZARN/Entity.h>

// Basic access control (ICAO Doc 9303-11, section 4.3): the keys from the machine-readable zone, the terminal's side
// of the mutual authentication, and the session keys and counter for IBACSecureMessaging. The host sends the APDUs.

/// The terminal's side of the mutual authentication. It is part of its IBAC and lives as long as that.
class IBACAuthenticator : public IZARNEntity {
public:
    /// Makes the data of EXTERNAL AUTHENTICATE: E.IFD (32 bytes) and its MAC (8 bytes).
    /// \param rndIcc  The chip's 8-byte answer to GET CHALLENGE.
    /// \param rndIfd, kIfd  8 and 16 bytes of the terminal's, or both null to have the library draw them.
    /// \param out  40 bytes.
    /// \return 3 for a null rndIcc or out, or when just one of rndIfd and kIfd is null; 0xFFFE before the keys are
    ///         set (IBAC::SetMRZInformation or IBAC::SetKeySeed), or for any failure inside.
    virtual StatusCode ZARN_CALL BuildAuthentication(const uint8_t* rndIcc, const uint8_t* rndIfd, const uint8_t* kIfd,
                                                     uint8_t* out) = 0;

    /// Checks the chip's 40-byte answer to EXTERNAL AUTHENTICATE: its MAC, then the echoed RND.IFD.
    /// \param keySeed  16 bytes: the session key seed K.IFD xor K.ICC. Written only on success.
    /// \return 3 for null; 2 before BuildAuthentication; 0xFFFE for a wrong answer.
    virtual StatusCode ZARN_CALL CheckResponse(const uint8_t* response, uint8_t* keySeed) = 0;

protected:
    ~IBACAuthenticator() = default;
};

/// Basic access control.
/// Order: SetMRZInformation (or SetKeySeed), GetAuthenticator, BuildAuthentication with the chip's challenge,
/// CheckResponse with its answer, then GetSessionKeys and GetSendSequenceCounter for IBACSecureMessaging.
class IBAC : public IZARNEntity {
public:
    /// Derives the document basic access keys from a key seed of the host's own.
    /// \param seed  16 bytes; copied.
    /// \return 3 for null; 0xFFFE for a failure inside.
    virtual StatusCode ZARN_CALL SetKeySeed(const uint8_t* seed) = 0;

    /// Derives the document basic access keys from the MRZ information, which is the document's number, its holder's
    /// birth date and its expiry date, each closed by its check digit. The bytes are hashed as given, unchecked.
    /// \return 3 for a null pointer or a length of 0; 0xFFFE for a failure inside.
    virtual StatusCode ZARN_CALL SetMRZInformation(const uint8_t* mrzInformation, uint32_t length) = 0;

    /// The two keys that a 16-byte seed gives (SHA-1 with the counters 1 and 2, odd DES parity); the entity is not
    /// used or changed.
    /// \param kEnc, kMac  16 bytes each; free them with IZARN::FreeBlob. A blob filled before a failure stays filled.
    /// \return 3 for a null argument; 33 when a blob cannot be allocated; 0xFFFE for a failure inside.
    virtual StatusCode ZARN_CALL DeriveKeys(const uint8_t* seed, HostBlob* kEnc, HostBlob* kMac) = 0;

    /// \param ksEnc, ksMac  16 bytes each; free them with IZARN::FreeBlob.
    /// \return 3 for a null argument; 2 until IBACAuthenticator::CheckResponse accepts the answer to the last
    ///         IBACAuthenticator::BuildAuthentication; 0xFFFE for a failure inside.
    virtual StatusCode ZARN_CALL GetSessionKeys(HostBlob* ksEnc, HostBlob* ksMac) = 0;

    /// \param out  8 bytes: the last 4 of RND.ICC, then the last 4 of RND.IFD.
    /// \return 3 for null; 2 before IBACAuthenticator::BuildAuthentication.
    virtual StatusCode ZARN_CALL GetSendSequenceCounter(uint8_t* out) = 0;

    /// \param out  The embedded authenticator; it is not counted and is not released on its own.
    /// \return 3 for null.
    virtual StatusCode ZARN_CALL GetAuthenticator(IBACAuthenticator** out) = 0;

protected:
    ~IBAC() = default;
};
