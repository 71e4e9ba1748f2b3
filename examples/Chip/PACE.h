#pragma once

// PACE with the generic mapping on brainpoolP256r1 and AES-128 (ICAO Doc 9303-11, 4.4; BSI TR-03110-2), from
// the chip's side, with the MRZ as the password: MSE:Set AT, then four GENERAL AUTHENTICATE.

#include "EllipticCurve.h"
#include "SecureChannel.h"

#include <optional>
#include <string>

namespace SampleChip {

class PACE {
public:
    explicit PACE(const std::string& mrzInformation);

    /// MSE:Set AT's data: the protocol (80) and the password reference (83, 01 for the MRZ). Refusal(WrongData) for
    /// another protocol, Refusal(ReferencedDataNotFound) for another password. Starts a new run.
    void SetAuthenticationTemplate(ByteView data);

    struct Outcome {
        SecureChannel channel;
        /// ID_PICC of terminal authentication: Comp() of the chip's ephemeral public key.
        Bytes chipIdentifier;
    };
    /// One GENERAL AUTHENTICATE, its dynamic authentication data (7C) in and out; the last also gives the channel.
    /// Any refusal ends the run: Refusal(ConditionsOfUseNotSatisfied) for a step out of order, its chaining wrong or
    /// no run, Refusal(WrongData) for malformed data, a point off the curve or the terminal's key equal to the chip's,
    /// Refusal(VerificationFailed) for a wrong token.
    Bytes GeneralAuthenticate(const Command& command, std::optional<Outcome>& outcome);
    bool Running() const { return m_step != Step::None; }

private:
    enum class Step { None, Nonce, Mapping, KeyAgreement, Tokens };
    Bytes Advance(ByteView input, std::optional<Outcome>& outcome);

    Secret m_passwordKey;
    EllipticCurve m_curve = EllipticCurve::BrainpoolP256r1();
    Step m_step = Step::None;
    Secret m_nonce;
    Point m_mappedGenerator;
    Bytes m_publicKey;
    Bytes m_chipIdentifier;
    Bytes m_terminalKey;
    Secret m_kEnc;
    Secret m_kMac;
};

/// The input of the authentication tokens (BSI TR-03110-3, appendix D): 7F49 {06 protocol, 86 point}.
Bytes PublicKeyDataObject(ByteView protocol, ByteView point);

} // namespace SampleChip
