/*
 * Answers the command APDUs that a terminal sends to an eMRTD chip. Transmit() parses a command,
 * takes off its secure messaging if it has any, lets Execute() choose the handler by instruction
 * and protects the answer in the same way. BAC or PACE opens a channel, chip authentication
 * replaces it, and terminal authentication then gives the right that DG3 needs. Handlers leave a
 * new channel in nextChannel, and Transmit() installs it once the response is built. Whatever was
 * proved under a channel is dropped when secure messaging ends.
 */
#include "SoftwareChip.h"

#include "BasicAccessControl.h"
#include "ChipAuthentication.h"
#include "FileSystem.h"
#include "PACE.h"
#include "TerminalAuthentication.h"

#include <algorithm>
#include <utility>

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
    // Refers to the map inside personalisation, which must therefore be declared first. Assigning
    // a new Personalisation changes the content of that map but not its place, so the reference
    // stays valid.
    FileSystem files{personalisation.files};
    std::optional<BasicAccessControl> basicAccessControl;
    std::optional<PACE> pace;
    std::optional<TerminalAuthentication> terminalAuthentication;

    // The session.
    std::optional<SecureChannel> channel;
    /// Takes over once the response to the command that made it has left under the old keys.
    std::optional<SecureChannel> nextChannel;
    // Allows one chip authentication per channel that BAC or PACE opened; OpenChannel() and
    // EndSecureMessaging() clear it.
    bool chipAuthenticated = false;
    // Set when BAC or PACE succeeds and kept until chip authentication passes it on to terminal
    // authentication.
    Bytes chipIdentifier;

    void EndSecureMessaging();
    /// Ends secure messaging if the command does not pass.
    Command Unprotect(const Command& command);
    Response Execute(const Command& command, bool secured);
    Response ReadBinary(const Command& command);
    void ManageSecurityEnvironment(const Command& command, bool secured);
    Response GeneralAuthenticate(const Command& command);
    Response GetChallenge(const Command& command, bool secured);
    Response ExternalAuthenticate(const Command& command, bool secured);
    void OpenChannel(SecureChannel opened, Bytes identifier);
    /// Terminal authentication runs under secure messaging, on a chip that has a trust point.
    TerminalAuthentication& TerminalAuthenticationUnder(bool secured);
};

SoftwareChip::SoftwareChip() : m_state(std::make_unique<State>()) {}

SoftwareChip::~SoftwareChip() = default;

Bytes SoftwareChip::ChipAuthenticationPublicKey() const
{
    return m_state->chipAuthentication.PublicKeyInfo();
}

void SoftwareChip::Personalise(Personalisation personalisation)
{
    // Built before anything is stored: if the constructor throws, the chip keeps its old content.
    // It must also come before the move below, which empties the fields it reads.
    std::optional<TerminalAuthentication> terminalAuthentication;
    if (!personalisation.cvcaCertificate.empty())
        terminalAuthentication.emplace(personalisation.cvcaCertificate, personalisation.currentDate);
    m_state->personalisation = std::move(personalisation);
    m_state->terminalAuthentication = std::move(terminalAuthentication);
    // The access protocols are made from the MRZ information and the files, so they have to be
    // rebuilt for the new ones.
    Reset();
}

void SoftwareChip::Reset()
{
    State& state = *m_state;
    state.EndSecureMessaging();
    // Needed after new files are written, because the EF that was current may not be among them.
    state.files.Reset();
    const Personalisation& written = state.personalisation;
    state.basicAccessControl.reset();
    state.pace.reset();
    // Without MRZ information there is neither BAC nor PACE, so no channel can open and only
    // EF.CardAccess can be read.
    if (!written.mrzInformation.empty()) {
        state.basicAccessControl.emplace(written.mrzInformation);
        if (written.files.contains(FileId::CardAccess)) state.pace.emplace(written.mrzInformation);
    }
}

Bytes SoftwareChip::Transmit(std::span<const uint8_t> apdu)
{
    State& state = *m_state;
    try {
        const Command command = ParseCommand(apdu);
        // Lets through 00, 10, 0C and 1C, and also 04 and 08, which the next check refuses because
        // only one of the two secure messaging bits is set.
        Require((command.cla & ~(Chaining | SecureMessaging)) == 0, StatusWord::ClassNotSupported);
        const uint8_t messaging = command.cla & SecureMessaging;
        Require(messaging == 0 || messaging == SecureMessaging, StatusWord::ClassNotSupported);
        Bytes answer;
        if (messaging == 0) {
            // ICAO Doc 9303-11, 9.8: a plain command ends secure messaging.
            if (state.channel) state.EndSecureMessaging();
            answer = Serialise(state.Execute(command, false));
        } else {
            // With no channel there is nothing to check the command against; the refusal goes out
            // in plain.
            Require(state.channel.has_value(), StatusWord::SecurityStatusNotSatisfied);
            const Command plain = state.Unprotect(command);
            // Execute() returns its refusals as responses, so these too leave encrypted and MACed,
            // and the channel goes on.
            answer = state.channel->Protect(state.Execute(plain, true));
        }
        // Only now, because the answer had to be protected under the old keys. The exchange also
        // empties nextChannel; a plain move would leave it engaged, and the next command would
        // install a moved-from channel.
        if (state.nextChannel) state.channel = std::exchange(state.nextChannel, std::nullopt);
        return answer;
    } catch (const Refusal& refusal) {
        // Refusals from the handlers never get here, as Execute() catches them. Those from
        // parsing, the class byte or Unprotect() do, and are answered in plain.
        return Serialise({{}, refusal.StatusWord()});
    } catch (const std::exception&) {
        // After an unexpected failure, such as a failed allocation, the counter and the protocols
        // may have stopped halfway, so the session is given up.
        state.EndSecureMessaging();
        return Serialise({{}, StatusWord::NoPreciseDiagnosis});
    }
}

Command SoftwareChip::State::Unprotect(const Command& command)
{
    try {
        return channel->Unprotect(command);
    } catch (const Refusal&) {
        EndSecureMessaging();
        throw;
    }
}

void SoftwareChip::State::EndSecureMessaging()
{
    channel.reset();
    nextChannel.reset();
    chipAuthenticated = false;
    chipIdentifier.clear();
    chipAuthentication.Unselect();
    // Stopped but not destroyed: the object is built only in Personalise() and has to serve later
    // sessions.
    if (terminalAuthentication) terminalAuthentication->Stop();
}

// Runs one command in its plain form; secured tells whether it came through the channel. The flag
// has to be passed along because the class byte no longer shows it.
Response SoftwareChip::State::Execute(const Command& command, bool secured)
{
    try {
        // Chaining serves the first three steps of PACE, which share this instruction.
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
            TerminalAuthenticationUnder(secured).VerifyCertificate(command.data);
            return {};
        default: throw Refusal(StatusWord::InstructionNotSupported);
        }
    } catch (const Refusal& refusal) {
        return {{}, refusal.StatusWord()};
    }
}

Response SoftwareChip::State::ReadBinary(const Command& command)
{
    // Done before the access checks, so a refused read by short identifier still makes that file
    // current. Each later read is checked again, so this opens nothing.
    const uint16_t file = files.FileToRead(command);
    // EF.CardAccess is free; the eMRTD application needs BAC or PACE, which a channel shows, and DG3 the right that
    // terminal authentication gave.
    if (file != FileId::CardAccess) Require(channel.has_value(), StatusWord::SecurityStatusNotSatisfied);
    // DG3 needs both checks, the channel above and the right here. The & binds before the &&, so
    // Rights() is asked only if terminal authentication exists.
    if (file == FileId::DG3)
        Require(terminalAuthentication && terminalAuthentication->Rights() & ReadDG3,
                StatusWord::SecurityStatusNotSatisfied);
    return files.Read(command, file);
}

void SoftwareChip::State::ManageSecurityEnvironment(const Command& command, bool secured)
{
    // P1 and P2 together choose the protocol: C1 and A4 give C1A4.
    switch (command.p1 << 8 | command.p2) {
    case 0xC1A4: // Set AT for mutual authentication: PACE.
        // Reset() makes PACE only for a chip that has EF.CardAccess.
        Require(pace.has_value(), StatusWord::WrongData);
        pace->SetAuthenticationTemplate(command.data);
        return;
    case 0x41A4: // Set AT for internal authentication: chip authentication.
        Require(secured, StatusWord::SecurityStatusNotSatisfied);
        Require(!chipAuthenticated, StatusWord::ConditionsOfUseNotSatisfied);
        chipAuthentication.SetAuthenticationTemplate(command.data);
        return;
    case 0x81B6: // Set DST for verification: the key of the next certificate.
        TerminalAuthenticationUnder(secured).SetVerificationKey(command.data);
        return;
    case 0x81A4: // Set AT for external authentication: terminal authentication.
        TerminalAuthenticationUnder(secured).SetAuthenticationTemplate(command.data);
        return;
    default: throw Refusal(StatusWord::WrongParameters);
    }
}

Response SoftwareChip::State::GeneralAuthenticate(const Command& command)
{
    // PACE and chip authentication share this instruction, and a PACE run under way goes first.
    // Once it ends, by success or refusal, the next command is taken as chip authentication.
    if (pace && pace->Running()) {
        std::optional<PACE::Outcome> outcome;
        Bytes data = pace->GeneralAuthenticate(command, outcome);
        // Only the last step of PACE fills the outcome.
        if (outcome) OpenChannel(std::move(outcome->channel), std::move(outcome->chipIdentifier));
        return {std::move(data)};
    }
    Require(chipAuthentication.Selected(), StatusWord::ConditionsOfUseNotSatisfied);
    ChipAuthentication::Outcome outcome = chipAuthentication.GeneralAuthenticate(command);
    // Left in nextChannel because the response below still goes out under the keys of the current
    // channel.
    nextChannel = std::move(outcome.channel);
    chipAuthenticated = true;
    // Ties terminal authentication to this session, by the identifier from BAC or PACE and the
    // terminal's key from chip authentication.
    if (terminalAuthentication) terminalAuthentication->Start(chipIdentifier, std::move(outcome.terminalKey));
    return {{0x7C, 0x00}};
}

Response SoftwareChip::State::GetChallenge(const Command& command, bool secured)
{
    Require(command.p1 == 0 && command.p2 == 0, StatusWord::WrongParameters);
    Require(command.data.empty() && command.expected == 8, StatusWord::WrongLength);
    // The same instruction serves two protocols: through a channel the challenge is for terminal
    // authentication, in plain for BAC.
    if (secured) return {TerminalAuthenticationUnder(secured).GetChallenge()};
    Require(basicAccessControl.has_value(), StatusWord::ConditionsOfUseNotSatisfied);
    return {basicAccessControl->GetChallenge()};
}

Response SoftwareChip::State::ExternalAuthenticate(const Command& command, bool secured)
{
    Require(command.p1 == 0 && command.p2 == 0, StatusWord::WrongParameters);
    if (secured) {
        TerminalAuthenticationUnder(secured).ExternalAuthenticate(command.data);
        return {};
    }
    Require(basicAccessControl.has_value(), StatusWord::ConditionsOfUseNotSatisfied);
    // BAC answers with data, so the terminal must expect some; terminal authentication above
    // answers with a status alone.
    Require(command.expected != 0, StatusWord::WrongLength);
    BasicAccessControl::Outcome outcome = basicAccessControl->ExternalAuthenticate(command.data);
    // BSI TR-03110-1: after BAC, ID_PICC is the document number with its check digit, which the MRZ
    // information begins with (the dates of birth and of expiry with theirs take its last 14 characters).
    const std::string& mrz = personalisation.mrzInformation;
    // With 24 characters the first 10 remain; min() keeps the end from falling before the
    // beginning when there are fewer than 14, which leaves an empty identifier.
    OpenChannel(std::move(outcome.channel), Bytes(mrz.begin(), mrz.end() - std::min<std::ptrdiff_t>(mrz.size(), 14)));
    return {std::move(outcome.response)};
}

// Prepares the channel that BAC or PACE agreed on. Chip and terminal authentication start afresh,
// since their results belonged to the channel before.
void SoftwareChip::State::OpenChannel(SecureChannel opened, Bytes identifier)
{
    chipAuthenticated = false;
    chipAuthentication.Unselect();
    if (terminalAuthentication) terminalAuthentication->Stop();
    nextChannel = std::move(opened);
    chipIdentifier = std::move(identifier);
}

// The order decides the answer: a plain command gets SecurityStatusNotSatisfied even on a chip
// without a trust point. The reference holds until the next Personalise().
TerminalAuthentication& SoftwareChip::State::TerminalAuthenticationUnder(bool secured)
{
    Require(secured, StatusWord::SecurityStatusNotSatisfied);
    Require(terminalAuthentication.has_value(), StatusWord::ConditionsOfUseNotSatisfied);
    return *terminalAuthentication;
}

} // namespace SampleChip
