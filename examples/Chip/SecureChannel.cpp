/*
 * Checks and decrypts protected commands and protects the responses, with one counter for both
 * directions. Unprotect() and Protect() each begin with NextIV(), which advances the counter that
 * MacOver() then puts before the data. They must therefore be called in turn, once each per
 * exchange, or the MACs stop matching the terminal's: from counter 0, the first command uses 1 and
 * its response 2.
 */
#include "SecureChannel.h"

#include "Tlv.h"

namespace SampleChip {

namespace {

constexpr uint16_t Incorrect = StatusWord::SecureMessagingObjectsIncorrect;

/// The length that DO 97 gives: one byte (00 for 256) or two (0000 for 65536), also with a leading 00 byte.
uint32_t ExpectedLength(ByteView value)
{
    // The bytes 00 01 00 become 01 00 and give 256.
    if (value.size() == 3 && value[0] == 0) value = value.subspan(1);
    if (value.size() == 1) return value[0] ? value[0] : 256;
    if (value.size() == 2) return value[0] || value[1] ? static_cast<uint32_t>(value[0] << 8 | value[1]) : 65536;
    throw Refusal(Incorrect);
}

} // namespace

SecureChannel::SecureChannel(Cipher cipher, Secret kEnc, Secret kMac, Secret sendSequenceCounter)
    : m_cipher(cipher), m_kEnc(std::move(kEnc)), m_kMac(std::move(kMac)), m_counter(std::move(sendSequenceCounter))
{
}

Secret SecureChannel::NextIV()
{
    // Adds 1 to a big-endian number: a byte that wraps to 0 carries into the one before it, so 00
    // FF becomes 01 00.
    for (size_t i = m_counter.size(); i-- > 0 && ++m_counter[i] == 0;) {
    }
    const Bytes zero(BlockSize(m_cipher), 0);
    // Triple DES keeps a zero IV; AES encrypts the counter, so the IV differs from message to
    // message.
    if (m_cipher == Cipher::TripleDES) return Secret(zero.begin(), zero.end());
    const Bytes iv = Encrypt(m_cipher, m_kEnc, zero, m_counter);
    return Secret(iv.begin(), iv.end());
}

Bytes SecureChannel::MacOver(ByteView data) const
{
    return Mac(m_cipher, m_kMac, Pad(Concatenate<Bytes>({m_counter, data}), BlockSize(m_cipher)));
}

Command SecureChannel::Unprotect(const Command& command)
{
    const Secret iv = NextIV();
    TlvReader reader(command.data, Incorrect);
    // An object that is absent keeps the tag 0.
    DataObject cryptogram;
    if (reader.NextTag() == 0x87) cryptogram = reader.Next();
    DataObject expected;
    if (reader.NextTag() == 0x97) expected = reader.Next();
    if (reader.AtEnd() || reader.NextTag() != 0x8E) throw Refusal(StatusWord::SecureMessagingObjectsMissing);
    const ByteView mac = reader.Value(0x8E);
    reader.ExpectEnd();

    const uint8_t header[] = {command.cla, command.ins, command.p1, command.p2};
    Bytes macInput = Pad(header, BlockSize(m_cipher));
    macInput.insert(macInput.end(), cryptogram.encoded.begin(), cryptogram.encoded.end());
    macInput.insert(macInput.end(), expected.encoded.begin(), expected.encoded.end());
    if (!ConstantTimeEqual(MacOver(macInput), mac)) throw Refusal(Incorrect);

    // The MAC above covers the class byte as sent; here only the secure messaging bits go and
    // chaining stays, so 1C becomes 10.
    Command plain{static_cast<uint8_t>(command.cla & ~0x0C), command.ins, command.p1, command.p2, {}, 0};
    if (cryptogram.tag) {
        const ByteView value = cryptogram.value;
        // The byte 01 and then one or more whole blocks: 17 or 33 bytes pass for AES, 16 or 18 do
        // not.
        if (value.size() < 1 + BlockSize(m_cipher) || value[0] != 0x01 || (value.size() - 1) % BlockSize(m_cipher))
            throw Refusal(Incorrect);
        const Secret data = Unpad(Decrypt(m_cipher, m_kEnc, iv, value.subspan(1)), Incorrect);
        plain.data.assign(data.begin(), data.end());
    }
    if (expected.tag) plain.expected = ExpectedLength(expected.value);
    return plain;
}

Bytes SecureChannel::Protect(const Response& response)
{
    const Secret iv = NextIV();
    Bytes objects;
    // Without this test the padding would turn empty data into a block of its own and send a DO
    // 87.
    if (!response.data.empty()) {
        const Bytes cryptogram = Encrypt(m_cipher, m_kEnc, iv, Pad(response.data, BlockSize(m_cipher)));
        objects = EncodeObject(0x87, Concatenate<Bytes>({Bytes{0x01}, cryptogram}));
    }
    const uint8_t statusWord[] = {static_cast<uint8_t>(response.statusWord >> 8),
                                  static_cast<uint8_t>(response.statusWord)};
    const Bytes statusObject = EncodeObject(0x99, statusWord);
    objects.insert(objects.end(), statusObject.begin(), statusObject.end());
    const Bytes mac = EncodeObject(0x8E, MacOver(objects));
    // The status word goes out twice, in DO 99 under the MAC and in plain at the end.
    return Concatenate<Bytes>({objects, mac, statusWord});
}

} // namespace SampleChip
