#pragma once

// Basic access control of ICAO Doc 9303-11, 4.3, from the chip's side: GET CHALLENGE, then EXTERNAL AUTHENTICATE
// with the terminal's cryptogram under the document basic access keys from the MRZ.

#include "SecureChannel.h"

#include <optional>
#include <string>

namespace SampleChip {

class BasicAccessControl {
public:
    explicit BasicAccessControl(const std::string& mrzInformation);

    /// RND.ICC, kept for the next ExternalAuthenticate alone.
    Bytes GetChallenge();

    struct Outcome {
        Bytes response;
        SecureChannel channel;
    };
    /// E_IFD || M_IFD in, E_ICC || M_ICC and the 3DES channel out. Refusal(ConditionsOfUseNotSatisfied) without a
    /// challenge, Refusal(WrongLength) for another length, Refusal(VerificationFailed) for a wrong MAC or a challenge
    /// that is not echoed. The challenge is spent either way.
    Outcome ExternalAuthenticate(ByteView cryptogram);

private:
    Secret m_kEnc;
    Secret m_kMac;
    std::optional<Secret> m_challenge;
};

} // namespace SampleChip
