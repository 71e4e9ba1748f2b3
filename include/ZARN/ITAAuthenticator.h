#pragma once

#include <ZARN/Entity.h>

class ICPPrivateKey;

/// The terminal's signature of terminal authentication (BSI TR-03110-3, 3.3), reached through
/// ITerminalAuthentication::GetAuthenticator and owned by that entity: Release does nothing. It keeps no state: the
/// host builds the parts of the message and sends the certificates and the signature to the chip.
class ITAAuthenticator : public IZARNEntity {
public:
    /// Slot 2. Signs partC || partB || partA || auxiliaryData with the key that a private key entity holds. For BSI
    /// TR-03110 partC is the chip's identifier ID_PICC, partB its challenge r_PICC and partA the terminal's
    /// compressed ephemeral public key (IEACEphemeralKeys::GetCompressedPublicKey).
    /// \param key           An entity of EntityType::CPPrivateKey; the host keeps it.
    /// \param signatureOID  Dotted text of a signature algorithm that the library names, such as the
    ///                      terminal-authentication OIDs 0.4.0.127.0.7.2.2.2.1.1 to .1.6 (RSA) and .2.1 to .2.5
    ///                      (ECDSA).
    /// \param fixedRandom   Null for the library's generator; otherwise the bytes that the signer draws, in order, for
    ///                      known answers.
    /// \param auxiliaryData May be null.
    /// \param signature     ECDSA: r || s, each as long as the order. RSA: as long as the modulus. Free it with
    ///                      IZARN::FreeBlob.
    /// \return WrongParameter for a null or empty argument, an OID text of more than 256 characters, an entity
    ///         that is no private key entity, or an OID of another key algorithm than the key's (an ECDSA scheme for
    ///         an RSA key, or the reverse); WrongState for a key entity that holds no key; NotSupported for an OID
    ///         without a name; TransformationFailed when signing fails, as when fixedRandom runs out.
    virtual StatusCode ZARN_CALL Sign(ICPPrivateKey* key, const char* signatureOID, const HostBlob* partA,
                                      const HostBlob* partB, const HostBlob* partC, const HostBlob* fixedRandom,
                                      const HostBlob* auxiliaryData, HostBlob* signature) = 0;

protected:
    ~ITAAuthenticator() = default;
};
