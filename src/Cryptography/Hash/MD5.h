/*
 * Declares MD5 as a subclass of MDX with a chaining value of four words and an output of 16 bytes.
 */
#pragma once

#include "Cryptography/Hash/MDX.h"

namespace ZARNBase {

/// MD5 (RFC 1321).
class MD5 final : public MDX {
public:
    MD5();

    std::string Name() const override { return "MD5"; }
    size_t OutputLength() const override { return 16; }
    // Starts afresh: input taken so far is not carried over.
    std::unique_ptr<HashFunction> Clone() const override { return std::make_unique<MD5>(); }
    void Clear() override;

private:
    void Compress(ByteSpan blocks) override;
    void CopyOut(MutableByteSpan out) override;

    SecureArray<uint32_t, 4> m_state;
};

} // namespace ZARNBase
