/*
 * Builds a small passport authority in memory and issues sample documents from it. The constructor
 * makes two X.509 chains, one trusted and one not, and a card-verifiable chain of three
 * certificates whose last key lives on the drive. Issue then encodes the data groups, signs their
 * hashes and returns them with the chip's other settings, using the signers that the constructor
 * left in the members. The helpers that call the library turn a refusal into an exception, so a
 * constructed Issuer has both chains complete. The three accessors at the end hand out what an
 * inspection system needs to check and read these documents.
 */
#include "Issuer.h"

#include "Tlv.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string_view>

namespace {

// The specimen's data page (ICAO Doc 9303-4, appendix A), with a later date of expiry.
constexpr std::string_view MRZLine1 = "P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<";
// Differs from the genuine first line in the holder's name alone. The second line is shared, so
// the number, dates and check digits that open the channel stay valid for an altered document.
constexpr std::string_view ForgedMRZLine1 = "P<UTOMALLORY<<EVE<<<<<<<<<<<<<<<<<<<<<<<<<<<";
// Must agree with MRZInformation: L898902C3 with 6, 740812 with 2, 340415 with 9. The check digits
// weigh 7, 3, 1 in turn, so 340415 gives 21+12+0+28+3+5 = 69, hence 9. A new expiry date also
// changes the final digit of this line, which covers all these fields.
constexpr std::string_view MRZLine2 = "L898902C36UTO7408122F3404159ZE184226B<<<<<16";

constexpr const char* PACEProtocol = "0.4.0.127.0.7.2.2.4.2.2";        // id-PACE-ECDH-GM-AES-CBC-CMAC-128
constexpr int32_t PACEBrainpoolP256r1 = 13;                            // ICAO Doc 9303-11, 9.5.1
constexpr const char* ChipAuthenticationKey = "0.4.0.127.0.7.2.2.1.2"; // id-PK-ECDH
constexpr const char* ChipAuthentication = "0.4.0.127.0.7.2.2.3.2.2";  // id-CA-ECDH-AES-CBC-CMAC-128
constexpr const char* TerminalAuthentication = "0.4.0.127.0.7.2.2.2";  // id-TA

// Years are counted below as 365 days, so 15 * 365 days falls a few days short of fifteen calendar
// years.
constexpr int64_t Day = 24 * 60 * 60;

Bytes Text(std::string_view text)
{
    return {text.begin(), text.end()};
}

// The two lines are joined without a separator, as the MRZ object expects, and wrapped in the
// group's own tag 0x61.
Bytes DataGroup1(std::string_view firstLine)
{
    return Tlv(0x61, Tlv(0x5F1F, Text(std::string(firstLine) + std::string(MRZLine2))));
}

/// DER sorts the elements of a SET OF by their encodings.
Bytes SetOf(std::vector<Bytes> elements)
{
    // Compares byte by byte; a proper prefix sorts first and equal elements compare as not less,
    // which std::sort requires. In DG14 the terminal authentication entry starts 30 0D and the
    // chip authentication entry 30 0F, so the former comes first although Issue lists it last.
    std::sort(elements.begin(), elements.end(), [](const Bytes& a, const Bytes& b) {
        // The form with both end iterators is needed because the encodings can differ in length.
        const auto [left, right] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
        return right != b.end() && (left == a.end() || *left < *right);
    });
    Bytes content;
    for (const Bytes& element : elements) content.insert(content.end(), element.begin(), element.end());
    return Tlv(0x31, content);
}

// Reads the clock anew on every call. A negative count gives a time in the past.
HostTime DaysFromNow(IZARN& zarn, int64_t days)
{
    HostTime time{};
    if (!zarn.SecondsToTime(static_cast<int64_t>(std::time(nullptr)) + days * Day, &time))
        throw StepFailed("IZARN::SecondsToTime failed");
    return time;
}

// Generate writes the new key to a container rather than leaving it ready in the entity, so Load
// has to follow before the key is returned for signing.
Entity<ICPPrivateKey> NewKey(IZARN& zarn)
{
    auto key = Create<ICPPrivateKey>(zarn, EntityType::CPPrivateKey);
    Blob container(zarn);
    Check(key->Generate(KeyParametersId::Brainpool256, "", container.Out()), "ICPPrivateKey::Generate");
    Check(key->Load(container, ""), "ICPPrivateKey::Load");
    return key;
}

// The caller picks the serial number: 1 for a country signing CA, 2 for the document signer under
// it. Validity starts a day back, so validDays of 1095 spans 1096 days.
Entity<ICPCertificateProperties> X509Properties(IZARN& zarn, const char* commonName, int32_t serialNumber,
                                                int64_t validDays, uint32_t keyUsage)
{
    auto properties = Create<ICPCertificateProperties>(zarn, EntityType::CPCertificateProperties);
    Check(properties->SetCommonName(commonName), "ICPCertificateProperties::SetCommonName");
    Check(properties->SetLocation("UT", "Utopia", "Zenith"), "ICPCertificateProperties::SetLocation");
    Check(properties->SetOrganization("Utopia", "Passport Office"), "ICPCertificateProperties::SetOrganization");
    Check(properties->SetSerialNumber(serialNumber), "ICPCertificateProperties::SetSerialNumber");
    // From yesterday, so that the issuer's own validity covers the start of what it issues.
    const HostTime from = DaysFromNow(zarn, -1), to = DaysFromNow(zarn, validDays);
    Check(properties->SetValidity(&from, &to), "ICPCertificateProperties::SetValidity");
    Check(properties->SetKeyUsage(keyUsage), "ICPCertificateProperties::SetKeyUsage");
    return properties;
}

// Called twice with the same name and serial number, so the trusted and the untrusted CA differ in
// their keys, not in what they are called. Telling them apart takes a signature check.
Signer MakeCountrySigningCA(IZARN& zarn, const char* commonName)
{
    Signer csca{NewKey(zarn), {}};
    auto authority = Create<ICPCertificateAuthority>(zarn, EntityType::CPCertificateAuthority);
    auto properties =
        X509Properties(zarn, commonName, 1, 15 * 365, KeyUsageBit::CertificateSigning | KeyUsageBit::CRLSigning);
    Check(authority->CreateSelfSignedCertificate(csca.key.Get(), properties.Get(), HashAlgorithmId::SHA256,
                                                 csca.certificate.Out()),
          "ICPCertificateAuthority::CreateSelfSignedCertificate");
    return csca;
}

// The signer's key makes the request and the CA's key signs the certificate. The same properties
// go into both calls. Its 3 * 365 days end well within the CA's 15 * 365.
Signer MakeDocumentSigner(IZARN& zarn, const Signer& csca, const char* commonName)
{
    Signer signer{NewKey(zarn), {}};
    auto authority = Create<ICPCertificateAuthority>(zarn, EntityType::CPCertificateAuthority);
    auto properties = X509Properties(zarn, commonName, 2, 3 * 365, KeyUsageBit::DigitalSignature);
    Entity<ICPCertificateRequest> request;
    Check(authority->CreateRequest(signer.key.Get(), properties.Get(), HashAlgorithmId::SHA256, request.Out()),
          "ICPCertificateAuthority::CreateRequest");
    Check(authority->IssueCertificate(csca.key.Get(), csca.certificate.Get(), request.Get(), properties.Get(),
                                      HashAlgorithmId::SHA256, signer.certificate.Out()),
          "ICPCertificateAuthority::IssueCertificate");
    return signer;
}

// Every level of the chain gets the fingerprint right, because a terminal's effective rights are
// those that all certificates above it grant as well. Leaving it out at one level would close DG3
// to the terminal.
Entity<ICVCertificateProperties> CVProperties(IZARN& zarn, const char* mnemonic, uint32_t role, int64_t validDays)
{
    auto properties = Create<ICVCertificateProperties>(zarn, EntityType::CVCertificateProperties);
    Check(properties->SetHolderReference("UT", mnemonic, "00001"), "ICVCertificateProperties::SetHolderReference");
    const HostTime effective = DaysFromNow(zarn, 0), expiration = DaysFromNow(zarn, validDays);
    Check(properties->SetDates(&effective, &expiration), "ICVCertificateProperties::SetDates");
    Check(properties->SetRole(role), "ICVCertificateProperties::SetRole");
    Check(properties->SetAccessRights(AccessRightBit::Fingerprints), "ICVCertificateProperties::SetAccessRights");
    return properties;
}

/// The certificate of the subject's key under the issuer, by way of the subject's request.
Entity<ICVCertificate> IssueCV(IZARN& zarn, ICPPrivateKey* issuerKey, ICVCertificate* issuer, ICPPrivateKey* subjectKey,
                               ICVCertificateProperties* properties)
{
    auto authority = Create<ICVCertificateAuthority>(zarn, EntityType::CVCertificateAuthority);
    Entity<ICVCertificateRequest> request;
    Check(authority->CreateRequest(subjectKey, properties, HashAlgorithmId::SHA256, request.Out()),
          "ICVCertificateAuthority::CreateRequest");
    Entity<ICVCertificate> certificate;
    // The subject's key reaches this step through the request alone, which is why a key held on
    // the drive can be certified like one in memory.
    Check(authority->IssueCertificate(issuerKey, issuer, request.Get(), properties, HashAlgorithmId::SHA256,
                                      certificate.Out()),
          "ICVCertificateAuthority::IssueCertificate");
    return certificate;
}

/// The inspection system's key, generated on the drive; the entity that comes back holds it.
Entity<ICPPrivateKey> TerminalKey(IZARN& zarn, const char* drive)
{
    Entity<ICPPerformer> performer;
    Check(zarn.CreatePerformer(drive, performer.Out()), "IZARN::CreatePerformer");
    // Login comes before the key is generated on the drive, and SetPerformer before
    // GenerateAndStore, which ties the key entity to the drive.
    Check(performer->Login(TerminalDrivePassword), "ICPPerformer::Login");
    auto key = Create<ICPPrivateKey>(zarn, EntityType::CPPrivateKey);
    Check(key->SetPerformer(performer.Get()), "ICPPrivateKey::SetPerformer");
    // The name is the shared constant from Inspection.h, so that the inspection system can find
    // the same key later. Storing and loading must use the same name.
    Check(key->GenerateAndStore(KeyParametersId::Brainpool256, TerminalKeyName), "ICPPrivateKey::GenerateAndStore");
    Check(key->LoadStored(TerminalKeyName), "ICPPrivateKey::LoadStored");
    return key;
}

} // namespace

// Members are initialised in the order of their declaration in the class, so each CA must stay
// declared before the document signer that it issues.
Issuer::Issuer(IZARN& zarn, const char* drive)
    : m_zarn(zarn), m_csca(MakeCountrySigningCA(zarn, "Utopia CSCA")),
      m_documentSigner(MakeDocumentSigner(zarn, m_csca, "Utopia Document Signer")),
      m_untrustedCSCA(MakeCountrySigningCA(zarn, "Utopia CSCA")),
      m_untrustedSigner(MakeDocumentSigner(zarn, m_untrustedCSCA, "Utopia Document Signer"))
{
    auto authority = Create<ICVCertificateAuthority>(zarn, EntityType::CVCertificateAuthority);
    // The CVCA and verifier keys are local and end with the constructor, so no further
    // card-verifiable certificates can be issued afterwards. The X.509 signers keep theirs because
    // Issue signs with them.
    const Entity<ICPPrivateKey> cvcaKey = NewKey(zarn);
    const auto cvcaProperties = CVProperties(zarn, "CVCA", CVCRoleId::CVCA, 3 * 365);
    Check(authority->CreateSelfSignedCertificate(cvcaKey.Get(), cvcaProperties.Get(), HashAlgorithmId::SHA256,
                                                 m_cvca.Out()),
          "ICVCertificateAuthority::CreateSelfSignedCertificate");

    const Entity<ICPPrivateKey> verifierKey = NewKey(zarn);
    const auto verifierProperties = CVProperties(zarn, "DV", CVCRoleId::DomesticDV, 90);
    m_documentVerifier = IssueCV(zarn, cvcaKey.Get(), m_cvca.Get(), verifierKey.Get(), verifierProperties.Get());

    const Entity<ICPPrivateKey> terminalKey = TerminalKey(zarn, drive);
    // Lifetimes shrink down the chain, 1095, 90 and 30 days, so that no certificate outlasts its
    // issuer.
    const auto terminalProperties = CVProperties(zarn, "TERMINAL", CVCRoleId::InspectionSystem, 30);
    m_inspectionSystem =
        IssueCV(zarn, verifierKey.Get(), m_documentVerifier.Get(), terminalKey.Get(), terminalProperties.Get());
}

Bytes Issuer::Oid(const char* dotted) const
{
    Blob der(m_zarn);
    if (!m_zarn.EncodeOID(dotted, der.Out())) throw StepFailed(std::string("IZARN::EncodeOID failed for ") + dotted);
    return der.Copy();
}

// Gives the complete DER element with tag and length: 1 becomes 02 01 01.
Bytes Issuer::Integer(int32_t value) const
{
    Blob der(m_zarn);
    if (!m_zarn.EncodeInteger(value, der.Out())) throw StepFailed("IZARN::EncodeInteger failed");
    return der.Copy();
}

// Hashes and signs the genuine groups first and applies the document's alterations around that, so
// each flag spoils one property and leaves the rest valid. It changes no member and can be called
// again for further chips.
SampleChip::Personalisation Issuer::Issue(const SampleChip::SoftwareChip& chip, const Document& document) const
{
    const Bytes dg1 = DataGroup1(MRZLine1);
    // A biometric information template (ICAO Doc 9303-10, 4.7.3) whose data block stands in for a fingerprint.
    const Bytes dg3 = Tlv(
        0x63, Tlv(0x7F61,
                  Join({Integer(1),
                        Tlv(0x7F60, Join({Tlv(0xA1, Join({Tlv(0x87, Bytes{0x01, 0x01}), Tlv(0x88, Bytes{0x00, 0x07})})),
                                          Tlv(0x5F2E, Text("fingerprint of the holder, not a real one"))}))})));
    // Carries this chip's own public key, so the signed hash of DG14 binds the document to the
    // chip passed in. The files must not be loaded into a chip with another key.
    const Bytes dg14 =
        Tlv(0x6E, SetOf({Tlv(0x30, Join({Oid(ChipAuthenticationKey), chip.ChipAuthenticationPublicKey()})),
                         Tlv(0x30, Join({Oid(ChipAuthentication), Integer(1)})),
                         Tlv(0x30, Join({Oid(TerminalAuthentication), Integer(1)}))}));
    // The last element lists the outer tags of the groups present: 61 for DG1, 63 for DG3, 6E for
    // DG14. Adding a group means extending this list, the hash loop and the file map together.
    const Bytes com =
        Tlv(0x60, Join({Tlv(0x5F01, Text("0107")), Tlv(0x5F36, Text("040000")), Tlv(0x5C, Bytes{0x61, 0x63, 0x6E})}));

    auto lds = Create<ILDSSecurityObject>(m_zarn, EntityType::LDSSecurityObject);
    Check(lds->Begin(HashAlgorithmId::SHA256), "ILDSSecurityObject::Begin");
    // The first element spells out std::pair because the list's type is deduced from it; the
    // others are then plain braces. Pointers avoid copying the groups.
    for (const auto& [group, number] : {std::pair{&dg1, 1u}, {&dg3, 3u}, {&dg14, 14u}})
        Check(lds->AddDataGroup(In(*group), number), "ILDSSecurityObject::AddDataGroup");
    Blob content(m_zarn), sod(m_zarn);
    Check(lds->Encode(content.Out()), "ILDSSecurityObject::Encode");
    // Both signers carry the same names, so the choice shows up when the signature is followed up
    // to a trusted CSCA.
    const Signer& signer = document.trustedSigner ? m_documentSigner : m_untrustedSigner;
    auto securityObject = Create<ISOD>(m_zarn, EntityType::SOD);
    Check(
        securityObject->Create(signer.key.Get(), signer.certificate.Get(), content, HashAlgorithmId::SHA256, sod.Out()),
        "ISOD::Create");

    SampleChip::Personalisation personalisation;
    using namespace ElementaryFile;
    // The security object holds the hash of the genuine dg1, so swapping in the forged line here
    // makes the stored DG1 disagree with its signed hash while the signature itself still
    // verifies.
    personalisation.files = {{COM, com},
                             {SOD, sod.Copy()},
                             {DG1, document.dg1Altered ? DataGroup1(ForgedMRZLine1) : dg1},
                             {DG3, dg3},
                             {DG14, dg14}};
    // Without the flag the file is absent from the map, not empty. The set's one entry names the
    // protocol, its version 2 and the curve's parameter number 13.
    if (document.withCardAccess)
        personalisation.files[CardAccess] =
            SetOf({Tlv(0x30, Join({Oid(PACEProtocol), Integer(2), Integer(PACEBrainpoolP256r1)}))});
    personalisation.mrzInformation = MRZInformation;
    // The chip receives just the root of the card-verifiable chain; the two certificates below it
    // are for the inspection system to present.
    personalisation.cvcaCertificate = Encoded(m_zarn, m_cvca.Get());
    // The chip's clock: today, as the certificates' effective dates have it.
    const HostTime today = DaysFromNow(m_zarn, 0);
    char date[16];
    // Yields YYMMDD with leading zeros: 7 April 2031 becomes 310407. The conversions to unsigned
    // match what %u expects.
    std::snprintf(date, sizeof date, "%02u%02u%02u", today.year % 100u, unsigned{today.month}, unsigned{today.day});
    personalisation.currentDate = date;
    return personalisation;
}

// Exports the trusted CA's certificate; the second CA has no accessor, so documents signed under
// it lack an anchor on the inspection side.
Bytes Issuer::CountrySigningCA() const
{
    return Encoded(m_zarn, m_csca.certificate.Get());
}
Bytes Issuer::DocumentVerifier() const
{
    return Encoded(m_zarn, m_documentVerifier.Get());
}
// Hands out the certificate alone. The matching private key stays on the drive and is not kept in
// this object.
Bytes Issuer::TerminalCertificate() const
{
    return Encoded(m_zarn, m_inspectionSystem.Get());
}
