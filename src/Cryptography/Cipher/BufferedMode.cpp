/*
 * Carries runs of whole blocks through the cipher, with CBC chaining when the register is not
 * empty. ProcessBlocks cuts the input into pieces, has Transform fill m_work, saves the last
 * ciphertext block in the register and sends the piece.
 */
#include "Cryptography/Cipher/BufferedMode.h"

namespace ZARNBase {

namespace {

// With 16-byte blocks a piece is 4096 bytes, which bounds what ProcessBlocks asks of m_work.
constexpr size_t BlocksPerPiece = 256;

} // namespace

BufferedMode::BufferedMode(Buffering buffering, std::unique_ptr<BlockCipher>&& cipher, CipherDirection direction,
                           Chaining chaining)
    : BlockCipherMode(std::move(cipher), direction, chaining),
      BufferedProcessor(buffering.mainBlock, buffering.finalMinimum)
{
}

void BufferedMode::ProcessBlocks(ByteSpan blocks)
{
    while (!blocks.empty()) {
        const ByteSpan in = TakeFront(blocks, BlocksPerPiece * BlockSize());
        const ByteSpan out = Transform(in);
        // The chain follows the ciphertext, which is the output when encrypting and the input when
        // decrypting.
        CopyWhatFits(Register(), (Encrypts() ? out : in).last(BlockSize()));
        Send(out);
    }
}

ByteSpan BufferedMode::Transform(ByteSpan blocks)
{
    if (m_work.size() < blocks.size()) m_work.Resize(blocks.size());
    const MutableByteSpan out = m_work.Span().first(blocks.size());
    if (Register().empty()) {
        Encrypts() ? Cipher().EncryptBlocks(blocks, out) : Cipher().DecryptBlocks(blocks, out);
    } else {
        Encrypts() ? EncryptChained(blocks, out) : DecryptChained(blocks, out);
    }
    return out;
}

void BufferedMode::EncryptChained(ByteSpan in, MutableByteSpan out)
{
    CopyWhatFits(out, in);
    ByteSpan previous = Register();
    for (size_t offset = 0; offset < out.size(); offset += BlockSize()) {
        const MutableByteSpan block = out.subspan(offset, BlockSize());
        XorBuffers(block, previous);
        Cipher().EncryptBlocks(block, block);
        previous = block;
    }
}

void BufferedMode::DecryptChained(ByteSpan in, MutableByteSpan out)
{
    Cipher().DecryptBlocks(in, out);
    XorBuffers(out, Register());
    // Each later block takes the ciphertext block before it, so the input must still be intact
    // after the decryption and may not overlap the output. For a single block both spans are
    // empty.
    XorBuffers(out.subspan(BlockSize()), in.first(in.size() - BlockSize()));
}

} // namespace ZARNBase
