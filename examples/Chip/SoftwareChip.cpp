#include "SoftwareChip.h"

#include "BasicAccessControl.h"
#include "ChipAuthentication.h"
#include "FileSystem.h"
#include "PACE.h"
#include "TerminalAuthentication.h"

namespace SampleChip {

namespace {

namespace Instruction {
constexpr uint8_t VerifyCertificate = 0x2A; // PERFORM SECURITY OPERATION: Verify Certificate
constexpr uint8_t ManageSecurityEnvironment = 0x22;
constexpr uint8_t ExternalAuthenticate = 0x82;
constexpr uint8_t GetChallenge = 0x84;
constexpr uint8_t GeneralAuthenticate = 0x86;
constexpr uint8_t Select = 0xA4;
constexpr uint8_t ReadBinary = 0xB0;
} // namespace Instruction

constexpr uint8_t Chaining = 0x10;
constexpr uint8_t SecureMessaging = 0x0C;
constexpr uint8_t ReadDG3 = 0x01;

void Require(bool condition, uint16_t statusWord)
{
    if (!condition) throw Refusal(statusWord);
}

} // namespace

struct SoftwareChip::State {
    ChipAuthentication chipAuthentication;
    Personalisation personalisation;
    FileSystem files{personalisation.files};
    std::optional<BasicAccessControl> basicAccessControl;
    std::optional<PACE> pace;
    std::optional<TerminalAuthentication> terminalAuthentication;

    // The session.
    std::optional<SecureChannel> channel;
    /// Takes over once the response to the command that made it has left under the old keys.
    std::optional<SecureChannel> nextChannel;
    bool chipAuthenticated = false;
    Bytes chipIdentifier;

    void EndSecureMessaging();
    Response Execute(const Command& command, bool secured);
    Response ReadBinary(const Command& command);
    void ManageSecurityEnvironment(const Command& command, bool secured);
    Response GeneralAuthenticate(const Command& command);
    Response GetChallenge(const Command& command, bool secured);
    Response ExternalAuthenticate(const Command& command, bool secured);
    void OpenChannel(SecureChannel opened, Bytes identifier);
};

SoftwareChip::SoftwareChip() : m_state(std::make_unique<State>()) {}

SoftwareChip::~SoftwareChip() = default;

Bytes SoftwareChip::ChipAuthenticationPublicKey() const
{
    return m_state->chipAuthentication.PublicKeyInfo();
}

void SoftwareChip::Personalise(Personalisation personalisation)
{
    State& state = *m_state;
    state.personalisation = std::move(personalisation);
    const Personalisation& written = state.personalisation;
    state.basicAccessControl.reset();
    state.pace.reset();
    state.terminalAuthentication.reset();
    if (!written.mrzInformation.empty()) {
        state.basicAccessControl.emplace(written.mrzInformation);
        if (written.files.contains(FileId::CardAccess)) state.pace.emplace(written.mrzInformation);
    }
    if (!written.cvcaCertificate.empty())
        state.terminalAuthentication.emplace(written.cvcaCertificate, written.currentDate);
    Reset();
}

void SoftwareChip::Reset()
{
    State& state = *m_state;
    state.EndSecureMessaging();
    state.files.Reset();
    if (state.basicAccessControl) state.basicAccessControl.emplace(state.personalisation.mrzInformation);
    if (state.pace) state.pace.emplace(state.personalisation.mrzInformation);
}

Bytes SoftwareChip::Transmit(std::span<const uint8_t> apdu)
{
    State& state = *m_state;
    try {
        const Command command = ParseCommand(apdu);
        Require((command.cla & ~(Chaining | SecureMessaging)) == 0, StatusWord::ClassNotSupported);
        const uint8_t messaging = command.cla & SecureMessaging;
        Require(messaging == 0 || messaging == SecureMessaging, StatusWord::ClassNotSupported);
        if (messaging == 0) {
            // ICAO Doc 9303-11, 9.8.6.2: a plain command ends secure messaging.
            if (state.channel) state.EndSecureMessaging();
            const Response response = state.Execute(command, false);
            if (state.nextChannel) state.channel = std::move(state.nextChannel);
            state.nextChannel.reset();
            return Serialise(response);
        }
        Require(state.channel.has_value(), StatusWord::SecurityStatusNotSatisfied);
        Command plain;
        try {
            plain = state.channel->Unprotect(command);
        } catch (const Refusal&) {
            state.EndSecureMessaging();
            throw;
        }
        const Bytes protectedResponse = state.channel->Protect(state.Execute(plain, true));
        if (state.nextChannel) state.channel = std::move(state.nextChannel);
        state.nextChannel.reset();
        return protectedResponse;
    } catch (const Refusal& refusal) {
        return Serialise({{}, refusal.StatusWord()});
    } catch (const std::exception&) {
        state.EndSecureMessaging();
        return Serialise({{}, StatusWord::NoPreciseDiagnosis});
    }
}

void SoftwareChip::State::EndSecureMessaging()
{
    channel.reset();
    nextChannel.reset();
    chipAuthenticated = false;
    chipIdentifier.clear();
    chipAuthentication.Unselect();
    if (terminalAuthentication) terminalAuthentication->Stop();
}

Response SoftwareChip::State::Execute(const Command& command, bool secured)
{
    try {
        Require(!(command.cla & Chaining) || command.ins == Instruction::GeneralAuthenticate,
                StatusWord::ChainingNotSupported);
        switch (command.ins) {
        case Instruction::Select: files.Select(command); return {};
        case Instruction::ReadBinary: return ReadBinary(command);
        case Instruction::ManageSecurityEnvironment: ManageSecurityEnvironment(command, secured); return {};
        case Instruction::GeneralAuthenticate: return GeneralAuthenticate(command);
        case Instruction::GetChallenge: return GetChallenge(command, secured);
        case Instruction::ExternalAuthenticate: return ExternalAuthenticate(command, secured);
        case Instruction::VerifyCertificate:
            Require(command.p1 == 0x00 && command.p2 == 0xBE, StatusWord::WrongParameters);
            Require(secured, StatusWord::SecurityStatusNotSatisfied);
            Require(terminalAuthentication.has_value(), StatusWord::ConditionsOfUseNotSatisfied);
            terminalAuthentication->VerifyCertificate(command.data);
            return {};
        default: throw Refusal(StatusWord::InstructionNotSupported);
        }
    } catch (const Refusal& refusal) {
        return {{}, refusal.StatusWord()};
    }
}

Response SoftwareChip::State::ReadBinary(const Command& command)
{
    const uint16_t file = files.FileToRead(command);
    // EF.CardAccess is free; the eMRTD application needs BAC or PACE, which a channel shows, and DG3 the right that
    // terminal authentication gave.
    if (file != FileId::CardAccess) Require(channel.has_value(), StatusWord::SecurityStatusNotSatisfied);
    if (file == FileId::DG3)
        Require(terminalAuthentication && terminalAuthentication->Rights() & ReadDG3,
                StatusWord::SecurityStatusNotSatisfied);
    return files.Read(command, file);
}

void SoftwareChip::State::ManageSecurityEnvironment(const Command& command, bool secured)
{
    switch (command.p1 << 8 | command.p2) {
    case 0xC1A4: // Set AT for mutual authentication: PACE.
        Require(pace.has_value(), StatusWord::WrongData);
        pace->SetAuthenticationTemplate(command.data);
        return;
    case 0x41A4: // Set AT for internal authentication: chip authentication.
        Require(secured, StatusWord::SecurityStatusNotSatisfied);
        Require(!chipAuthenticated, StatusWord::ConditionsOfUseNotSatisfied);
        chipAuthentication.SetAuthenticationTemplate(command.data);
        return;
    case 0x81B6: // Set DST for verification: the key of the next certificate.
    case 0x81A4: // Set AT for external authentication: terminal authentication.
        Require(secured, StatusWord::SecurityStatusNotSatisfied);
        Require(terminalAuthentication.has_value(), StatusWord::ConditionsOfUseNotSatisfied);
        if (command.p2 == 0xB6) {
            terminalAuthentication->SetVerificationKey(command.data);
        } else {
            terminalAuthentication->SetAuthenticationTemplate(command.data);
        }
        return;
    default: throw Refusal(StatusWord::WrongParameters);
    }
}

Response SoftwareChip::State::GeneralAuthenticate(const Command& command)
{
    if (pace && pace->Running()) {
        std::optional<PACE::Outcome> outcome;
        Bytes data = pace->GeneralAuthenticate(command, outcome);
        if (outcome) OpenChannel(std::move(outcome->channel), std::move(outcome->chipIdentifier));
        return {std::move(data)};
    }
    Require(chipAuthentication.Selected(), StatusWord::ConditionsOfUseNotSatisfied);
    ChipAuthentication::Outcome outcome = chipAuthentication.GeneralAuthenticate(command);
    nextChannel = std::move(outcome.channel);
    chipAuthenticated = true;
    if (terminalAuthentication) terminalAuthentication->Start(chipIdentifier, std::move(outcome.terminalKey));
    return {{0x7C, 0x00}};
}

Response SoftwareChip::State::GetChallenge(const Command& command, bool secured)
{
    Require(command.p1 == 0 && command.p2 == 0, StatusWord::WrongParameters);
    Require(command.data.empty() && command.expected == 8, StatusWord::WrongLength);
    if (secured) {
        Require(terminalAuthentication.has_value(), StatusWord::ConditionsOfUseNotSatisfied);
        return {terminalAuthentication->GetChallenge()};
    }
    Require(basicAccessControl.has_value(), StatusWord::ConditionsOfUseNotSatisfied);
    return {basicAccessControl->GetChallenge()};
}

Response SoftwareChip::State::ExternalAuthenticate(const Command& command, bool secured)
{
    Require(command.p1 == 0 && command.p2 == 0, StatusWord::WrongParameters);
    if (secured) {
        Require(terminalAuthentication.has_value(), StatusWord::ConditionsOfUseNotSatisfied);
        terminalAuthentication->ExternalAuthenticate(command.data);
        return {};
    }
    Require(basicAccessControl.has_value(), StatusWord::ConditionsOfUseNotSatisfied);
    Require(command.expected != 0, StatusWord::WrongLength);
    BasicAccessControl::Outcome outcome = basicAccessControl->ExternalAuthenticate(command.data);
    // BSI TR-03110-1, 3.3: after BAC, ID_PICC is the document number with its check digit, which the MRZ
    // information begins with (the dates of birth and of expiry with theirs take its last 14 characters).
    const std::string& mrz = personalisation.mrzInformation;
    Require(mrz.size() > 14, StatusWord::ConditionsOfUseNotSatisfied);
    OpenChannel(std::move(outcome.channel), Bytes(mrz.begin(), mrz.end() - 14));
    return {std::move(outcome.response)};
}

void SoftwareChip::State::OpenChannel(SecureChannel opened, Bytes identifier)
{
    chipAuthenticated = false;
    chipAuthentication.Unselect();
    if (terminalAuthentication) terminalAuthentication->Stop();
    nextChannel = std::move(opened);
    chipIdentifier = std::move(identifier);
}

} // namespace SampleChip
