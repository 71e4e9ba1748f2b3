#pragma once

#include "Common/Runtime/SecureBuffer.h"
#include "Cryptography/Cipher/BlockCipherFixedParameters.h"
#include "Cryptography/Cipher/GOST28147SBox.h"

namespace ZARNBase {

/// The block cipher of GOST 28147-89 in its simple replacement mode. Its name is "GOST28147", or
/// "GOST28147(" s-box name ")" over a table other than the default.
class GOST28147 final : public BlockCipherFixedParameters<8, 32> {
public:
    explicit GOST28147(const GOST28147SBox& sbox);

    std::string Name() const override;
    /// Wipes the key; the tables stay.
    void Clear() override { m_key.Zeroize(); }

    void EncryptBlocks(ByteSpan in, MutableByteSpan out) const override;
    void DecryptBlocks(ByteSpan in, MutableByteSpan out) const override;
    /// The same s-box, with its tables copied.
    std::unique_ptr<BlockCipher> Clone() const override;

private:
    GOST28147(const WordBuffer& tables, std::string sboxName);

    void KeySchedule(ByteSpan key) override;

    WordBuffer m_tables; // Four tables of 256 words: the substitutions of two boxes each, rotated left by 11 bits.
    WordBuffer m_key;    // K0 to K7.
    std::string m_sboxName;
};

} // namespace ZARNBase
