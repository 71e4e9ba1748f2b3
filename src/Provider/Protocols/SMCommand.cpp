/*
 * Wraps a plain command for secure messaging. Protect collects the encrypted data, the expected
 * length and the MAC in m_objects, then puts a header, Lc and Le around them. AppendLength writes
 * to the same member, so the calls must follow the order of the bytes.
 */
#include "Provider/Protocols/SMCommand.h"

using namespace ZARNBase;

namespace {

constexpr uint8_t ProtectedClass = 0x0C;
constexpr size_t MaxShortLength = 0xFF;
constexpr size_t MaxExtendedLength = 0xFFFF;
constexpr uint32_t MaxExpectedLength = 0xFFFFFF; // The three bytes of DO 97.

} // namespace

SecureBuffer SMCommand::Protect(const APDUCommand& command)
{
    // Objects of an earlier command must not enter this one.
    m_objects = SecureBuffer();
    if (command.dataLength) {
        const size_t length = *command.dataLength;
        if (length > MaxExtendedLength) throw SMError("command too long");
        const SecureBuffer cryptogram = Encrypt({command.data, length});
        m_objects.Append(0x87);
        // The count includes the indicator byte 01 that follows: 16 bytes of cryptogram give 87 11
        // 01.
        AppendLength(cryptogram.size() + 1);
        m_objects.Append(0x01);
        m_objects.Append(cryptogram);
    }
    if (command.expectedLength) {
        const uint32_t expected = *command.expectedLength;
        if (expected > MaxExpectedLength) throw SMError("expected length too long");
        m_objects.Append(0x97);
        // 255 fits one byte and gives 97 01 FF; 256 takes the long form, 97 03 00 01 00.
        if ((expected & 0xFFFF00) == 0) {
            m_objects.Append(SecureBuffer{0x01, static_cast<uint8_t>(expected)});
        } else {
            m_objects.Append(SecureBuffer{0x03, static_cast<uint8_t>(expected >> 16),
                                          static_cast<uint8_t>(expected >> 8), static_cast<uint8_t>(expected)});
        }
    }
    // The 2 counts the tag and length byte of the MAC object still to come, so the total fits a
    // two-byte Lc.
    if (m_objects.size() + 2 + SMMACLength > MaxExtendedLength) throw SMError("command too long");

    SecureBuffer header{ProtectedClass, command.ins, command.p1, command.p2};
    SecureBuffer macInput(header);
    // The header is padded to a full block by itself, before the objects follow.
    AppendSMPadding(macInput, BlockSize());
    // This has to come before the MAC object is appended, as the MAC cannot cover itself.
    macInput.Append(m_objects);
    m_objects.Append(SecureBuffer{0x8E, static_cast<uint8_t>(SMMACLength)});
    m_objects.Append(Authenticate(macInput));

    // ISO/IEC 7816-4: with the extended Lc, Le is extended too.
    SecureBuffer apdu(header);
    if (m_objects.size() <= MaxShortLength) {
        apdu.Append(static_cast<uint8_t>(m_objects.size()));
        apdu.Append(m_objects);
        apdu.Append(0x00);
    } else {
        // 300 bytes of objects give the extended Lc 00 01 2C.
        apdu.Append(
            SecureBuffer{0x00, static_cast<uint8_t>(m_objects.size() >> 8), static_cast<uint8_t>(m_objects.size())});
        apdu.Append(m_objects);
        apdu.Append(SecureBuffer{0x00, 0x00});
    }
    return apdu;
}

void SMCommand::AppendLength(size_t length)
{
    if (length < 0x80) {
        m_objects.Append(static_cast<uint8_t>(length));
        return;
    }
    // Counts the bytes of the length: 200 becomes 81 C8, 300 becomes 82 01 2C, high byte first.
    size_t count = 1;
    while (count < 4 && (length >> (8 * count)) != 0) ++count;
    m_objects.Append(static_cast<uint8_t>(0x80 + count));
    for (size_t index = count; index-- > 0;) m_objects.Append(static_cast<uint8_t>(length >> (8 * index)));
}
