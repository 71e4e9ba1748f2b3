#pragma once

#include "Common/Runtime/SecureBuffer.h"
#include "Common/Runtime/Text.h"
#include "Cryptography/Cipher/BlockCipherFixedParameters.h"

namespace ZARNBase {

/// What the three key sizes of AES share: the round keys and the table-driven rounds (FIPS 197).
class AESEngine {
public:
    /// \param keyLength  16, 24 or 32.
    explicit AESEngine(size_t keyLength);

    /// `key` has the length given to the constructor.
    void KeySchedule(ByteSpan key);
    void Clear() noexcept;

    void EncryptBlocks(ByteSpan in, MutableByteSpan out) const noexcept;
    /// The equivalent inverse cipher of FIPS 197, section 5.3.5.
    void DecryptBlocks(ByteSpan in, MutableByteSpan out) const noexcept;

private:
    size_t m_rounds;
    WordBuffer m_encryptionKeys;   // Round keys 0 to Nr - 1.
    WordBuffer m_decryptionKeys;   // Round key Nr, then Nr - 1 down to 1 through InvMixColumns.
    SecureBuffer m_lastEncryption; // Round key Nr.
    SecureBuffer m_lastDecryption; // Round key 0.
};

/// AES with a key of KeyLength bytes; its name is "AES-128", "AES-192" or "AES-256".
template <size_t KeyLength>
class AES final : public BlockCipherFixedParameters<16, KeyLength> {
public:
    std::string Name() const override { return "AES-" + ToString(8 * KeyLength); }
    void Clear() override { m_engine.Clear(); }

    void EncryptBlocks(ByteSpan in, MutableByteSpan out) const override { m_engine.EncryptBlocks(in, out); }
    void DecryptBlocks(ByteSpan in, MutableByteSpan out) const override { m_engine.DecryptBlocks(in, out); }
    std::unique_ptr<BlockCipher> Clone() const override { return std::make_unique<AES>(); }

private:
    void KeySchedule(ByteSpan key) override { m_engine.KeySchedule(key); }

    AESEngine m_engine{KeyLength};
};

using AES128 = AES<16>;
using AES192 = AES<24>;
using AES256 = AES<32>;

} // namespace ZARNBase
