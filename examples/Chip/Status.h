#pragma once

// The status words that the chip answers (ISO/IEC 7816-4), and the refusal that carries one out of a command.

#include <cstdint>
#include <stdexcept>

namespace SampleChip {

namespace StatusWord {
constexpr uint16_t Ok = 0x9000;
constexpr uint16_t EndOfFileReached = 0x6282;
constexpr uint16_t VerificationFailed = 0x6300;
constexpr uint16_t WrongLength = 0x6700;
constexpr uint16_t ChainingNotSupported = 0x6884;
constexpr uint16_t SecurityStatusNotSatisfied = 0x6982;
constexpr uint16_t ConditionsOfUseNotSatisfied = 0x6985;
constexpr uint16_t NoCurrentFile = 0x6986;
constexpr uint16_t SecureMessagingObjectsMissing = 0x6987;
constexpr uint16_t SecureMessagingObjectsIncorrect = 0x6988;
constexpr uint16_t WrongData = 0x6A80;
constexpr uint16_t FileNotFound = 0x6A82;
constexpr uint16_t WrongParameters = 0x6A86;
constexpr uint16_t ReferencedDataNotFound = 0x6A88;
constexpr uint16_t OffsetOutsideFile = 0x6B00;
constexpr uint16_t InstructionNotSupported = 0x6D00;
constexpr uint16_t ClassNotSupported = 0x6E00;
constexpr uint16_t NoPreciseDiagnosis = 0x6F00;
} // namespace StatusWord

/// Ends a command with its status word.
class Refusal : public std::runtime_error {
public:
    explicit Refusal(uint16_t statusWord) : std::runtime_error("refused"), m_statusWord(statusWord) {}
    uint16_t StatusWord() const { return m_statusWord; }

private:
    uint16_t m_statusWord;
};

} // namespace SampleChip
