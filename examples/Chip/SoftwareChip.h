#pragma once

// A travel document's chip in software, for the sample inspection: an independent peer that speaks ISO/IEC 7816-4
// APDUs as an eMRTD chip does (ICAO Doc 9303-10 and -11, BSI TR-03110), with its cryptography done by OpenSSL.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace SampleChip {

using Bytes = std::vector<uint8_t>;

/// What the issuer writes into the chip.
struct Personalisation {
    /// The elementary files by file identifier: 0x011C EF.CardAccess (in the master file; without it the chip
    /// offers BAC alone), and in the eMRTD application 0x011E EF.COM, 0x011D EF.SOD, 0x0101 DG1, 0x0103 DG3 (readable
    /// only after terminal authentication with the right to read it), 0x010E DG14.
    std::map<uint16_t, Bytes> files;
    /// The MRZ information of ICAO Doc 9303-11, 4.3 (document number, date of birth, date of expiry, each with its
    /// check digit), from which the BAC keys and the PACE password come.
    std::string mrzInformation;
    /// The card-verifiable certificate of the country verifying CA (0x7F21 ...): the chip's trust point.
    Bytes cvcaCertificate;
    /// The chip's notion of today, YYMMDD; terminal authentication moves it on to the latest effective date of a
    /// verified DV certificate, as TR-03110 has it.
    std::string currentDate;
};

class SoftwareChip {
public:
    /// Makes the chip's own chip-authentication key pair (ECDH on brainpoolP256r1), as chips generate it on-card.
    SoftwareChip();
    ~SoftwareChip();
    SoftwareChip(const SoftwareChip&) = delete;
    SoftwareChip& operator=(const SoftwareChip&) = delete;

    /// The chip-authentication public key as a SubjectPublicKeyInfo (id-ecPublicKey, with the curve's explicit
    /// parameters), for the ChipAuthenticationPublicKeyInfo (id-PK-ECDH) of the issuer's DG14.
    Bytes ChipAuthenticationPublicKey() const;

    /// Writes the files and secrets, and starts a session as Reset does. Throws std::invalid_argument for a CVCA
    /// certificate (without domain parameters, or of another algorithm than ECDSA with SHA-256) or a date that the
    /// chip cannot take.
    void Personalise(Personalisation personalisation);

    /// Starts a new session, as when the chip is powered up again: the master file selected, no secure channel, no
    /// protocol under way, no access rights.
    void Reset();

    /// One command APDU in, its response APDU (data, SW1, SW2) out. Malformed or unexpected commands get the status
    /// words a real chip gives; a secure-messaging error ends the secure channel.
    Bytes Transmit(std::span<const uint8_t> apdu);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace SampleChip
