#pragma once

// Chip authentication version 1 with ECDH on brainpoolP256r1 and AES-128 (BSI TR-03110-1; ICAO Doc 9303-11),
// from the chip's side: MSE:Set AT, then GENERAL AUTHENTICATE with the terminal's ephemeral key. The chip
// proves itself implicitly: only the holder of the private key can continue the channel that follows.

#include "EllipticCurve.h"
#include "SecureChannel.h"

namespace SampleChip {

class ChipAuthentication {
public:
    /// Makes the chip's static key pair.
    ChipAuthentication();

    /// SubjectPublicKeyInfo with id-ecPublicKey and the curve's explicit parameters, which DG14 carries in a
    /// ChipAuthenticationPublicKeyInfo of id-PK-ECDH.
    Bytes PublicKeyInfo() const;

    /// MSE:Set AT's data: the protocol (80), with no key reference (the chip has one key). Refusal(WrongData) for
    /// another protocol, Refusal(ReferencedDataNotFound) for a key reference.
    void SetAuthenticationTemplate(ByteView data);
    bool Selected() const { return m_selected; }
    void Unselect() { m_selected = false; }

    struct Outcome {
        SecureChannel channel;
        /// Comp() of the terminal's ephemeral key, which terminal authentication signs.
        Bytes terminalKey;
    };
    /// GENERAL AUTHENTICATE with 7C {80 terminal's ephemeral public key}; the response data are 7C 00. Ends the
    /// selection; Refusal(ConditionsOfUseNotSatisfied) without one, Refusal(WrongData) for a point off the curve.
    Outcome GeneralAuthenticate(const Command& command);

private:
    EllipticCurve m_curve = EllipticCurve::BrainpoolP256r1();
    BigNumber m_privateKey;
    Point m_publicKey;
    bool m_selected = false;
};

} // namespace SampleChip
