/*
 * Runs messages through a CBC processor held in an inner channel and sends its output on.
 * BeginMessage builds that processor from the cipher, key and IV that the derived scheme has set,
 * Write feeds it in pieces, and EndMessage drains the channel and empties it for the next message.
 * The other methods encode, decode and check the salt and the counts for the schemes.
 */
#include "Cryptography/Cipher/PBE.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/BigInteger/BigInteger.h"
#include "Cryptography/Cipher/CBC.h"

namespace ZARNBase {
namespace {

constexpr size_t PieceSize = 4096;
/// Less than this is left in the inner channel until more comes or the message ends.
constexpr size_t ForwardThreshold = 64;

} // namespace

void PBE::BeginMessage()
{
    std::unique_ptr<KeyedProcessor> mode;
    if (m_direction == CipherDirection::Encrypt) {
        mode = std::make_unique<CBCEncryption>(m_cipher->Clone(), std::make_unique<PKCS7Padding>(), m_key, m_iv);
    } else {
        mode = std::make_unique<CBCDecryption>(m_cipher->Clone(), std::make_unique<PKCS7Padding>(), m_key, m_iv);
    }
    m_channel.Append(std::move(mode));
    m_channel.BeginMessage();
    // ForwardOutput names no message when it reads, so the default must be the one just begun,
    // which is the last by count.
    m_channel.SetDefaultMessage(m_channel.MessageCount() - 1);
}

void PBE::Write(ByteSpan bytes)
{
    while (!bytes.empty()) {
        // Forwarding after each piece keeps a long input from piling up in the channel: 10000
        // bytes go in as 4096, 4096 and 1808.
        m_channel.Write(TakeFront(bytes, PieceSize));
        ForwardOutput(false);
    }
}

void PBE::EndMessage()
{
    m_channel.EndMessage();
    // This comes after the inner EndMessage, which yields the last block, and before Reset, which
    // would drop what is still unread.
    ForwardOutput(true);
    m_channel.Reset();
}

void PBE::ForwardOutput(bool all)
{
    if (!all && m_channel.Remaining() < ForwardThreshold) return;
    SecureArray<uint8_t, PieceSize> piece;
    while (const size_t length = m_channel.Read(piece)) Send(ByteSpan(piece).first(length));
}

SecureBuffer PBE::EncodeSaltAndIterations() const
{
    return DEREncoder()
        .BeginConstructed(ASN1Tag::Sequence)
        .EncodeString(m_salt, ASN1Tag::OctetString)
        .EncodeUInt32(m_iterations)
        .EndConstructed()
        .TakeContents();
}

void PBE::DecodeSaltAndIterations(DataSource& source)
{
    BERDecoder fields = BERDecoder(source).BeginConstructed(ASN1Tag::Sequence);
    fields.DecodeString(m_salt, ASN1Tag::OctetString);
    m_iterations = DecodeCount(fields);
    fields.EndConstructed();
    CheckIterations(m_iterations);
}

uint32_t PBE::DecodeCount(BERDecoder& decoder)
{
    BigInteger count;
    decoder.DecodeInteger(count);
    // A negative count is none, whatever its magnitude would derive.
    if (count.IsNegative()) throw DecodingError("PBE - negative count");
    // 2^32 - 1 has 32 bits and passes, 2^32 has 33 and does not, so the low word holds the whole
    // count.
    if (count.Bits() > 32) throw DecodingError("PBE - count is out of range");
    return count.WordAt(0);
}

void PBE::CheckIterations(uint32_t iterations)
{
    // RFC 8018, 4.2: the count is a positive integer.
    if (iterations == 0 || iterations > MostIterations) throw DecodingError("PBE - iteration count is out of range");
}

} // namespace ZARNBase
