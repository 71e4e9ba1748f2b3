#pragma once

#include "Handles.h"

#include <optional>

namespace SampleChip {
class SoftwareChip;
}

/// A command APDU in the clear; a protected one gets its class byte from secure messaging.
struct Command {
    uint8_t cla;
    uint8_t ins;
    uint8_t p1;
    uint8_t p2;
    Bytes data = {};
    std::optional<uint32_t> expectedLength = {}; ///< Le; 0 asks for up to 256 bytes.
};

/// The file identifiers of an eMRTD (ICAO Doc 9303-10): EF.CardAccess in the master file, the others in the eMRTD
/// application.
namespace ElementaryFile {
inline constexpr uint16_t CardAccess = 0x011C;
inline constexpr uint16_t COM = 0x011E;
inline constexpr uint16_t SOD = 0x011D;
inline constexpr uint16_t DG1 = 0x0101;
inline constexpr uint16_t DG3 = 0x0103;
inline constexpr uint16_t DG14 = 0x010E;
} // namespace ElementaryFile

/// SW1 SW2 of a command that succeeded.
inline constexpr uint16_t StatusWordOk = 0x9000;

struct Response {
    Bytes data;
    uint16_t statusWord;
};

/// The terminal's link to the chip: APDUs in the clear, or under secure messaging once a channel is set.
class Card {
public:
    Card(IZARN& zarn, SampleChip::SoftwareChip& chip) : m_zarn(zarn), m_chip(chip) {}

    /// From now on every command is protected with this channel, which the caller keeps alive; null for the clear.
    void Protect(ISecureMessaging* channel) { m_channel = channel; }

    Response Transmit(const Command& command);

    /// \throws StepFailed naming the command, unless the chip answers 9000.
    Bytes Exchange(const Command& command, const char* name);

    /// SELECT by file identifier, then ReadSelectedFile.
    Bytes ReadFile(uint16_t fileIdentifier, const char* name);

    /// READ BINARY until the selected file's first data object is read whole.
    Bytes ReadSelectedFile(const char* name);

private:
    Response TransmitProtected(const Command& command);

    IZARN& m_zarn;
    SampleChip::SoftwareChip& m_chip;
    ISecureMessaging* m_channel = nullptr;
};

/// SELECT of an elementary file by its identifier, answering no data.
Command SelectFile(uint16_t fileIdentifier);
