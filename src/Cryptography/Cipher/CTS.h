#pragma once

#include "Cryptography/Cipher/BufferedMode.h"

namespace ZARNBase {

/// CBC with ciphertext stealing: CBC-CS3 of the addendum to NIST SP 800-38A.
class CTSMode : public BufferedMode {
public:
    std::string Name() const final { return Cipher().Name() + "/CTS"; }
    /// \throws EncodingError or DecodingError for a message of one block or less.
    void EndMessage() final;

protected:
    CTSMode(std::unique_ptr<BlockCipher> cipher, CipherDirection direction);

private:
    void ProcessFinal(ByteSpan rest) final;
    void EncryptFinal(ByteSpan wholeBlock, ByteSpan lastPart);
    void DecryptFinal(ByteSpan wholeBlock, ByteSpan lastPart);
};

template <CipherDirection Direction>
class CTS final : public CTSMode {
public:
    explicit CTS(std::unique_ptr<BlockCipher> cipher) : CTSMode(std::move(cipher), Direction) {}
};

using CTSEncryption = CTS<CipherDirection::Encrypt>;
using CTSDecryption = CTS<CipherDirection::Decrypt>;

} // namespace ZARNBase
