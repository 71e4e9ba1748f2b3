/*
 * Performs the steps of an eMRTD inspection against one chip: opening it with PACE or BAC, reading
 * and checking its files, renewing the session keys by chip authentication, proving the terminal's
 * rights and reading DG3. The steps depend on what earlier ones left in members. PACE and BAC set
 * m_chipIdentifier, ReadDataGroups fills the file contents, PassiveAuthentication keeps the signed
 * hashes, and ChipAuthentication keeps the ephemeral keys that TerminalAuthentication signs over.
 * Commands go through m_card under whichever channel was set last. A failed step throws
 * StepFailed; a finished one returns a line of text for its result.
 */
#include "Inspection.h"

#include "Tlv.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <tuple>

using namespace ElementaryFile;

namespace {

constexpr const char* PACEProtocol = "0.4.0.127.0.7.2.2.4.2.2";               // id-PACE-ECDH-GM-AES-CBC-CMAC-128
constexpr const char* ChipAuthenticationProtocol = "0.4.0.127.0.7.2.2.3.2.2"; // id-CA-ECDH-AES-CBC-CMAC-128
constexpr uint32_t AES128 = 2; // The suite of IEACSecureMessaging::Init that both protocols name.
constexpr uint16_t FileNotFound = 0x6A82;

const Bytes ApplicationIdentifier{0xA0, 0x00, 0x00, 0x02, 0x47, 0x10, 0x01}; // The eMRTD application.

// The characters without the terminating zero, as they go into a data object.
Bytes Text(const char* text)
{
    return {text, text + std::char_traits<char>::length(text)};
}

/// The algorithm and the data-group hashes of an LDS security object.
std::pair<uint32_t, std::map<uint32_t, Bytes>> ReadHashes(IZARN& zarn, const HostBlob* encoded)
{
    auto lds = Create<ILDSSecurityObject>(zarn, EntityType::LDSSecurityObject);
    Check(lds->Decode(encoded), "ILDSSecurityObject::Decode");
    uint32_t algorithm = 0;
    Check(lds->GetHashAlgorithm(&algorithm), "ILDSSecurityObject::GetHashAlgorithm");
    std::map<uint32_t, Bytes> hashes;
    // The list tells its end by a status of its own, so EndOfList is taken out before Check would
    // treat it as a failure.
    for (;;) {
        uint32_t number = 0;
        Blob hash(zarn);
        const StatusCode status = lds->GetNextDataGroupHash(&number, hash.Out());
        if (status == Status::EndOfList) break;
        Check(status, "ILDSSecurityObject::GetNextDataGroupHash");
        // emplace keeps the first entry and reports false for a repeated number. Refusing that
        // leaves no doubt about which hash a data group must match.
        if (!hashes.emplace(number, hash.Copy()).second)
            throw StepFailed("the security object has two hashes of DG" + std::to_string(number));
    }
    return {algorithm, std::move(hashes)};
}

std::string Names(ICPCertificateNames* names)
{
    std::array<char, 1025> text{};
    Check(names->GetText(text.data()), "ICPCertificateNames::GetText");
    return text.data();
}

std::string VerdictText(uint32_t verdict)
{
    switch (verdict) {
    case X509StoreStatusId::IssuerNotFound: return "no trusted issuer";
    case X509StoreStatusId::SignatureError: return "a wrong signature";
    case X509StoreStatusId::NotYetValid: return "not yet valid";
    case X509StoreStatusId::Expired: return "expired";
    case X509StoreStatusId::Revoked: return "revoked";
    default: return "store verdict " + std::to_string(verdict);
    }
}

std::string CommonName(ICPCertificate* certificate)
{
    Entity<ICPCertificateNames> names;
    Check(certificate->GetSubjectNames(names.Out()), "ICPCertificate::GetSubjectNames");
    std::array<char, 65> name{};
    Check(names->GetCommonName(name.data()), "ICPCertificateNames::GetCommonName");
    return name.data();
}

/// The certificate that the security object carries for its signer, found by issuer and serial number.
Entity<ICPCertificate> FindSigner(IZARN& zarn, ICPCertificatesList* carried, ICPCertificateNames* issuer,
                                  ByteView serial)
{
    // Names are compared in their text form; the wanted one is the same for every round, so it is
    // fetched once.
    const std::string issuerText = Names(issuer);
    for (uint32_t index = 0;; ++index) {
        Entity<ICPCertificate> certificate;
        const StatusCode status = carried->Get(index, certificate.Out());
        if (status == Status::EndOfList) break;
        Check(status, "ICPCertificatesList::Get");
        Blob number(zarn);
        Check(certificate->GetSerialNumber(number.Out()), "ICPCertificate::GetSerialNumber");
        Entity<ICPCertificateNames> names;
        Check(certificate->GetIssuerNames(names.Out()), "ICPCertificate::GetIssuerNames");
        // Both must match, since a serial number is unique only within its issuer.
        if (std::ranges::equal(number.View(), serial) && Names(names.Get()) == issuerText) return certificate;
    }
    throw StepFailed("the security object does not carry its signer's certificate");
}

std::string Reference(ICVCertificate* certificate, StatusCode (ZARN_CALL ICVCertificate::*get)(char*), const char* call)
{
    // A certificate reference has at most 16 characters; the last place is for the terminating
    // zero. Passing the getter as a member pointer lets holder and authority references share this
    // buffer handling.
    std::array<char, 17> reference{};
    Check((certificate->*get)(reference.data()), call);
    return reference.data();
}

} // namespace

const char* TerminalDrivePassword()
{
    // An unset variable and an empty one both lead to the built-in password. The pointer from
    // getenv may not survive a later change of the environment, so use it at once.
    const char* password = std::getenv("ZARN_SAMPLE_DRIVE_PASSWORD");
    return password && *password ? password : "sample inspection";
}

InspectionSystem SetUpInspectionSystem(IZARN& zarn, ByteView trustedCSCA, ByteView documentVerifier,
                                       ByteView certificate, const char* drive)
{
    InspectionSystem system;
    system.trustedCSCAs = Create<ICPCertificatesStore>(zarn, EntityType::CPCertificateStore);
    Check(system.trustedCSCAs->AddCertificateInMemoryEncoded(In(trustedCSCA)),
          "ICPCertificatesStore::AddCertificateInMemoryEncoded");
    system.documentVerifier = Create<ICVCertificate>(zarn, EntityType::CVCertificate);
    Check(system.documentVerifier->Decode(In(documentVerifier)), "ICVCertificate::Decode");
    system.certificate = Create<ICVCertificate>(zarn, EntityType::CVCertificate);
    Check(system.certificate->Decode(In(certificate)), "ICVCertificate::Decode");

    // The private key is reached through a performer on the drive: log in first, then attach the
    // performer to the key, then load the key by name.
    Entity<ICPPerformer> performer;
    Check(zarn.CreatePerformer(drive, performer.Out()), "IZARN::CreatePerformer");
    Check(performer->Login(TerminalDrivePassword()), "ICPPerformer::Login");
    system.key = Create<ICPPrivateKey>(zarn, EntityType::CPPrivateKey);
    Check(system.key->SetPerformer(performer.Get()), "ICPPrivateKey::SetPerformer");
    Check(system.key->LoadStored(TerminalKeyName), "ICPPrivateKey::LoadStored");
    // Catches a key that does not belong to the certificate during set-up. Otherwise the mismatch
    // would show only when the chip refuses the signature in TerminalAuthentication.
    Check(system.key->MatchCVCertificate(system.certificate.Get()), "ICPPrivateKey::MatchCVCertificate");
    return system;
}

Inspection::Inspection(IZARN& zarn, const InspectionSystem& system, SampleChip::SoftwareChip& chip,
                       std::string mrzInformation)
    : m_zarn(zarn), m_system(system), m_card(zarn, chip), m_mrzInformation(std::move(mrzInformation))
{
}

std::string Inspection::ReadCardAccess()
{
    // Transmit rather than Exchange, because a missing file is a valid answer: such a chip offers
    // no PACE, and m_offersPACE is left as it was.
    const Response selected = m_card.Transmit(SelectFile(CardAccess));
    if (selected.statusWord == FileNotFound) return "no EF.CardAccess";
    if (selected.statusWord != StatusWordOk) throw StepFailed("SELECT EF.CardAccess: the chip refused it");
    const Bytes cardAccess = m_card.ReadSelectedFile("EF.CardAccess");
    auto infos = Create<ISIDataGroup>(m_zarn, EntityType::SIDataGroup);
    Check(infos->Decode(In(cardAccess)), "ISIDataGroup::Decode");
    uint32_t count = 0;
    Check(infos->GetCount(SecurityInfoKind::PACE, &count), "ISIDataGroup::GetCount");
    // Stops at the first entry that fits; a chip may list several protocols or domains.
    for (uint32_t index = 0; index < count && !m_offersPACE; ++index) {
        std::array<char, 257> protocol{}, domain{};
        int32_t version = 0;
        Check(infos->GetPACEInfo(index, protocol.data(), &version, nullptr, domain.data()),
              "ISIDataGroup::GetPACEInfo");
        // Wrapping one side in std::string makes these comparisons of text rather than of
        // pointers.
        m_offersPACE = protocol.data() == std::string(PACEProtocol) && version == 2 &&
                       domain.data() == std::string("Brainpool256r1");
    }
    return m_offersPACE ? "PACE-ECDH-GM-AES-128 on Brainpool256r1" : "no PACE of this profile";
}

Bytes Inspection::OidValue(const char* dotted)
{
    Blob der(m_zarn);
    if (!m_zarn.EncodeOID(dotted, der.Out())) throw StepFailed(std::string("IZARN::EncodeOID failed for ") + dotted);
    // EncodeOID gives a whole object with tag 06 and length, whereas data object 80 of MSE:Set AT
    // takes the bare value.
    const auto value = FindValue(der.View(), 0x06);
    if (!value) throw StepFailed("IZARN::EncodeOID gave no OBJECT IDENTIFIER");
    return *value;
}

/// The dynamic authentication data of PACE and chip authentication: 7C { data } in, 7C { answerTag value } out.
Bytes Inspection::GeneralAuthenticate(bool chained, ByteView data, uint32_t answerTag)
{
    // Class 10 marks a command of a chain with more to follow, 00 the last or only one. Empty data
    // still sends a template, 7C 00, which is how PACE asks for the nonce.
    const Bytes answer = m_card.Exchange(
        {static_cast<uint8_t>(chained ? 0x10 : 0x00), 0x86, 0x00, 0x00, Tlv(0x7C, data), 0}, "GENERAL AUTHENTICATE");
    const auto objects = FindValue(answer, 0x7C);
    // The answer is unwrapped twice, first the 7C template and then the expected tag in it; an
    // answer missing either fails the step instead of giving an empty value.
    const auto value = objects ? FindValue(*objects, answerTag) : std::nullopt;
    if (!value) throw StepFailed("GENERAL AUTHENTICATE: the chip's answer lacks its data object");
    return *value;
}

Entity<IEACEphemeralKeys> Inspection::EphemeralKeys(const char* protocol, const HostBlob* domain)
{
    // A new pair for each call. The domain is the mapped one for PACE and the one from DG14 for
    // chip authentication, and it must be set before the pair is generated.
    auto keys = Create<IEACEphemeralKeys>(m_zarn, EntityType::EACEphemeralKeys);
    Check(keys->SetParameters(protocol), "IEACEphemeralKeys::SetParameters");
    Check(keys->SetDomain(domain), "IEACEphemeralKeys::SetDomain");
    Check(keys->GenerateKeyPair(), "IEACEphemeralKeys::GenerateKeyPair");
    return keys;
}

/// Secure messaging with AES-128 from a counter of zero, as after PACE and chip authentication.
void Inspection::OpenChannel(const HostBlob* kEnc, const HostBlob* kMac)
{
    auto channel = Create<IEACSecureMessaging>(m_zarn, EntityType::EACSecureMessaging);
    Check(channel->Init(AES128, kEnc, kMac), "IEACSecureMessaging::Init");
    Check(channel->ResetSendSequenceCounter(), "IEACSecureMessaging::ResetSendSequenceCounter");
    // The card gets the new channel before the assignment below releases the old one, so its plain
    // pointer never refers to a released channel. Moving the owner does not move the entity.
    m_card.Protect(channel.Get());
    m_channel = std::move(channel);
}

std::string Inspection::PACE()
{
    // Four rounds of GENERAL AUTHENTICATE follow: the encrypted nonce (80), the mapping keys (81
    // and 82), the ephemeral keys (83 and 84) and the tokens (85 and 86). The first three are
    // chained and the last closes the chain. The generator serves the first two rounds, the IPACE
    // entity the other two.
    auto generator = Create<IPACEKeysGenerator>(m_zarn, EntityType::PACEKeysGenerator);
    Check(generator->SetPassword(PACEProtocol, "Brainpool256r1", m_mrzInformation.c_str(), PasswordType::MRZ),
          "IPACEKeysGenerator::SetPassword");
    // Data object 80 names the protocol, and 83 with the value 01 says that the password comes
    // from the MRZ, matching PasswordType::MRZ above.
    m_card.Exchange({0x00, 0x22, 0xC1, 0xA4, Join({Tlv(0x80, OidValue(PACEProtocol)), Tlv(0x83, Bytes{0x01})})},
                    "MSE:Set AT");

    const Bytes encryptedNonce = GeneralAuthenticate(true, {}, 0x80);
    Check(generator->DecryptNonce(In(encryptedNonce)), "IPACEKeysGenerator::DecryptNonce");
    Blob mappingKey(m_zarn), mappedDomain(m_zarn);
    Check(generator->GenerateMappingKeys(mappingKey.Out()), "IPACEKeysGenerator::GenerateMappingKeys");
    const Bytes chipMappingKey = GeneralAuthenticate(true, Tlv(0x81, mappingKey.View()), 0x82);
    // The nonce and both mapping keys together give a fresh domain. If the chip used another
    // password, its decrypted nonce and so its domain differ, which shows when the tokens are
    // checked.
    Check(generator->MapNonce(In(chipMappingKey)), "IPACEKeysGenerator::MapNonce");
    Check(generator->GetMappedDomain(mappedDomain.Out()), "IPACEKeysGenerator::GetMappedDomain");

    // A second key pair, on the mapped domain: the mapping keys above serve only to derive that
    // domain.
    const Entity<IEACEphemeralKeys> keys = EphemeralKeys(PACEProtocol, mappedDomain);
    Blob publicKey(m_zarn), chipIdentifier(m_zarn), token(m_zarn);
    Check(keys->GetPublicKey(publicKey.Out()), "IEACEphemeralKeys::GetPublicKey");
    const Bytes chipKey = GeneralAuthenticate(true, Tlv(0x83, publicKey.View()), 0x84);
    auto pace = Create<IPACE>(m_zarn, EntityType::PACE);
    IPACEAuthenticator* run = nullptr;
    Check(pace->GetAuthenticator(&run), "IPACE::GetAuthenticator");
    Check(run->Init(keys.Get()), "IPACEAuthenticator::Init");
    Check(run->Agree(In(chipKey), chipIdentifier.Out()), "IPACEAuthenticator::Agree");
    Check(run->ComputeToken(token.Out()), "IPACEAuthenticator::ComputeToken");
    // A chip that derived other keys, from another password, refuses the terminal's token here.
    const Bytes chipToken = GeneralAuthenticate(false, Tlv(0x85, token.View()), 0x86);
    // The session keys are fetched only after the chip's token has verified, so no channel is
    // opened with a chip that has not proved the same keys.
    Check(run->VerifyToken(In(chipToken)), "IPACEAuthenticator::VerifyToken");

    Blob kEnc(m_zarn), kMac(m_zarn);
    Check(pace->GetSessionKeys(kEnc.Out(), kMac.Out()), "IPACE::GetSessionKeys");
    OpenChannel(kEnc, kMac);
    // Kept beyond this method, because TerminalAuthentication signs over it; the blob ends with
    // the scope.
    m_chipIdentifier = chipIdentifier.Copy();
    return "tokens verified; AES-128 secure messaging";
}

std::string Inspection::BAC()
{
    // Proves knowledge of the MRZ information both ways and takes the session keys from that
    // exchange. The information must be longer than the two dates with their check digits, 14
    // characters: a usual 24 characters leave 10 for m_chipIdentifier, nine of the document number
    // and its check digit.
    auto bac = Create<IBAC>(m_zarn, EntityType::BAC);
    Check(bac->SetMRZInformation(reinterpret_cast<const uint8_t*>(m_mrzInformation.data()),
                                 static_cast<uint32_t>(m_mrzInformation.size())),
          "IBAC::SetMRZInformation");
    IBACAuthenticator* authenticator = nullptr;
    Check(bac->GetAuthenticator(&authenticator), "IBAC::GetAuthenticator");
    const Bytes challenge = m_card.Exchange({0x00, 0x84, 0x00, 0x00, {}, 8}, "GET CHALLENGE");
    // BuildAuthentication takes a bare pointer without a length, so the size has to be right
    // before the call; the same goes for the 40 bytes given to CheckResponse.
    if (challenge.size() != 8) throw StepFailed("GET CHALLENGE: not 8 bytes");
    // 32 bytes of cryptogram and 8 bytes of MAC, in the command as in the answer.
    Bytes authentication(40);
    Check(authenticator->BuildAuthentication(challenge.data(), nullptr, nullptr, authentication.data()),
          "IBACAuthenticator::BuildAuthentication");
    const Bytes answer = m_card.Exchange({0x00, 0x82, 0x00, 0x00, authentication, 40}, "EXTERNAL AUTHENTICATE");
    if (answer.size() != 40) throw StepFailed("EXTERNAL AUTHENTICATE: not 40 bytes");
    std::array<uint8_t, 16> keySeed{};
    // The status is held back until the seed is wiped: Check may throw, and the wipe would then be
    // skipped.
    const StatusCode checked = authenticator->CheckResponse(answer.data(), keySeed.data());
    Wipe(keySeed); // IBAC hands out the keys themselves; the seed is not needed.
    Check(checked, "IBACAuthenticator::CheckResponse");
    Blob ksEnc(m_zarn), ksMac(m_zarn);
    Check(bac->GetSessionKeys(ksEnc.Out(), ksMac.Out()), "IBAC::GetSessionKeys");
    std::array<uint8_t, 8> counter{};
    // Unlike the AES channels of OpenChannel, this one does not start at zero: its counter comes
    // from the random numbers that both sides exchanged.
    Check(bac->GetSendSequenceCounter(counter.data()), "IBAC::GetSendSequenceCounter");

    auto channel = Create<IBACSecureMessaging>(m_zarn, EntityType::BACSecureMessaging);
    Check(channel->SetKeys(ksEnc, ksMac), "IBACSecureMessaging::SetKeys");
    Check(channel->SetSendSequenceCounter(counter.data()), "IBACSecureMessaging::SetSendSequenceCounter");
    // The same order as in OpenChannel: the card learns of the channel first, then the member
    // takes ownership.
    m_card.Protect(channel.Get());
    m_channel = std::move(channel);
    // After BAC the chip's identifier for terminal authentication is the document number with its check digit
    // (BSI TR-03110): what the MRZ information holds before the two dates with theirs.
    m_chipIdentifier = Bytes(m_mrzInformation.begin(), m_mrzInformation.end() - 14);
    return "mutual authentication; 3DES secure messaging";
}

std::string Inspection::ReadDataGroups()
{
    // The files read below lie in the application, so it is selected first, by name (P1 04).
    // EF.CardAccess, in the master file, has to be read before this.
    m_card.Exchange({0x00, 0xA4, 0x04, 0x0C, ApplicationIdentifier}, "SELECT eMRTD application");
    // The whole files are kept as read, for hashes cover every byte of them, and
    // ChipAuthentication compares DG1 with this copy.
    m_sod = m_card.ReadFile(SOD, "EF.SOD");
    m_dg1 = m_card.ReadFile(DG1, "DG1");
    m_dg14 = m_card.ReadFile(DG14, "DG14");
    return "EF.SOD " + std::to_string(m_sod.size()) + " bytes, DG1 " + std::to_string(m_dg1.size()) + ", DG14 " +
           std::to_string(m_dg14.size());
}

void Inspection::CompareHashes(const std::map<uint32_t, const Bytes*>& groups)
{
    // Lets the library hash the groups: it builds a security object of its own with the signer's
    // algorithm, encodes it and reads the hashes back with ReadHashes. PassiveAuthentication must
    // have set m_hashAlgorithm and m_signedHashes before.
    auto lds = Create<ILDSSecurityObject>(m_zarn, EntityType::LDSSecurityObject);
    Check(lds->Begin(m_hashAlgorithm), "ILDSSecurityObject::Begin");
    for (const auto& [number, group] : groups)
        Check(lds->AddDataGroup(In(*group), number), "ILDSSecurityObject::AddDataGroup");
    Blob ours(m_zarn);
    Check(lds->Encode(ours.Out()), "ILDSSecurityObject::Encode");
    for (const auto& [number, hash] : ReadHashes(m_zarn, ours).second) {
        // A group without a signed hash counts as a mismatch. Signed groups that the caller did
        // not pass are not looked at, so a document may hold more than was read.
        const auto signedHash = m_signedHashes.find(number);
        if (signedHash == m_signedHashes.end() || signedHash->second != hash)
            throw StepFailed("DG" + std::to_string(number) + " differs from its hash in the security object");
    }
}

std::string Inspection::PassiveAuthentication()
{
    // The order carries the proof: the signature ties the content to the signer, the store ties
    // the signer to a trusted CSCA, and only then are the signed hashes taken over and compared
    // with the files.
    auto sod = Create<ISOD>(m_zarn, EntityType::SOD);
    Entity<ICPCertificatesList> carried;
    Check(sod->Decode(In(m_sod), carried.Out()), "ISOD::Decode");
    Entity<ICPCertificateNames> issuer;
    Blob serial(m_zarn);
    Check(sod->GetSignerIdentifier(issuer.Out(), serial.Out()), "ISOD::GetSignerIdentifier");
    // The certificate comes out of the document itself, so it proves nothing until the store has
    // checked it below.
    const Entity<ICPCertificate> signer = FindSigner(m_zarn, carried.Get(), issuer.Get(), serial.View());
    std::array<char, 257> algorithm{};
    Check(sod->VerifySignature(signer.Get(), algorithm.data()), "ISOD::VerifySignature");

    // Starts as a failure, so a verdict that was never written cannot pass for Verified.
    uint32_t verdict = X509StoreStatusId::UnknownError;
    // Two results: the status says whether the check could be made, the verdict how it came out.
    Check(m_system.trustedCSCAs->CheckCertificate(signer.Get(), nullptr, &verdict, nullptr),
          "ICPCertificatesStore::CheckCertificate");
    if (verdict != X509StoreStatusId::Verified)
        throw StepFailed("the document signer does not verify under a trusted CSCA: " + VerdictText(verdict));

    Blob content(m_zarn);
    Check(sod->GetContent(content.Out()), "ISOD::GetContent");
    std::tie(m_hashAlgorithm, m_signedHashes) = ReadHashes(m_zarn, content);
    // DG14 is checked here because ChipAuthentication takes the chip's public key from it; this
    // match is what ties that key to the issuer.
    CompareHashes({{1, &m_dg1}, {14, &m_dg14}});
    return std::string(algorithm.data()) + " by " + CommonName(signer.Get()) + ", trusted; DG1, DG14 match";
}

std::string Inspection::ChipAuthentication()
{
    auto infos = Create<ISIDataGroup>(m_zarn, EntityType::SIDataGroup);
    Check(infos->Decode(In(m_dg14)), "ISIDataGroup::Decode");
    std::array<char, 257> keyProtocol{}, protocol{};
    Blob chipKey(m_zarn), domain(m_zarn);
    int32_t keyID = 0, infoKeyID = 0, version = 0;
    // Only the first key and the first protocol entry are looked at; the key identifiers compared
    // below show whether the two belong together.
    Check(infos->GetChipAuthenticationPublicKey(0, keyProtocol.data(), chipKey.Out(), domain.Out(), &keyID),
          "ISIDataGroup::GetChipAuthenticationPublicKey");
    Check(infos->GetChipAuthenticationInfo(0, protocol.data(), &version, &infoKeyID),
          "ISIDataGroup::GetChipAuthenticationInfo");
    if (protocol.data() != std::string(ChipAuthenticationProtocol) || version != 1 || keyID != infoKeyID)
        throw StepFailed("DG14 offers no chip authentication of this profile");

    // Kept as a member because TerminalAuthentication signs over the compressed form of this very
    // public key, which ties the two protocols to one session.
    m_chipAuthenticationKeys = EphemeralKeys(ChipAuthenticationProtocol, domain);
    auto chipAuthentication = Create<IChipAuthentication>(m_zarn, EntityType::ChipAuthentication);
    Check(chipAuthentication->SetVersion(1), "IChipAuthentication::SetVersion");
    ICAAuthenticator* run = nullptr;
    Check(chipAuthentication->GetAuthenticator(&run), "IChipAuthentication::GetAuthenticator");
    Check(run->Init(m_chipAuthenticationKeys.Get()), "ICAAuthenticator::Init");
    // The terminal's ephemeral key and the chip's static key from DG14 give the shared secret; the
    // chip reaches the same one from its private key and the public key sent below.
    Check(run->Agree(chipKey), "ICAAuthenticator::Agree");
    Blob publicKey(m_zarn), kEnc(m_zarn), kMac(m_zarn);
    Check(m_chipAuthenticationKeys->GetPublicKey(publicKey.Out()), "IEACEphemeralKeys::GetPublicKey");
    // This command and the next, with its answer, still run under the old channel. The new keys
    // apply from the command after them, so OpenChannel must not come earlier.
    m_card.Exchange({0x00, 0x22, 0x41, 0xA4, Tlv(0x80, OidValue(ChipAuthenticationProtocol))}, "MSE:Set AT");
    m_card.Exchange({0x00, 0x86, 0x00, 0x00, Tlv(0x7C, Tlv(0x80, publicKey.View())), 0}, "GENERAL AUTHENTICATE");
    Check(chipAuthentication->GetSessionKeys(kEnc.Out(), kMac.Out()), "IChipAuthentication::GetSessionKeys");
    OpenChannel(kEnc, kMac);

    // Only a chip with the private key of DG14's public key answers under the new keys: a clone fails here.
    if (m_card.ReadFile(DG1, "DG1 under the new keys") != m_dg1) throw StepFailed("DG1 read again differs");
    return "DG1 read again under the new keys";
}

std::string Inspection::TerminalAuthentication()
{
    // The DV certificate goes first: the chip verifies it with its trust point, and then the
    // terminal's own certificate with the DV key it has just accepted.
    for (ICVCertificate* certificate : {m_system.documentVerifier.Get(), m_system.certificate.Get()}) {
        // The authority reference names the key that must verify this certificate; the chip
        // refuses one it does not hold.
        const std::string authority =
            Reference(certificate, &ICVCertificate::GetAuthorityReference, "ICVCertificate::GetAuthorityReference");
        m_card.Exchange({0x00, 0x22, 0x81, 0xB6, Tlv(0x83, Text(authority.c_str()))}, "MSE:Set DST");
        // The outer 7F21 is stripped, since PSO:Verify Certificate takes the body (7F4E) and the
        // signature (5F37) side by side.
        const auto bodyAndSignature = FindValue(Encoded(m_zarn, certificate), 0x7F21);
        if (!bodyAndSignature) throw StepFailed("a CV certificate without its 7F21");
        m_card.Exchange({0x00, 0x2A, 0x00, 0xBE, *bodyAndSignature}, "PSO:Verify Certificate");
    }
    const std::string holder = Reference(m_system.certificate.Get(), &ICVCertificate::GetHolderReference,
                                         "ICVCertificate::GetHolderReference");
    // From here on the chip checks with the key of the certificate verified last, so the holder
    // reference must be that of the inspection system.
    m_card.Exchange({0x00, 0x22, 0x81, 0xA4, Tlv(0x83, Text(holder.c_str()))}, "MSE:Set AT");
    // The challenge counts for one EXTERNAL AUTHENTICATE. After a wrong signature the chip forgets
    // the chain, and the certificates must be sent again.
    const Bytes challenge = m_card.Exchange({0x00, 0x84, 0x00, 0x00, {}, 8}, "GET CHALLENGE");

    std::array<char, 257> scheme{};
    // Only the signature scheme is wanted; Sign needs it to match what the certificate states for
    // the key.
    Check(m_system.certificate->GetPublicKey(nullptr, scheme.data(), nullptr, nullptr), "ICVCertificate::GetPublicKey");
    Blob compressedKey(m_zarn), signature(m_zarn);
    Check(m_chipAuthenticationKeys->GetCompressedPublicKey(compressedKey.Out()),
          "IEACEphemeralKeys::GetCompressedPublicKey");
    auto terminalAuthentication = Create<ITerminalAuthentication>(m_zarn, EntityType::TerminalAuthentication);
    Check(terminalAuthentication->SetVersion(1), "ITerminalAuthentication::SetVersion");
    ITAAuthenticator* signer = nullptr;
    Check(terminalAuthentication->GetAuthenticator(&signer), "ITerminalAuthentication::GetAuthenticator");
    // The signature covers the chip's identifier, the challenge and the compressed key; the chip
    // joins the same three values in ExternalAuthenticate. If m_chipIdentifier came from another
    // opening than this session's, verification fails.
    Check(signer->Sign(m_system.key.Get(), scheme.data(), compressedKey, In(challenge), In(m_chipIdentifier), nullptr,
                       nullptr, signature.Out()),
          "ITAAuthenticator::Sign");
    m_card.Exchange({0x00, 0x82, 0x00, 0x00, signature.Copy()}, "EXTERNAL AUTHENTICATE");
    return "the chip took the DV and IS certificates and " + holder + "'s signature";
}

std::string Inspection::ReadDG3()
{
    // The chip grants this file only after TerminalAuthentication, with the right to read DG3. The
    // comparison uses the hashes that PassiveAuthentication kept, so that step must have run as
    // well.
    const Bytes dg3 = m_card.ReadFile(DG3, "DG3");
    CompareHashes({{3, &dg3}});
    return std::to_string(dg3.size()) + " bytes, hash matches";
}
