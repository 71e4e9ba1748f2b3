#pragma once

#include "Cryptography/Cipher/BlockCipherMode.h"

namespace ZARNBase {

/// Cipher feedback (NIST SP 800-38A). A message may end inside a segment; the next one goes on from there.
class CFBMode : public BlockCipherMode {
public:
    std::string Name() const final { return Cipher().Name() + "/CFB"; }
    void Write(ByteSpan bytes) final;

protected:
    CFBMode(std::unique_ptr<BlockCipher> cipher, size_t feedbackBits, CipherDirection direction);

private:
    void Restart() final { m_position = 0; }

    size_t m_segmentSize;
    SecureBuffer m_keystream;
    size_t m_position = 0; // Within the segment.
};

template <CipherDirection Direction>
class CFB final : public CFBMode {
public:
    /// \param feedbackBits  Whole bytes up to one block, or 0 for one block. \throws std::invalid_argument
    explicit CFB(std::unique_ptr<BlockCipher> cipher, size_t feedbackBits = 0)
        : CFBMode(std::move(cipher), feedbackBits, Direction)
    {
    }
};

using CFBEncryption = CFB<CipherDirection::Encrypt>;
using CFBDecryption = CFB<CipherDirection::Decrypt>;

} // namespace ZARNBase
