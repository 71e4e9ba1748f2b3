#pragma once

// Secure messaging of ICAO Doc 9303-11, 9.8, from the chip's side: each protected command is checked (its MAC first)
// and decrypted, each response encrypted and MACed, with the send sequence counter advanced for both.

#include "Cryptography.h"

namespace SampleChip {

class SecureChannel {
public:
    /// The counter has the cipher's block size: 0 after PACE and chip authentication, from the challenges after BAC.
    SecureChannel(Cipher cipher, Secret kEnc, Secret kMac, Secret sendSequenceCounter);

    /// The command as the terminal meant it. A missing DO 8E is Refusal(SecureMessagingObjectsMissing), any other
    /// fault (MAC, padding, unexpected objects) Refusal(SecureMessagingObjectsIncorrect); after either the channel
    /// must be dropped.
    Command Unprotect(const Command& command);
    /// DO 87 (with the data, if any), DO 99 and DO 8E, then the status word.
    Bytes Protect(const Response& response);

private:
    Secret NextIV();
    Bytes MacOver(ByteView data) const;

    Cipher m_cipher;
    Secret m_kEnc;
    Secret m_kMac;
    Secret m_counter;
};

} // namespace SampleChip
