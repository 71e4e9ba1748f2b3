#pragma once

#include "Common/Algorithms/Algorithm.h"
#include "Common/Runtime/SecureBuffer.h"

#include <memory>
#include <string_view>

namespace ZARNBase {

/// Turns a shared secret and a parameter into key material.
class KDF : public Algorithm {
public:
    void Clear() override {}
    virtual std::unique_ptr<KDF> Clone() const = 0;

    /// KDF1 returns its whole digest, whatever `keyLength` is.
    SecureBuffer DeriveKey(size_t keyLength, ByteSpan secret, ByteSpan parameter = {})
    {
        return Derive(keyLength, secret, parameter);
    }

    SecureBuffer DeriveKey(size_t keyLength, ByteSpan secret, std::string_view parameter)
    {
        return Derive(keyLength, secret, AsBytes(parameter));
    }

    virtual SecureBuffer Derive(size_t keyLength, ByteSpan secret, ByteSpan parameter) = 0;

protected:
    /// The first `keyLength` bytes of block(1), block(2), ...
    template <class Block>
    static SecureBuffer ConcatenateBlocks(size_t keyLength, Block block)
    {
        SecureBuffer key;
        for (uint32_t counter = 1; key.size() < keyLength && counter != 0; ++counter) key.Append(block(counter));
        key.Resize(std::min(key.size(), keyLength));
        return key;
    }
};

/// Knows "KDF1(hash)", "KDF2(hash)" and "X942-PRF(key wrap algorithm)"; "Raw" gives null. \throws AlgorithmNotFound
std::unique_ptr<KDF> GetKDF(std::string_view name);

} // namespace ZARNBase
