/*
 * Declares two hashes that share one compression function and a chaining state of eight 64-bit
 * words. Each concrete class supplies only its initial value, name and digest length. Clone gives
 * a fresh hash, not a copy of the bytes absorbed so far.
 */
#pragma once

#include "Cryptography/Hash/MDX.h"

#include <array>

namespace ZARNBase {

/// The compression function of SHA-384 and SHA-512 (FIPS 180-4), which differ in their initial value and length.
class SHA512Family : public MDX {
public:
    void Clear() final;

protected:
    explicit SHA512Family(const std::array<uint64_t, 8>& initialValue);

private:
    void Compress(ByteSpan blocks) final;
    void CopyOut(MutableByteSpan out) final;

    // Held by reference, so the array given to the constructor must outlive the object.
    const std::array<uint64_t, 8>& m_initialValue;
    SecureArray<uint64_t, 8> m_state;
};

class SHA384 final : public SHA512Family {
public:
    SHA384();

    std::string Name() const override { return "SHA-384"; }
    size_t OutputLength() const override { return 48; }
    std::unique_ptr<HashFunction> Clone() const override { return std::make_unique<SHA384>(); }
};

class SHA512 final : public SHA512Family {
public:
    SHA512();

    std::string Name() const override { return "SHA-512"; }
    size_t OutputLength() const override { return 64; }
    std::unique_ptr<HashFunction> Clone() const override { return std::make_unique<SHA512>(); }
};

} // namespace ZARNBase
