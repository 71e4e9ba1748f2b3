/*
 * Pads a digest, or in the raw form the message itself, with 01, a run of FF and 00. Both Encode
 * methods end in Pad; EMSA3 passes the prefix that names its hash function, EMSA3Raw an empty one.
 * Both verify through the base class, by encoding again.
 */
#include "Cryptography/Signature/EMSA3.h"

#include "Cryptography/Signature/HashIdentifiers.h"

namespace ZARNBase {
namespace {

/// 01, at least eight times FF, and 00.
constexpr size_t MinPaddingLength = 10;

SecureBuffer Pad(ByteSpan prefix, ByteSpan raw, size_t keyBits)
{
    // Rounds down: 1023 bits give 127 bytes, one less than a 1024 bit modulus has.
    const size_t length = keyBits / 8;
    const size_t contentLength = prefix.size() + raw.size();
    // A 19 byte prefix and a 32 byte digest need at least 51 + 10 = 61 bytes. The check also keeps
    // the subtraction below from wrapping.
    if (length < contentLength + MinPaddingLength) throw EncodingError("EMSA3 output length is too small");

    SecureBuffer padding(length - contentLength);
    std::ranges::fill(padding, 0xFF);
    padding[0] = 0x01;
    padding[padding.size() - 1] = 0x00;
    return Concatenate({padding, prefix, raw});
}

} // namespace

EMSA3::EMSA3(std::unique_ptr<HashFunction> hash) : HashingEMSA(std::move(hash))
{
    const HashIdentifiers* identifiers = FindHashIdentifiers(Hash().Name());
    if (!identifiers) throw std::invalid_argument("No PKCS#1 identifier for " + Hash().Name());
    // A view, so the identifier's bytes must outlive this object.
    m_digestInfoPrefix = identifiers->digestInfoPrefix;
}

SecureBuffer EMSA3::Encode(ByteSpan raw, size_t keyBits, RandomNumberGenerator&)
{
    if (!IsDigest(raw)) throw EncodingError("EMSA3 bad input length");
    return Pad(m_digestInfoPrefix, raw, keyBits);
}

SecureBuffer EMSA3Raw::Encode(ByteSpan raw, size_t keyBits, RandomNumberGenerator&)
{
    return Pad({}, raw, keyBits);
}

bool EMSA3Raw::Verify(ByteSpan coded, ByteSpan raw, size_t keyBits)
{
    return EMSA::Verify(coded, raw, keyBits); // NOLINT(bugprone-parent-virtual-call): EMSARaw's knows no padding.
}

} // namespace ZARNBase
