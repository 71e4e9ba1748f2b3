/*
 * Turns raw command bytes into a Command and a Response back into bytes. ParseCommand splits off
 * the four header bytes, then tells the forms apart by the length of the body and by whether it
 * begins with 00.
 */
#include "Apdu.h"

namespace SampleChip {

namespace {

uint32_t ExpectedLength(ByteView le)
{
    const uint32_t value = le.size() == 1 ? le[0] : static_cast<uint32_t>(le[0] << 8 | le[1]);
    // Zero stands for the maximum of the form: 00 gives 256 and 00 00 gives 65536.
    if (value != 0) return value;
    return le.size() == 1 ? 256 : 65536;
}

} // namespace

Command ParseCommand(ByteView apdu)
{
    if (apdu.size() < 4) throw Refusal(StatusWord::WrongLength);
    Command command{apdu[0], apdu[1], apdu[2], apdu[3], {}, 0};
    ByteView body = apdu.subspan(4);
    if (body.empty()) return command;
    if (body.size() == 1) {
        command.expected = ExpectedLength(body);
        return command;
    }
    // Lc and Le take one byte, or three and two bytes when the first is 00 (extended length).
    const bool extended = body[0] == 0;
    if (extended && body.size() == 3) {
        command.expected = ExpectedLength(body.subspan(1));
        return command;
    }
    const size_t lcBytes = extended ? 3 : 1;
    if (body.size() < lcBytes) throw Refusal(StatusWord::WrongLength);
    const size_t lc = extended ? static_cast<size_t>(body[1] << 8 | body[2]) : body[0];
    const ByteView rest = body.subspan(lcBytes);
    const size_t leBytes = extended ? 2 : 1;
    // What follows Lc has to be exactly the data, or the data and an Le of the same form: 02 AA BB
    // 00 carries two bytes and expects up to 256.
    if (lc == 0 || (rest.size() != lc && rest.size() != lc + leBytes)) throw Refusal(StatusWord::WrongLength);
    command.data.assign(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(lc));
    if (rest.size() > lc) command.expected = ExpectedLength(rest.subspan(lc));
    return command;
}

Bytes Serialise(const Response& response)
{
    Bytes apdu = response.data;
    apdu.push_back(static_cast<uint8_t>(response.statusWord >> 8));
    apdu.push_back(static_cast<uint8_t>(response.statusWord));
    return apdu;
}

} // namespace SampleChip
