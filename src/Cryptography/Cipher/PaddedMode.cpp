/*
 * Ends a message in ECB or CBC with padding, on top of the buffering that BufferedMode provides.
 * When encrypting, EndMessage writes the padding as ordinary input before Final, and EncryptFinal
 * rejects a remainder that is still not whole blocks. When decrypting, DecryptFinal holds back the
 * last block and strips its padding before sending it.
 */
#include "Cryptography/Cipher/PaddedMode.h"

namespace ZARNBase {

PaddedMode::PaddedMode(std::unique_ptr<BlockCipher> cipher, std::unique_ptr<BlockCipherModePaddingMethod> padding,
                       CipherDirection direction, Chaining chaining)
    : BufferedMode(BufferingOf(*cipher, direction, chaining), std::move(cipher), direction, chaining),
      m_padding(std::move(padding)), m_mode(chaining == Chaining::Chained ? "/CBC/" : "/ECB/")
{
    if (chaining == Chaining::Chained && !m_padding->ValidBlockSize(BlockSize()))
        throw InvalidBlockSize(Name(), m_padding->Name());
}

BufferedMode::Buffering PaddedMode::BufferingOf(const BlockCipher& cipher, CipherDirection direction, Chaining chaining)
{
    const size_t block = cipher.BlockSize();
    const size_t batch = 4 * cipher.ParallelBlocks() * block;
    const bool chained = chaining == Chaining::Chained;
    // Chained encryption gains nothing from batches; decryption holds the last block back to unpad it.
    if (direction == CipherDirection::Encrypt) return {chained ? block : batch, 0};
    return {batch, chained ? block : 1};
}

void PaddedMode::EndMessage()
{
    // The size held is needed before Final, as it tells the padding how far the last block is
    // filled.
    if (Encrypts()) Write(m_padding->PaddingFor(HeldSize(), BlockSize()));
    Final();
}

void PaddedMode::EncryptFinal(ByteSpan rest)
{
    if (rest.size() % BlockSize() != 0) throw EncodingError(Name() + " padding method not to full block size");
    ProcessBlocks(rest);
}

void PaddedMode::DecryptFinal(ByteSpan rest)
{
    // An empty remainder is an error too, since there must be a last block to unpad.
    if (rest.empty() || rest.size() % BlockSize() != 0)
        throw DecodingError(Name() + " cipher text not multiple of block size");
    ProcessBlocks(TakeFront(rest, rest.size() - BlockSize()));
    // TakeFront has shortened rest to the last block alone.
    const ByteSpan padded = Transform(rest);
    Send(padded.first(m_padding->Unpad(padded)));
    CopyWhatFits(Register(), rest);
}

} // namespace ZARNBase
