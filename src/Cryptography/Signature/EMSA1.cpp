/*
 * Uses the digest itself as representative, cut to the key's bit length or, in the BSI variant,
 * refused when too long. Verify reaches the virtual Encode through TryEncode, so EMSA1BSI inherits
 * it and still applies its own rule.
 */
#include "Cryptography/Signature/EMSA1.h"

#include "Common/BigInteger/BigInteger.h"

namespace ZARNBase {

SecureBuffer EMSA1::Encode(ByteSpan raw, size_t keyBits, RandomNumberGenerator&)
{
    if (!IsDigest(raw)) throw EncodingError("EMSA1 invalid size for input");
    if (8 * raw.size() <= keyBits) return SecureBuffer(raw);
    // A 160 bit digest under a 155 bit key moves right by 5 bits and fills (155 + 7) / 8 = 20
    // bytes.
    return BigInteger::EncodeFixed(BigInteger(raw) >> (8 * raw.size() - keyBits), (keyBits + 7) / 8);
}

bool EMSA1::Verify(ByteSpan coded, ByteSpan raw, size_t keyBits)
{
    const std::optional<SecureBuffer> expected = TryEncode(raw, keyBits);
    // The second form has no leading zero bytes, as after a trip through a number.
    return expected &&
           (BuffersEqual(coded, *expected) || BuffersEqual(coded, BigInteger::Encode(BigInteger(*expected))));
}

SecureBuffer EMSA1BSI::Encode(ByteSpan raw, size_t keyBits, RandomNumberGenerator&)
{
    if (!IsDigest(raw)) throw EncodingError("EMSA1BSI invalid size for input");
    if (8 * raw.size() > keyBits) throw EncodingError("EMSA1BSI maximum key input size exceeded");
    return SecureBuffer(raw);
}

} // namespace ZARNBase
