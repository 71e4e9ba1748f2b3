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

    /// SELECT by file identifier, then READ BINARY until the file's first data object is read whole.
    Bytes ReadFile(uint16_t fileIdentifier, const char* name);

private:
    Response TransmitProtected(const Command& command);

    IZARN& m_zarn;
    SampleChip::SoftwareChip& m_chip;
    ISecureMessaging* m_channel = nullptr;
};

/// SELECT of an elementary file by its identifier, answering no data.
Command SelectFile(uint16_t fileIdentifier);
