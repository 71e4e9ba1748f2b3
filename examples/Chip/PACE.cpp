/*
 * Runs the chip's half of PACE as a state machine: SetAuthenticationTemplate() opens a run, and
 * four calls of GeneralAuthenticate() take it through Nonce, Mapping, KeyAgreement and Tokens,
 * with Advance() doing the work of one step. Each step leaves in the members what later ones need:
 * the nonce, the mapped generator, then both public keys and the session keys. An exception in
 * GeneralAuthenticate() puts the run back to None, so the terminal must begin again with MSE:Set
 * AT. The last step hands the keys over in a new SecureChannel.
 */
#include "PACE.h"

#include "Protocols.h"
#include "Tlv.h"

#include <algorithm>

namespace SampleChip {

namespace {

// Counters of the key derivation: 1 and 2 make two different keys from the one ECDH secret, 3
// makes the key that encrypts the nonce.
constexpr uint32_t EncryptionCounter = 1;
constexpr uint32_t MacCounter = 2;
constexpr uint32_t PasswordCounter = 3;
constexpr uint8_t MRZPassword = 0x01;
constexpr uint8_t Brainpool256ParameterId = 13;

} // namespace

Bytes PublicKeyDataObject(ByteView protocol, ByteView point)
{
    return EncodeObject(0x7F49, Concatenate<Bytes>({EncodeObject(0x06, protocol), EncodeObject(0x86, point)}));
}

PACE::PACE(const std::string& mrzInformation)
{
    // ICAO Doc 9303-11, 9.7: K = SHA-1(MRZ information).
    m_passwordKey = DeriveKey(Sha1({reinterpret_cast<const uint8_t*>(mrzInformation.data()), mrzInformation.size()}),
                              PasswordCounter);
}

void PACE::SetAuthenticationTemplate(ByteView data)
{
    // Cleared before parsing, so a refused template also ends a run that was under way.
    m_step = Step::None;
    TlvReader reader(data);
    if (!std::ranges::equal(reader.Value(0x80), Protocol::PACE)) throw Refusal(StatusWord::WrongData);
    const ByteView password = reader.Value(0x83);
    if (password.size() != 1 || password[0] != MRZPassword) throw Refusal(StatusWord::ReferencedDataNotFound);
    // The curve is fixed, so the parameter reference may be absent but must not name another one.
    if (const std::optional<ByteView> domain = reader.OptionalValue(0x84)) {
        if (domain->size() != 1 || (*domain)[0] != Brainpool256ParameterId)
            throw Refusal(StatusWord::ReferencedDataNotFound);
    }
    reader.ExpectEnd();
    m_step = Step::Nonce;
}

Bytes PACE::GeneralAuthenticate(const Command& command, std::optional<Outcome>& outcome)
{
    try {
        // The first three commands are chained (ISO/IEC 7816-4), the last is not.
        const bool chained = command.cla & 0x10;
        // Chaining must be set in each step but Tokens: in Mapping, a command without it gives
        // false != true and is refused.
        if (m_step == Step::None || chained != (m_step != Step::Tokens))
            throw Refusal(StatusWord::ConditionsOfUseNotSatisfied);
        if (command.p1 != 0 || command.p2 != 0) throw Refusal(StatusWord::WrongParameters);
        if (command.expected == 0) throw Refusal(StatusWord::WrongLength);
        return EncodeObject(0x7C, Advance(SingleValue(command.data, 0x7C), outcome));
    } catch (...) {
        // Also takes back a step that Advance() had already moved on to before a later call threw.
        m_step = Step::None;
        throw;
    }
}

Bytes PACE::Advance(ByteView input, std::optional<Outcome>& outcome)
{
    switch (m_step) {
    case Step::Nonce: {
        if (!input.empty()) throw Refusal(StatusWord::WrongData);
        m_nonce = RandomBytes(16);
        m_step = Step::Mapping;
        return EncodeObject(0x80, Encrypt(Cipher::AES128, m_passwordKey, Bytes(16, 0), m_nonce));
    }
    case Step::Mapping: {
        const Point terminalMappingKey = m_curve.Decode(SingleValue(input, 0x81));
        const BigNumber mappingKey = m_curve.RandomScalar();
        const Point chipMappingKey = m_curve.Multiply(*mappingKey, m_curve.Generator());
        if (m_curve.Equal(*terminalMappingKey, *chipMappingKey)) throw Refusal(StatusWord::WrongData);
        // The generic mapping: G~ = s * G + H, with H the shared point of the mapping keys.
        const Point shared = m_curve.Multiply(*mappingKey, *terminalMappingKey);
        const BigNumber s(BN_bin2bn(m_nonce.data(), static_cast<int>(m_nonce.size()), BN_secure_new()));
        if (!s) throw std::bad_alloc();
        // The base point of the key agreement from here on, in place of the curve's own; the
        // terminal gets the same one only if it decrypted the nonce with the right password key.
        m_mappedGenerator = m_curve.Add(*m_curve.Multiply(*s, m_curve.Generator()), *shared);
        m_step = Step::KeyAgreement;
        return EncodeObject(0x82, m_curve.Encode(*chipMappingKey));
    }
    case Step::KeyAgreement: {
        const ByteView terminalKeyBytes = SingleValue(input, 0x83);
        const Point terminalKey = m_curve.Decode(terminalKeyBytes);
        const BigNumber privateKey = m_curve.RandomScalar();
        const Point publicKey = m_curve.Multiply(*privateKey, *m_mappedGenerator);
        // BSI TR-03110-2: a terminal must not answer the chip's key with the chip's key.
        if (m_curve.Equal(*terminalKey, *publicKey)) throw Refusal(StatusWord::WrongData);
        const Secret secret = m_curve.SharedSecret(*privateKey, *terminalKey);
        m_kEnc = DeriveKey(secret, EncryptionCounter);
        m_kMac = DeriveKey(secret, MacCounter);
        m_publicKey = m_curve.Encode(*publicKey);
        m_chipIdentifier = m_curve.XCoordinate(*publicKey);
        // Kept as received, because the chip's token is a MAC over the terminal's key.
        m_terminalKey.assign(terminalKeyBytes.begin(), terminalKeyBytes.end());
        m_step = Step::Tokens;
        return EncodeObject(0x84, m_publicKey);
    }
    case Step::Tokens: {
        const ByteView terminalToken = SingleValue(input, 0x85);
        // The tokens cross over: the terminal's covers the chip's key, and the chip's covers the
        // terminal's.
        const Bytes expected = Mac(Cipher::AES128, m_kMac, PublicKeyDataObject(Protocol::PACE, m_publicKey));
        if (!ConstantTimeEqual(terminalToken, expected)) throw Refusal(StatusWord::VerificationFailed);
        // Must be computed before the outcome is built, which moves m_kMac away.
        const Bytes chipToken = Mac(Cipher::AES128, m_kMac, PublicKeyDataObject(Protocol::PACE, m_terminalKey));
        outcome.emplace(Outcome{SecureChannel(Cipher::AES128, std::move(m_kEnc), std::move(m_kMac), Secret(16, 0)),
                                m_chipIdentifier});
        // Running() is false from now on, so a later GENERAL AUTHENTICATE can go to chip
        // authentication.
        m_step = Step::None;
        return EncodeObject(0x86, chipToken);
    }
    case Step::None: break;
    }
    throw Refusal(StatusWord::ConditionsOfUseNotSatisfied);
}

} // namespace SampleChip
