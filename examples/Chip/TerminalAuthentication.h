#pragma once

// Terminal authentication version 1 with ECDSA and SHA-256 (BSI TR-03110-1 and -3; ICAO Doc 9303-11),
// from the chip's side: the chain from the chip's trust point (CVCA) to the inspection system, verified one
// certificate at a time, then the inspection system's signature over the chip's challenge. The access rights that
// follow are those that every certificate of the chain grants.

#include "CVCertificate.h"
#include "EllipticCurve.h"

#include <optional>
#include <string>

namespace SampleChip {

class TerminalAuthentication {
public:
    /// The trust point: a CVCA certificate (7F21) with its domain parameters, and the chip's date, YYMMDD. Throws
    /// std::invalid_argument if either is malformed.
    TerminalAuthentication(ByteView cvcaCertificate, const std::string& currentDate);

    /// Opens a run, after chip authentication: ID_PICC, and Comp() of the terminal's chip-authentication key.
    void Start(Bytes chipIdentifier, Bytes terminalKey);
    /// Ends any run, and with it the rights.
    void Stop();

    // Each step outside a run or out of order is Refusal(ConditionsOfUseNotSatisfied), and malformed data is
    // Refusal(WrongData).

    /// MSE:Set DST {83 CAR}: the key to verify the next certificate with, the trust point or the key of the last
    /// certificate verified. Refusal(ReferencedDataNotFound) for another.
    void SetVerificationKey(ByteView data);
    /// PSO:Verify Certificate {7F4E body, 5F37 signature}. Refusal(VerificationFailed) for a wrong signature,
    /// Refusal(WrongData) for an expired certificate or one out of the role order CVCA, DV, IS.
    void VerifyCertificate(ByteView data);
    /// MSE:Set AT {83 CHR} of the inspection system just verified; Refusal(ReferencedDataNotFound) for another.
    void SetAuthenticationTemplate(ByteView data);
    /// GET CHALLENGE: r_PICC, for the next ExternalAuthenticate alone.
    Bytes GetChallenge();
    /// EXTERNAL AUTHENTICATE with the signature over ID_PICC || r_PICC || Comp(PK_PCD). Refusal(VerificationFailed)
    /// for a wrong one, after which the chain must be sent again.
    void ExternalAuthenticate(ByteView signature);

    /// The rights of the authenticated inspection system (bit 1 read DG3, bit 2 read DG4); 0 before.
    uint8_t Rights() const { return m_authenticated ? m_signer->rights : 0; }

private:
    struct Key {
        Bytes reference;
        Point point;
        Role role = Role::RootAuthority;
        uint8_t rights = 0;
    };
    const Key& SelectedKey() const;

    std::optional<EllipticCurve> m_curve;
    Key m_trustPoint;
    Date m_currentDate{};

    bool m_running = false;
    Bytes m_chipIdentifier;
    Bytes m_terminalKey;
    /// The key of the last certificate verified in this run.
    std::optional<Key> m_signer;
    enum class Selection { None, TrustPoint, Signer } m_selection = Selection::None;
    bool m_terminalSelected = false;
    std::optional<Bytes> m_challenge;
    bool m_authenticated = false;
};

} // namespace SampleChip
