/*
 * Encodes a digest together with a random salt, and verifies by recovering that salt. Encode
 * hashes digest and salt, then masks the padded salt with a mask grown from the result; Verify
 * unmasks the block, finds the salt behind the separator and hashes again. ToggleMask serves both
 * ways because XOR undoes itself. SaltedDigest runs on the hash object that Update feeds, so
 * RawData has to be called before Encode or Verify.
 */
#include "Cryptography/Signature/EMSA4.h"

namespace ZARNBase {
namespace {

// The representative is: masked data block, salted digest, trailer. The data block is: zeros, separator, salt.
constexpr uint8_t Separator = 0x01;
constexpr uint8_t Trailer = 0xBC;

size_t EncodedLength(size_t keyBits)
{
    return (keyBits + 7) / 8;
}

/// The bits of the first byte that the key has room for.
uint8_t FirstByteMask(size_t keyBits)
{
    // For 1023 bits, 8 * 128 - 1023 = 1 and the mask is 0x7F; for 1024 bits it is 0xFF.
    return static_cast<uint8_t>(0xFF >> (8 * EncodedLength(keyBits) - keyBits));
}

} // namespace

EMSA4::EMSA4(std::unique_ptr<HashFunction> hash, std::optional<size_t> saltLength)
    : HashingEMSA(std::move(hash)), m_saltLength(saltLength.value_or(Hash().OutputLength())), m_mgf(Hash().Clone())
{
}

SecureBuffer EMSA4::Encode(ByteSpan raw, size_t keyBits, RandomNumberGenerator& rng)
{
    if (!IsDigest(raw)) throw EncodingError("EMSA4 bad input length");
    if (!Fits(m_saltLength, keyBits)) throw EncodingError("EMSA4 output length is too small");

    const SecureBuffer salt = rng.Generate(m_saltLength);
    const SecureBuffer saltedDigest = SaltedDigest(raw, salt);

    // The leading zeros: 1023 bits with salt and digest of 32 bytes leave 128 - 32 - 32 - 2 = 62.
    // Fits has ruled out a wrap.
    SecureBuffer encoded(EncodedLength(keyBits) - salt.size() - saltedDigest.size() - 2);
    encoded.Append(Separator);
    encoded.Append(salt);
    // Comes before the digest and trailer are appended, since Verify must read those unmasked.
    ToggleMask(encoded, saltedDigest, keyBits);
    encoded.Append(saltedDigest);
    encoded.Append(Trailer);
    return encoded;
}

bool EMSA4::Verify(ByteSpan coded, ByteSpan raw, size_t keyBits)
{
    const size_t length = EncodedLength(keyBits);
    // The salt length is still unknown, so Fits tests for none; that already leaves room for
    // digest, separator and trailer, and keeps the spans below in range.
    if (!IsDigest(raw) || !Fits(0, keyBits) || coded.size() > length) return false;

    // Puts back leading zeros that were lost in a number.
    SecureBuffer encoded = Concatenate({SecureBuffer(length - coded.size()), coded});
    if (encoded[length - 1] != Trailer || encoded[0] > FirstByteMask(keyBits)) return false;

    const MutableByteSpan block = encoded.Span().first(length - raw.size() - 1);
    const ByteSpan saltedDigest = encoded.Span().subspan(block.size(), raw.size());
    ToggleMask(block, saltedDigest, keyBits);

    const auto separator = std::ranges::find_if(block, [](uint8_t byte) { return byte != 0; });
    if (separator == block.end() || *separator != Separator) return false;
    return BuffersEqual(SaltedDigest(raw, {separator + 1, block.end()}), saltedDigest);
}

// The 9 are 8 bits of trailer and the one set bit of the separator: 32 and 32 bytes need 8 * 64 +
// 9 = 521 bits.
bool EMSA4::Fits(size_t saltLength, size_t keyBits) const
{
    // In 64 bits, because the salt length may come from a certificate.
    return keyBits >= 8 * (uint64_t{saltLength} + Hash().OutputLength()) + 9;
}

SecureBuffer EMSA4::SaltedDigest(ByteSpan raw, ByteSpan salt)
{
    constexpr uint8_t Zeros[8] = {};
    return Hash().Process(Concatenate({Zeros, raw, salt}));
}

void EMSA4::ToggleMask(MutableByteSpan block, ByteSpan saltedDigest, size_t keyBits)
{
    m_mgf.Mask(saltedDigest, block);
    // The mask fills whole bytes, so the bits above the key's length are cleared again.
    block[0] &= FirstByteMask(keyBits);
}

} // namespace ZARNBase
