#pragma once

#include "Common/Runtime/SecureBuffer.h"
#include "Cryptography/Cipher/BlockCipherFixedParameters.h"

namespace ZARNBase {

/// The Data Encryption Standard (FIPS 46-3). The parity bits of the key are ignored.
class DES final : public BlockCipherFixedParameters<8, 8> {
public:
    DES();

    std::string Name() const override { return "DES"; }
    void Clear() override { m_roundKeys.Zeroize(); }

    void EncryptBlocks(ByteSpan in, MutableByteSpan out) const override;
    void DecryptBlocks(ByteSpan in, MutableByteSpan out) const override;
    std::unique_ptr<BlockCipher> Clone() const override { return std::make_unique<DES>(); }

private:
    void KeySchedule(ByteSpan key) override;

    WordBuffer m_roundKeys; // Two words for each of the 16 rounds.
};

/// Triple DES as encryption with K1, decryption with K2 and encryption with K3 (NIST SP 800-67). A key of 16 bytes
/// is K1 || K2, with K3 = K1. The parity bits of the key are ignored.
class TDEA final : public BlockCipherFixedParameters<8, 16, 24, 8> {
public:
    TDEA();

    std::string Name() const override { return "TDEA"; }
    void Clear() override { m_roundKeys.Zeroize(); }

    void EncryptBlocks(ByteSpan in, MutableByteSpan out) const override;
    void DecryptBlocks(ByteSpan in, MutableByteSpan out) const override;
    std::unique_ptr<BlockCipher> Clone() const override { return std::make_unique<TDEA>(); }

private:
    void KeySchedule(ByteSpan key) override;

    WordBuffer m_roundKeys; // The schedules of K1, K2 and K3, one after the other.
};

} // namespace ZARNBase
