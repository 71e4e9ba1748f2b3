#pragma once

#include "Common/Algorithms/HashFunction.h"
#include "Cryptography/Cipher/GOST28147.h"

namespace ZARNBase {

/// The hash of GOST 34.311-95, which is GOST R 34.11-94 (RFC 5831), over GOST 28147-89 with a named s-box: the s-box
/// "SBox1" gives the published test examples, and the empty name the s-box of DSTU 4145-2002.
class GOST34311 final : public HashFunction {
public:
    /// \throws std::invalid_argument for an s-box name that GOST 28147 does not know
    explicit GOST34311(const std::string& sboxName = {});

    std::string Name() const override { return m_sboxName.empty() ? "GOST34311" : "GOST34311(" + m_sboxName + ")"; }
    size_t OutputLength() const override { return BlockSize; }
    size_t HashBlockSize() const override { return BlockSize; }
    std::unique_ptr<HashFunction> Clone() const override { return std::make_unique<GOST34311>(m_sboxName); }
    void Update(ByteSpan bytes) override;
    void Clear() override;

private:
    static constexpr size_t BlockSize = 32;
    using Block = SecureArray<uint8_t, BlockSize>;

    void WriteResult(MutableByteSpan out) override;
    /// Adds each block of `blocks` to the control sum and runs the step function over it.
    void Step(ByteSpan blocks);
    /// The step function of RFC 5831, section 6.1: the hash from the hash before and one block.
    void Compress(const Block& hash, ByteSpan block, Block& result);

    GOST28147 m_cipher;
    std::string m_sboxName;
    Block m_block;
    Block m_sum; // Of all blocks so far, as little-endian numbers modulo 2^256.
    Block m_hash;
    size_t m_position = 0;
    uint64_t m_count = 0; // Bytes since the message began.
};

} // namespace ZARNBase
