/*
 * Stretches the salt and the passphrase to whole hash blocks, hashes them behind a block filled
 * with the diversifier, and repeats with a changed input until the output is full. Derive drives
 * this; AppendRepeated builds the input and AddPlusOne changes it between rounds.
 */
#include "Cryptography/Cipher/PKCS12PBKDF.h"

namespace ZARNBase {
namespace {

/// `piece` repeated to whole blocks of `blockSize` bytes, the last copy cut short; nothing for nothing.
void AppendRepeated(SecureBuffer& out, ByteSpan piece, size_t blockSize)
{
    if (piece.empty()) return;
    // Rounds up: with 64-byte blocks, an 8-byte piece gives 64 bytes in 8 copies, and an 82-byte
    // piece gives 128, a full copy and 46 bytes of a second.
    const size_t length = (piece.size() + blockSize - 1) / blockSize * blockSize;
    const size_t start = out.size();
    out.Resize(start + length);
    for (size_t offset = 0; offset < length; offset += piece.size()) {
        out.CopyAt(start + offset, piece.first(std::min(piece.size(), length - offset)));
    }
}

/// block = (block + addend + 1) mod 2^(8 * size), both big-endian and of the same size.
void AddPlusOne(MutableByteSpan block, ByteSpan addend)
{
    unsigned carry = 1;
    // Runs from the last byte, the lowest, and drops the carry out of the first: 00 FF plus 00 01
    // plus 1 gives 01 01.
    for (size_t i = block.size(); i-- > 0;) {
        carry += block[i] + addend[i];
        block[i] = static_cast<uint8_t>(carry);
        carry >>= 8;
    }
}

} // namespace

SecureBuffer PKCS12PBKDF::Derive(size_t outputLength, std::string_view passphrase, ByteSpan salt, uint32_t iterations)
{
    if (iterations == 0) throw std::invalid_argument("PBKDF PKCS#12 - invalid iteration count");
    const size_t blockSize = m_hash->HashBlockSize(); // v
    ZARN_ASSERT(blockSize != 0, "The hash has an input block");

    SecureBuffer password; // Latin-1 is the first 256 characters of UCS-2.
    if (!passphrase.empty()) {
        // Two bytes a character and two at the end: "abc" becomes 00 61 00 62 00 63 00 00.
        password.Resize(2 * passphrase.size() + 2);
        for (size_t i = 0; i < passphrase.size(); ++i) password[2 * i + 1] = static_cast<uint8_t>(passphrase[i]);
    }
    SecureBuffer input; // I = S || P
    AppendRepeated(input, salt, blockSize);
    AppendRepeated(input, password, blockSize);

    SecureBuffer diversifier(blockSize); // D
    std::ranges::fill(diversifier, m_diversifier);
    SecureBuffer output(outputLength);
    SecureBuffer chain(m_hash->OutputLength()); // A
    SecureBuffer addend(blockSize);             // B
    for (MutableByteSpan missing = output; !missing.empty();) {
        m_hash->Update(diversifier);
        m_hash->Update(input);
        m_hash->Final(chain);
        for (uint32_t iteration = 1; iteration < iterations; ++iteration) {
            m_hash->Update(chain);
            m_hash->Final(chain);
        }
        // For 24 bytes from SHA-1, the first round gives 20 and the second the last 4.
        missing = missing.subspan(CopyWhatFits(missing, chain));
        if (missing.empty()) break;

        // A 20-byte chain goes to offsets 0, 20, 40 and 60 of a 64-byte block, where 4 bytes are
        // left.
        for (size_t offset = 0; offset < blockSize; offset += chain.size()) addend.CopyAt(offset, chain);
        // Salt and passphrase were each padded to whole blocks, so the input divides evenly. Each
        // block is a number of its own, and no carry passes between them.
        for (size_t offset = 0; offset < input.size(); offset += blockSize) {
            AddPlusOne(MutableByteSpan(input).subspan(offset, blockSize), addend);
        }
    }
    return output;
}

} // namespace ZARNBase
