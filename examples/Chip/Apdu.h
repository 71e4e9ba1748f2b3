#pragma once

// Command and response APDUs of ISO/IEC 7816-4.

#include "SoftwareChip.h"
#include "Status.h"

#include <cstdint>

namespace SampleChip {

using ByteView = std::span<const uint8_t>;

struct Command {
    uint8_t cla = 0;
    uint8_t ins = 0;
    uint8_t p1 = 0;
    uint8_t p2 = 0;
    Bytes data;
    /// Ne, the most bytes the terminal expects (Le 00 is 256, or 65536 in the extended form); 0 without Le.
    uint32_t expected = 0;
};

struct Response {
    Bytes data;
    uint16_t statusWord = StatusWord::Ok;
};

/// Reads the four cases in their short and extended forms; anything else is Refusal(WrongLength).
Command ParseCommand(ByteView apdu);

/// Data, SW1, SW2.
Bytes Serialise(const Response& response);

} // namespace SampleChip
