/*
 * Surrounds a digest with fixed padding in front and a hash identifier and CC behind, filling the
 * key's length. The constructor prepares the identifier and the digest of an empty message, which
 * Encode needs.
 */
#include "Cryptography/Signature/EMSA2.h"

#include "Cryptography/Signature/HashIdentifiers.h"

namespace ZARNBase {

EMSA2::EMSA2(std::unique_ptr<HashFunction> hash) : HashingEMSA(std::move(hash)), m_emptyDigest(Hash().Final())
{
    const HashIdentifiers* identifiers = FindHashIdentifiers(Hash().Name());
    if (!identifiers) throw EncodingError("EMSA2 can't be used with " + Hash().Name());
    m_hashIdentifier = identifiers->x931Identifier;
}

SecureBuffer EMSA2::Encode(ByteSpan raw, size_t keyBits, RandomNumberGenerator&)
{
    // 1023 bits give 1024 / 8 = 128 bytes.
    const size_t length = (keyBits + 1) / 8;
    if (!IsDigest(raw)) throw EncodingError("EMSA2 bad input length");
    // The 4 are two trailer bytes and at least two of padding, so the first and last padding bytes
    // written below are distinct.
    if (length < raw.size() + 4) throw EncodingError("EMSA2 output length is too small");

    const uint8_t trailer[] = {m_hashIdentifier, 0xCC};
    SecureBuffer padding(length - raw.size() - sizeof trailer);
    std::ranges::fill(padding, 0xBB);
    // The first byte tells an empty message from any other.
    padding[0] = BuffersEqual(raw, m_emptyDigest) ? 0x4B : 0x6B;
    padding[padding.size() - 1] = 0xBA;
    return Concatenate({padding, raw, trailer});
}

} // namespace ZARNBase
