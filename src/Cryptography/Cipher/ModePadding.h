#pragma once

#include "Common/Runtime/SecureBuffer.h"

#include <memory>
#include <string>

namespace ZARNBase {

/// Fills the last block of a message. `bytesInLast` is the message's length modulo the block size.
class BlockCipherModePaddingMethod {
public:
    virtual ~BlockCipherModePaddingMethod() = default;

    /// Writes the padding at the start of `out`, which is one block long.
    virtual void PaddingMethod(MutableByteSpan out, size_t bytesInLast) const = 0;
    /// The number of message bytes in a padded last block. \throws DecodingError
    virtual size_t Unpad(ByteSpan block) const = 0;
    virtual size_t PaddingLength(size_t blockSize, size_t bytesInLast) const { return blockSize - bytesInLast; }
    virtual bool ValidBlockSize(size_t blockSize) const = 0;
    virtual std::string Name() const = 0;

    /// The bytes to append to a message of this length.
    SecureBuffer PaddingFor(size_t messageLength, size_t blockSize) const;
};

/// RFC 5652, section 6.3.
class PKCS7Padding final : public BlockCipherModePaddingMethod {
public:
    void PaddingMethod(MutableByteSpan out, size_t bytesInLast) const override;
    size_t Unpad(ByteSpan block) const override;
    bool ValidBlockSize(size_t blockSize) const override { return blockSize > 0 && blockSize <= UINT8_MAX; }
    std::string Name() const override { return "PKCS7"; }
};

/// ANSI X9.23.
class X923Padding final : public BlockCipherModePaddingMethod {
public:
    void PaddingMethod(MutableByteSpan out, size_t bytesInLast) const override;
    size_t Unpad(ByteSpan block) const override;
    bool ValidBlockSize(size_t blockSize) const override { return blockSize > 0 && blockSize <= UINT8_MAX; }
    std::string Name() const override { return "X923"; }
};

/// ISO/IEC 9797-1, padding method 2.
class OneAndZerosPadding final : public BlockCipherModePaddingMethod {
public:
    void PaddingMethod(MutableByteSpan out, size_t bytesInLast) const override;
    size_t Unpad(ByteSpan block) const override;
    bool ValidBlockSize(size_t blockSize) const override { return blockSize > 0; }
    std::string Name() const override { return "OneAndZeros"; }
};

class NoPadding final : public BlockCipherModePaddingMethod {
public:
    void PaddingMethod(MutableByteSpan, size_t) const override {}
    size_t Unpad(ByteSpan block) const override { return block.size(); }
    size_t PaddingLength(size_t, size_t) const override { return 0; }
    bool ValidBlockSize(size_t) const override { return true; }
    std::string Name() const override { return "NoPadding"; }
};

/// \param defaultName  What an empty name stands for: "NoPadding" or "PKCS7".
/// \throws AlgorithmNotFound
std::unique_ptr<BlockCipherModePaddingMethod> GetPaddingMethod(std::string_view name, std::string_view defaultName);

} // namespace ZARNBase
