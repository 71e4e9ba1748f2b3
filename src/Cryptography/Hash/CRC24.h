#pragma once

#include "Common/Algorithms/HashFunction.h"

namespace ZARNBase {

/// The CRC of OpenPGP (RFC 4880, section 6.1). Its three bytes are the register, most significant first.
/// A checksum: it has no block, so HMAC refuses it.
class CRC24 final : public HashFunction {
public:
    std::string Name() const override { return "CRC24"; }
    size_t OutputLength() const override { return 3; }
    size_t HashBlockSize() const override { return 0; }
    std::unique_ptr<HashFunction> Clone() const override { return std::make_unique<CRC24>(); }
    void Update(ByteSpan bytes) override;
    void Clear() override { m_register = Initial; }

private:
    static constexpr uint32_t Initial = 0xB704CE;

    void WriteResult(MutableByteSpan out) override;

    uint32_t m_register = Initial; // In its low 24 bits.
};

} // namespace ZARNBase
