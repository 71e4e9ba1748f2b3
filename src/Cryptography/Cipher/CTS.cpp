/*
 * Runs CBC over the message but holds back its end, where the last two blocks are swapped and the
 * shorter one is cut, so that the ciphertext is as long as the plaintext. EndMessage checks the
 * length, and ProcessFinal splits what is held into one whole block and a last part of 1 byte to
 * one block.
 */
#include "Cryptography/Cipher/CTS.h"

namespace ZARNBase {

// The sizes are read while the cipher is still owned here, because the base takes it by rvalue
// reference and moves from it only later. A 16-byte block gives a main block of 32 and a final
// minimum of 17.
CTSMode::CTSMode(std::unique_ptr<BlockCipher> cipher, CipherDirection direction)
    : BufferedMode({2 * cipher->BlockSize(), cipher->BlockSize() + 1}, std::move(cipher), direction, Chaining::Chained)
{
}

void CTSMode::EndMessage()
{
    if (HeldSize() <= BlockSize()) {
        if (Encrypts()) throw EncodingError(Name() + ": insufficient Data To Encrypt");
        throw DecodingError(Name() + ": insufficient Data To Decrypt");
    }
    Final();
}

void CTSMode::ProcessFinal(ByteSpan rest)
{
    // With 16-byte blocks 17 to 48 bytes can arrive here; above 32, the first block goes through
    // plain CBC.
    if (rest.size() > 2 * BlockSize()) ProcessBlocks(TakeFront(rest, BlockSize()));
    const ByteSpan wholeBlock = TakeFront(rest, BlockSize());
    Encrypts() ? EncryptFinal(wholeBlock, rest) : DecryptFinal(wholeBlock, rest);
}

void CTSMode::EncryptFinal(ByteSpan wholeBlock, ByteSpan lastPart)
{
    SecureBuffer padded = Concatenate({wholeBlock, lastPart});
    padded.Resize(2 * BlockSize());
    const ByteSpan ciphertext = Transform(padded);
    CopyWhatFits(Register(), ciphertext.last(BlockSize()));
    Send(ciphertext.last(BlockSize()));
    // For 20 bytes, the second block goes out whole and then 4 bytes of the first. The other 12
    // can be recovered by decrypting the second.
    Send(ciphertext.first(lastPart.size()));
}

void CTSMode::DecryptFinal(ByteSpan wholeBlock, ByteSpan lastPart)
{
    // The last plaintext was padded with zeros, so decrypting its block lays bare the bytes that were stolen.
    SecureBuffer ciphertext = Concatenate({wholeBlock, wholeBlock});
    Cipher().DecryptBlocks(wholeBlock, ciphertext);
    // Completes the first block: the received bytes go over the front, and the stolen ones stay
    // behind them.
    ciphertext.CopyFrom(lastPart);
    const ByteSpan padded = Transform(ciphertext);
    // Leaves the same chain value as EncryptFinal, since the whole block received first is the
    // last one of the CBC chain.
    CopyWhatFits(Register(), wholeBlock);
    Send(padded.first(BlockSize() + lastPart.size()));
}

} // namespace ZARNBase
