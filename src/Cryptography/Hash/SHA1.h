/*
 * Declares SHA-1 as a subclass of MDX with a chaining value of five words and an output of 20
 * bytes.
 */
#pragma once

#include "Cryptography/Hash/MDX.h"

namespace ZARNBase {

/// SHA-1 (FIPS 180-4).
class SHA1 final : public MDX {
public:
    SHA1();

    std::string Name() const override { return "SHA-1"; }
    size_t OutputLength() const override { return 20; }
    // The new object starts an empty message, whatever this one has taken.
    std::unique_ptr<HashFunction> Clone() const override { return std::make_unique<SHA1>(); }
    void Clear() override;

private:
    void Compress(ByteSpan blocks) override;
    void CopyOut(MutableByteSpan out) override;

    SecureArray<uint32_t, 5> m_state;
};

} // namespace ZARNBase
