#pragma once

#include "Cryptography/Cipher/BlockCipherMode.h"
#include "Cryptography/Cipher/BufferedProcessor.h"

namespace ZARNBase {

/// The modes that work on whole blocks: ECB without chaining, CBC with it (NIST SP 800-38A).
/// The chain runs on from one message to the next unless a new IV is set.
class BufferedMode : public BlockCipherMode, protected BufferedProcessor {
public:
    void Write(ByteSpan bytes) final { BufferedProcessor::Write(bytes); }

protected:
    struct Buffering {
        size_t mainBlock;
        size_t finalMinimum;
    };

    BufferedMode(Buffering buffering, std::unique_ptr<BlockCipher>&& cipher, CipherDirection direction,
                 Chaining chaining);

    /// Transforms whole blocks, advances the chain and sends the result.
    void ProcessBlocks(ByteSpan blocks) final;
    /// The same without advancing or sending. The result is valid until the next call of either.
    ByteSpan Transform(ByteSpan blocks);

private:
    void Restart() final { DiscardHeld(); }
    void EncryptChained(ByteSpan in, MutableByteSpan out);
    void DecryptChained(ByteSpan in, MutableByteSpan out);

    SecureBuffer m_work; // Grows on demand, so that a short message costs little.
};

} // namespace ZARNBase
