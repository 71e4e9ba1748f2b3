#pragma once

#include "Common/Algorithms/HashFunction.h"

namespace ZARNBase {

/// The CRC of IEEE 802.3, ZIP and PNG. Its four bytes, read as a big-endian number, are the usual CRC-32 value.
/// A checksum: it has no block, so HMAC refuses it.
class CRC32 final : public HashFunction {
public:
    std::string Name() const override { return "CRC32"; }
    size_t OutputLength() const override { return 4; }
    size_t HashBlockSize() const override { return 0; }
    std::unique_ptr<HashFunction> Clone() const override { return std::make_unique<CRC32>(); }
    void Update(ByteSpan bytes) override;
    void Clear() override { m_register = Initial; }

private:
    static constexpr uint32_t Initial = 0xFFFFFFFF;

    void WriteResult(MutableByteSpan out) override;

    uint32_t m_register = Initial;
};

} // namespace ZARNBase
