#pragma once

#include "Card.h"

#include <map>
#include <string>

/// Where the inspection system keeps its private key for terminal authentication: a key file on its removable drive.
inline constexpr const char* TerminalKeyName = "InspectionSystem";
inline constexpr const char* TerminalDrivePassword = "sample inspection";

/// What an inspection system holds: the country signing CAs that it trusts, its card-verifiable certificates, and
/// its private key for terminal authentication, which it loads from its removable drive.
struct InspectionSystem {
    Entity<ICPCertificatesStore> trustedCSCAs;
    Entity<ICVCertificate> documentVerifier;
    Entity<ICVCertificate> certificate;
    Entity<ICPPrivateKey> key;
};

/// \throws StepFailed if the library refuses a certificate or the key on the drive.
InspectionSystem SetUpInspectionSystem(IZARN& zarn, ByteView trustedCSCA, ByteView documentVerifier,
                                       ByteView certificate, const char* drive);

/// One inspection of one document, step by step, in the order below. Each step answers what it found, for the
/// report, and throws StepFailed when the document fails it; after that the inspection is over.
/// It knows the profile of the sample documents: PACE with id-PACE-ECDH-GM-AES-CBC-CMAC-128 (else BAC), chip
/// authentication with id-CA-ECDH-AES-CBC-CMAC-128, terminal authentication in version 1.
class Inspection {
public:
    Inspection(IZARN& zarn, const InspectionSystem& system, SampleChip::SoftwareChip& chip, std::string mrzInformation);

    std::string ReadCardAccess();
    bool OffersPACE() const { return m_offersPACE; }
    std::string PACE();
    std::string BAC();
    std::string ReadDataGroups();
    std::string PassiveAuthentication();
    std::string ChipAuthentication();
    std::string TerminalAuthentication();
    std::string ReadDG3();

private:
    Bytes GeneralAuthenticate(bool chained, ByteView data, uint32_t answerTag);
    void OpenChannel(const HostBlob* kEnc, const HostBlob* kMac);
    Entity<IEACEphemeralKeys> EphemeralKeys(const char* protocol, const HostBlob* domain);
    Bytes OidValue(const char* dotted);
    /// Compares the hashes of data groups read with those of the security object.
    void CompareHashes(const std::map<uint32_t, const Bytes*>& groups);

    IZARN& m_zarn;
    const InspectionSystem& m_system;
    Card m_card;
    std::string m_mrzInformation;
    bool m_offersPACE = false;
    Entity<ISecureMessaging> m_channel;
    Bytes m_chipIdentifier; ///< ID_PICC, which terminal authentication signs.
    Bytes m_sod, m_dg1, m_dg14;
    uint32_t m_hashAlgorithm = 0;
    std::map<uint32_t, Bytes> m_signedHashes;
    Entity<IEACEphemeralKeys> m_chipAuthenticationKeys;
};
