/*
 * Fixes the direction of a padded mode at compile time and selects no chaining; all the processing
 * is inherited from PaddedMode.
 */
#pragma once

#include "Cryptography/Cipher/PaddedMode.h"

namespace ZARNBase {

template <CipherDirection Direction>
class ECB final : public PaddedMode {
public:
    ECB(std::unique_ptr<BlockCipher> cipher, std::unique_ptr<BlockCipherModePaddingMethod> padding)
        : PaddedMode(std::move(cipher), std::move(padding), Direction, Chaining::None)
    {
    }
};

using ECBEncryption = ECB<CipherDirection::Encrypt>;
using ECBDecryption = ECB<CipherDirection::Decrypt>;

} // namespace ZARNBase
