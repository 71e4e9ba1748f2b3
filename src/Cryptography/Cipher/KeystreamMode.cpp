/*
 * Produces keystream in batches through the derived class's Generate and XORs it into the data.
 * Keystream left over from one Cipher call serves the next, so a message may be split at any byte.
 * Setting a key or an IV discards what is left.
 */
#include "Cryptography/Cipher/KeystreamMode.h"

namespace ZARNBase {

namespace {

constexpr size_t MaxBlocksPerBatch = 256;

} // namespace

KeystreamMode::KeystreamMode(std::unique_ptr<BlockCipher> cipher)
    : m_cipher(std::move(cipher)), m_register(m_cipher->BlockSize())
{
}

void KeystreamMode::Clear()
{
    m_cipher->Clear();
    SetIV({});
}

void KeystreamMode::KeySchedule(ByteSpan key)
{
    m_cipher->SetKey(key);
    SetIV({});
}

void KeystreamMode::SetIV(ByteSpan iv)
{
    if (!ValidIVLength(iv.size())) throw InvalidIVLength(Name(), iv.size());
    // Zeroed first, so that a short IV leaves zeros behind it and not bytes of the old register.
    m_register.Zeroize();
    m_register.CopyFrom(iv);
    m_keystream.Resize(0);
    m_position = 0;
}

void KeystreamMode::Cipher(ByteSpan in, MutableByteSpan out)
{
    while (!in.empty()) {
        if (m_position == m_keystream.size()) Refill(in.size());
        const ByteSpan piece = TakeFront(in, m_keystream.size() - m_position);
        // Through the keystream, because `in` and `out` may be the same.
        const MutableByteSpan keystream = m_keystream.Span().subspan(m_position, piece.size());
        XorBuffers(keystream, piece);
        out = out.subspan(CopyWhatFits(out, keystream));
        m_position += piece.size();
    }
}

void KeystreamMode::Refill(size_t wanted)
{
    const size_t blockSize = m_register.size();
    // Rounds up to whole blocks: 20 bytes wanted with 8-byte blocks gives 19 / 8 + 1 = 3 blocks.
    // `wanted` must not be 0, or the subtraction wraps.
    m_keystream.Resize(std::min((wanted - 1) / blockSize + 1, MaxBlocksPerBatch) * blockSize);
    Generate(m_register, m_keystream);
    m_position = 0;
}

} // namespace ZARNBase
