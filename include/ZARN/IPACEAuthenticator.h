#pragma once

#include <ZARN/IEACEphemeralKeys.h>

/// The terminal's second half of PACE (ICAO Doc 9303-11, 4.4.3.3 and 4.4.3.4), reached through
/// IPACE::GetAuthenticator and owned by that entity: Release does nothing. Its steps, in order: Init with the
/// ephemeral keys on the mapped domain, Agree with the chip's ephemeral public key, ComputeToken for the chip,
/// VerifyToken with the chip's token, then IPACE::GetSessionKeys. A step answers WrongState until the steps before it
/// have succeeded. A failed token step leaves no session keys.
class IPACEAuthenticator : public IZARNEntity {
public:
    /// Slot 2. Takes a copy of the terminal's ephemeral key pair and its PACE protocol OID; the host keeps and
    /// releases `keys`. Session keys of an earlier Agree stay.
    /// \param keys  An entity of EntityType::EACEphemeralKeys, set to the PACE OID and the mapped domain, with a key
    ///              pair.
    /// \return WrongParameter for null, and in role 1 for an integrated-mapping OID; WrongState for keys without an
    ///         OID or without a key pair, and for an entity of another type; NotSupported for a role other than 1 or 2;
    ///         TransformationFailed in role 1 for an OID outside the PACE table.
    virtual StatusCode ZARN_CALL Init(IEACEphemeralKeys* keys) = 0;

    /// Slot 3. Forgets the key pair that Init took; the session keys stay.
    virtual void ZARN_CALL ReleaseKey() = 0;

    /// Slot 4. Agrees the shared secret with the chip's ephemeral public key and derives KEnc and KMac from it.
    /// \param chipPublicKey  DH: y, big-endian. ECDH: an encoded point, such as 04 || X || Y.
    /// \param chipKeyIdentifier  May be null. The compressed form of the chip's key (BSI TR-03110-3, A.2.2.3), the
    ///                           identifier of terminal authentication: ECDH its x-coordinate in the field's length,
    ///                           DH the SHA-1 of the key's bytes. Free it with IZARN::FreeBlob.
    /// \return WrongState before Init; WrongParameter for a null or empty key, or one equal to the terminal's own
    ///         public key or to the chip key of an earlier Agree; TransformationFailed for a key that is not an
    ///         element of the mapped domain, the identity among them; OutOfMemory when the identifier cannot be
    ///         handed out, which leaves no session keys.
    virtual StatusCode ZARN_CALL Agree(const HostBlob* chipPublicKey, HostBlob* chipKeyIdentifier) = 0;

    /// Slot 5. The terminal's authentication token: 8 bytes of the suite's MAC under KMac over the public-key data
    /// object of the chip's ephemeral key, for the chip.
    /// \param token  Free it with IZARN::FreeBlob.
    /// \return WrongState before Agree; WrongParameter for a null output; OutOfMemory or TransformationFailed, which
    ///         leave no session keys.
    virtual StatusCode ZARN_CALL ComputeToken(HostBlob* token) = 0;

    /// Slot 6. Checks the chip's token over the public-key data object of the terminal's ephemeral key, in constant
    /// time.
    /// \return Ok, with the session keys kept; OutOfMemory (33) for a token that is not exactly the expected 8 bytes,
    ///         which leaves no session keys; WrongState before Agree; WrongParameter for a null or empty token.
    virtual StatusCode ZARN_CALL VerifyToken(const HostBlob* chipToken) = 0;

protected:
    ~IPACEAuthenticator() = default;
};
