/*
 * Runs a key agreement between one static key pair and the terminal's ephemeral key.
 * SetAuthenticationTemplate must succeed before each GeneralAuthenticate, which uses up the
 * selection and turns the shared secret into the keys of a new channel.
 */
#include "ChipAuthentication.h"

#include "Protocols.h"
#include "Tlv.h"

#include <algorithm>

namespace SampleChip {

namespace {

constexpr uint32_t EncryptionCounter = 1;
constexpr uint32_t MacCounter = 2;

} // namespace

// Members are built in the order of their declaration, so m_curve must stay declared before both
// keys, and m_privateKey before m_publicKey.
ChipAuthentication::ChipAuthentication()
    : m_privateKey(m_curve.RandomScalar()), m_publicKey(m_curve.Multiply(*m_privateKey, m_curve.Generator()))
{
}

Bytes ChipAuthentication::PublicKeyInfo() const
{
    const Bytes algorithm = EncodeObject(
        0x30, Concatenate<Bytes>({EncodeObject(0x06, Protocol::EllipticCurveKey), m_curve.ExplicitParameters()}));
    // The leading 00 of a BIT STRING says that no bits of its last byte are unused.
    const Bytes key = EncodeObject(0x03, Concatenate<Bytes>({Bytes{0x00}, m_curve.Encode(*m_publicKey)}));
    return EncodeObject(0x30, Concatenate<Bytes>({algorithm, key}));
}

void ChipAuthentication::SetAuthenticationTemplate(ByteView data)
{
    // Cleared first, so a refused template also ends an earlier selection.
    m_selected = false;
    TlvReader reader(data);
    if (!std::ranges::equal(reader.Value(0x80), Protocol::ChipAuthentication)) throw Refusal(StatusWord::WrongData);
    if (!reader.AtEnd() && reader.NextTag() == 0x84) throw Refusal(StatusWord::ReferencedDataNotFound);
    reader.ExpectEnd();
    m_selected = true;
}

ChipAuthentication::Outcome ChipAuthentication::GeneralAuthenticate(const Command& command)
{
    // Class bit 10 (hex) marks command chaining. A refusal here leaves the selection alone; the
    // later ones come after it has ended.
    if (!m_selected || command.cla & 0x10) throw Refusal(StatusWord::ConditionsOfUseNotSatisfied);
    m_selected = false;
    if (command.p1 != 0 || command.p2 != 0) throw Refusal(StatusWord::WrongParameters);
    if (command.expected == 0) throw Refusal(StatusWord::WrongLength);
    const Point terminalKey = m_curve.Decode(SingleValue(SingleValue(command.data, 0x7C), 0x80));
    const Secret secret = m_curve.SharedSecret(*m_privateKey, *terminalKey);
    return {SecureChannel(Cipher::AES128, DeriveKey(secret, EncryptionCounter), DeriveKey(secret, MacCounter),
                          Secret(16, 0)),
            m_curve.XCoordinate(*terminalKey)};
}

} // namespace SampleChip
