/*
 * Binds the chained form of PaddedMode to a direction at compile time, and can set key and IV
 * during construction.
 */
#pragma once

#include "Cryptography/Cipher/PaddedMode.h"

namespace ZARNBase {

template <CipherDirection Direction>
class CBC final : public PaddedMode {
public:
    /// \throws InvalidBlockSize
    CBC(std::unique_ptr<BlockCipher> cipher, std::unique_ptr<BlockCipherModePaddingMethod> padding)
        : PaddedMode(std::move(cipher), std::move(padding), Direction, Chaining::Chained)
    {
    }

    /// \throws InvalidBlockSize, InvalidKeyLength, InvalidIVLength
    CBC(std::unique_ptr<BlockCipher> cipher, std::unique_ptr<BlockCipherModePaddingMethod> padding, ByteSpan key,
        ByteSpan iv)
        : CBC(std::move(cipher), std::move(padding))
    {
        // The delegated constructor has finished by now, so the cipher and register exist for
        // these calls, and an exception from either runs the destructor.
        SetKey(key);
        SetIV(iv);
    }
};

using CBCEncryption = CBC<CipherDirection::Encrypt>;
using CBCDecryption = CBC<CipherDirection::Decrypt>;

} // namespace ZARNBase
