// One command under secure messaging: protected, sent, and its answer checked.

#include "Host.h"

#include <algorithm>

/// READ BINARY of the selected file under either flavour of secure messaging.
/// \param data        What the chip read, in the clear.
/// \param statusWord  The chip's, once the MAC of its answer is right.
StatusCode ReadBinary(IZARN& zarn, ISecureMessaging& channel, const Transmit& transmit, uint16_t offset,
                      uint32_t length, Bytes& data, uint32_t& statusWord)
{
    APDUCommand command{}; // no data
    command.ins = 0xB0;
    command.p1 = static_cast<uint8_t>(offset >> 8);
    command.p2 = static_cast<uint8_t>(offset);
    command.expectedLength = &length; // Le
    HostBlob apdu{};
    StatusCode status = channel.ProtectCommand(&command, &apdu); // the counter has moved on, whatever the answer
    if (status != Status::Ok) return status;

    // The chip's data objects are read up to the zeros after them.
    Bytes body(65600);
    Bytes answer;
    uint16_t sent = 0;
    const bool transmitted = transmit(BytesOf(apdu), answer, sent);
    zarn.FreeBlob(&apdu);
    if (!transmitted || answer.size() > body.size()) return Status::TransferFailed;
    std::copy(answer.begin(), answer.end(), body.begin());

    const APDUResponse response{body.data(), sent};
    HostBlob plain{};
    status = channel.UnprotectResponse(&response, &plain, &statusWord); // TransformationFailed for a wrong MAC
    if (status == Status::Ok) data = BytesOf(plain);
    zarn.FreeBlob(&plain);
    return status;
}
