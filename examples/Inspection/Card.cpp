/*
 * Carries commands to the chip and answers back, in the clear or wrapped by the current
 * secure-messaging channel, and builds file reading on top. Transmit picks the path and leaves the
 * status word to its caller; Exchange insists on 9000 and throws StepFailed otherwise. ReadFile
 * and ReadSelectedFile go through Exchange, so they work the same before and after a channel is
 * set.
 */
#include "Card.h"

#include "SoftwareChip.h"
#include "Tlv.h"

#include <algorithm>
#include <cstdio>

namespace {

// Short READ BINARY: the protected answer of this many bytes, padded, still fits a short response.
constexpr size_t ChunkLength = 0xDF;
// ISecureMessaging::UnprotectResponse reads the body by its own lengths, and stops at zeros.
constexpr size_t ResponseBufferLength = 65600;

std::string Hex(uint16_t statusWord)
{
    char text[5];
    std::snprintf(text, sizeof text, "%04X", statusWord);
    return text;
}

Response Split(Bytes answer)
{
    if (answer.size() < 2) throw StepFailed("the chip answered without a status word");
    // The status word is the last two bytes, high byte first: 90 00 gives 0x9000. What precedes it
    // is data, possibly none.
    const auto statusWord = static_cast<uint16_t>(answer[answer.size() - 2] << 8 | answer.back());
    answer.resize(answer.size() - 2);
    return {std::move(answer), statusWord};
}

} // namespace

Command SelectFile(uint16_t fileIdentifier)
{
    // P1 02 selects an elementary file under the current directory, and P2 0C asks for no file
    // control data. 0x011C travels as 01 1C.
    return {0x00, 0xA4, 0x02, 0x0C, {static_cast<uint8_t>(fileIdentifier >> 8), static_cast<uint8_t>(fileIdentifier)}};
}

Response Card::Transmit(const Command& command)
{
    if (m_channel) return TransmitProtected(command);
    Bytes apdu{command.cla, command.ins, command.p1, command.p2};
    if (!command.data.empty()) {
        // Short APDU with one length byte: data must not exceed 255 bytes here.
        apdu.push_back(static_cast<uint8_t>(command.data.size()));
        apdu.insert(apdu.end(), command.data.begin(), command.data.end());
    }
    if (command.expectedLength) apdu.push_back(static_cast<uint8_t>(*command.expectedLength));
    return Split(m_chip.Transmit(apdu));
}

Response Card::TransmitProtected(const Command& command)
{
    const auto dataLength = static_cast<uint32_t>(command.data.size());
    // A null length pointer means that the field is absent, which differs from a pointer to 0: Le
    // 0 asks for up to 256 bytes.
    const APDUCommand clear{command.cla,
                            command.ins,
                            command.p1,
                            command.p2,
                            command.data.empty() ? nullptr : &dataLength,
                            command.data.data(),
                            command.expectedLength ? &*command.expectedLength : nullptr};
    Blob wrapped(m_zarn);
    Check(m_channel->ProtectCommand(&clear, wrapped.Out()), "ISecureMessaging::ProtectCommand");
    Response answer = Split(m_chip.Transmit(wrapped.View()));

    // A chip answers a secure-messaging error in the clear. Such an answer is not authentic, but it can only end the
    // step: a success must carry a MAC.
    if (answer.data.empty() && answer.statusWord != StatusWordOk) return answer;
    // Refusing the full buffer length too keeps at least one zero byte behind the body, where the
    // parser stops.
    if (answer.data.size() >= ResponseBufferLength) throw StepFailed("the chip's answer is too long");
    Bytes body(ResponseBufferLength);
    std::copy(answer.data.begin(), answer.data.end(), body.begin());
    const APDUResponse response{body.data(), answer.statusWord};
    Blob data(m_zarn);
    uint32_t statusWord = 0;
    Check(m_channel->UnprotectResponse(&response, data.Out(), &statusWord), "ISecureMessaging::UnprotectResponse");
    // The status word returned is the one that UnprotectResponse gives out, not the one that came
    // outside the protection.
    return {data.Copy(), static_cast<uint16_t>(statusWord)};
}

Bytes Card::Exchange(const Command& command, const char* name)
{
    Response response = Transmit(command);
    if (response.statusWord != StatusWordOk)
        throw StepFailed(std::string(name) + ": the chip answered " + Hex(response.statusWord));
    return std::move(response.data);
}

Bytes Card::ReadFile(uint16_t fileIdentifier, const char* name)
{
    Exchange(SelectFile(fileIdentifier), name);
    return ReadSelectedFile(name);
}

Bytes Card::ReadSelectedFile(const char* name)
{
    const auto readBinary = [&](size_t offset, size_t length) {
        return Exchange({0x00,
                         0xB0,
                         static_cast<uint8_t>(offset >> 8),
                         static_cast<uint8_t>(offset),
                         {},
                         static_cast<uint32_t>(length)},
                        name);
    };
    // Four bytes cover a one-byte tag and a length field of up to three: 77 82 01 F4 announces 500
    // bytes of value, 504 in all.
    Bytes file = readBinary(0, 4);
    const auto length = ObjectLength(file);
    // The offset fills P1 and P2, and bit 8 of P1 would turn it into a short file identifier,
    // hence the limit of 0x7FFF.
    if (!length || *length > 0x7FFF) throw StepFailed(std::string(name) + ": no data object of a readable length");
    file.resize(std::min(file.size(), *length));
    while (file.size() < *length) {
        // After the first 4 of 504 bytes come chunks of 223, 223 and 54. The offset is what has
        // arrived so far, so a shorter answer merely costs another round; an empty one would loop
        // forever.
        const Bytes chunk = readBinary(file.size(), std::min(ChunkLength, *length - file.size()));
        if (chunk.empty()) throw StepFailed(std::string(name) + ": the chip answered no bytes");
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    // Drops whatever a chunk brought beyond the object's end.
    file.resize(*length);
    return file;
}
