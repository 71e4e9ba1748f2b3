#pragma once

#include <ZARN/IEACEphemeralKeys.h>

/// One chip-authentication run (BSI TR-03110-3, 3.4), reached through IChipAuthentication::GetAuthenticator and
/// owned by that entity: Release does nothing. Its steps, in order: Init with the terminal's ephemeral keys, Agree
/// with the chip's static public key, in version 2 VerifyToken, then IChipAuthentication::GetSessionKeys. A failed
/// key step or token check leaves no session keys.
class ICAAuthenticator : public IZARNEntity {
public:
    /// Slot 2. Agrees the shared secret with the chip's public key; version 1 derives the session keys from it.
    /// \param chipPublicKey  DH: y, big-endian. ECDH: an encoded point, such as 04 || X || Y.
    /// \return WrongParameter for a null or empty key; WrongState before Init; TransformationFailed for a key that is
    ///         not on the terminal's domain, and for keys whose protocol is no chip-authentication protocol.
    virtual StatusCode ZARN_CALL Agree(const HostBlob* chipPublicKey) = 0;

    /// Slot 3. Version 2: derives the session keys from the secret and the chip's nonce, and checks the chip's
    /// token over the terminal's public key.
    /// \param token  The chip's 8-byte authentication token.
    /// \param nonce  The chip's nonce r, of 8 bytes (longer ones are cut to 8).
    /// \return WrongParameter for a null or empty argument or a nonce shorter than 8 bytes; NotSupported in
    ///         version 1; TransformationFailed before Agree; OutOfMemory for a token that differs.
    virtual StatusCode ZARN_CALL VerifyToken(const HostBlob* token, const HostBlob* nonce) = 0;

    /// Slot 4. Takes a copy of the terminal's key pair and its protocol OID; the host keeps and releases `keys`.
    /// \param keys  An entity of EntityType::EACEphemeralKeys, set to a chip-authentication protocol OID and the
    ///              chip's domain, with a key pair.
    /// \return WrongParameter for null; WrongState for keys without a protocol or without a key pair, and for an
    ///         entity of another type.
    virtual StatusCode ZARN_CALL Init(IEACEphemeralKeys* keys) = 0;

    /// Slot 5. Forgets the key pair that Init took.
    virtual void ZARN_CALL ReleaseKey() = 0;

protected:
    ~ICAAuthenticator() = default;
};
