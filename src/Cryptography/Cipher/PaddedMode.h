#pragma once

#include "Cryptography/Cipher/BufferedMode.h"
#include "Cryptography/Cipher/ModePadding.h"

namespace ZARNBase {

/// ECB or CBC with a padding.
class PaddedMode : public BufferedMode {
public:
    std::string Name() const final { return Cipher().Name() + m_mode + m_padding->Name(); }
    /// \throws EncodingError for a plaintext that its padding leaves short of a block; DecodingError for a ciphertext
    /// that is not whole blocks or is badly padded; std::runtime_error for one that is too short to tell.
    void EndMessage() final;

protected:
    /// \throws InvalidBlockSize if there is chaining and the padding does not suit the cipher.
    PaddedMode(std::unique_ptr<BlockCipher> cipher, std::unique_ptr<BlockCipherModePaddingMethod> padding,
               CipherDirection direction, Chaining chaining);

private:
    static Buffering BufferingOf(const BlockCipher& cipher, CipherDirection direction, Chaining chaining);
    void ProcessFinal(ByteSpan rest) final { Encrypts() ? EncryptFinal(rest) : DecryptFinal(rest); }
    void EncryptFinal(ByteSpan rest);
    void DecryptFinal(ByteSpan rest);

    std::unique_ptr<BlockCipherModePaddingMethod> m_padding;
    const char* m_mode;
};

} // namespace ZARNBase
