#pragma once

#include "Handles.h"
#include "Inspection.h"
#include "SoftwareChip.h"

// The issuing state's side: its authorities, made with the library's own, and the documents that they issue.

/// What BAC and PACE with the MRZ password hash (ICAO Doc 9303-11, 4.3.2): the document's number, its holder's birth
/// date and its expiry date, each closed by its check digit, as an inspection system reads them off the data page.
inline constexpr const char* MRZInformation = "L898902C3674081223404159";

struct Signer {
    Entity<ICPPrivateKey> key;
    Entity<ICPCertificate> certificate;
};

class Issuer {
public:
    /// What a document has and whether it has been tampered with.
    struct Document {
        bool withCardAccess = true; ///< Without EF.CardAccess the chip offers BAC alone.
        bool trustedSigner = true;  ///< Otherwise signed under a CSCA that no inspection system trusts.
        bool dg1Altered = false;    ///< DG1 changed after the security object was signed.
    };

    /// Makes the country signing CA and its document signer, a second CA that nobody trusts with a document signer of
    /// its own, and the card-verifiable chain CVCA, DV and inspection system. The inspection system's private key is
    /// generated on the drive, under TerminalKeyName and TerminalDrivePassword, and stays there.
    /// \throws StepFailed if the library refuses a step.
    Issuer(IZARN& zarn, const char* drive);

    /// The files of a document for this chip, whose chip-authentication key DG14 carries.
    SampleChip::Personalisation Issue(const SampleChip::SoftwareChip& chip, const Document& document) const;

    /// What the inspection system trusts and presents: DER of the CSCA, the DV and its own certificate.
    Bytes CountrySigningCA() const;
    Bytes DocumentVerifier() const;
    Bytes TerminalCertificate() const;

private:
    Bytes Oid(const char* dotted) const;
    Bytes Integer(int32_t value) const;

    IZARN& m_zarn;
    Signer m_csca;
    Signer m_documentSigner;
    Signer m_untrustedCSCA;
    Signer m_untrustedSigner;
    Entity<ICVCertificate> m_cvca;
    Entity<ICVCertificate> m_documentVerifier;
    Entity<ICVCertificate> m_inspectionSystem;
};
