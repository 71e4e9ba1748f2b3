/*
 * Declares a shared base that holds the eight-word state and does the hashing, and two final
 * classes that add a name, an output length and an initial value.
 */
#pragma once

#include "Cryptography/Hash/MDX.h"

#include <array>

namespace ZARNBase {

/// The compression function of SHA-224 and SHA-256 (FIPS 180-4), which differ in their initial value and length.
class SHA256Family : public MDX {
public:
    void Clear() final;

protected:
    explicit SHA256Family(const std::array<uint32_t, 8>& initialValue);

private:
    void Compress(ByteSpan blocks) final;
    void CopyOut(MutableByteSpan out) final;

    // The array must outlive the object, so a subclass must not pass a temporary.
    const std::array<uint32_t, 8>& m_initialValue;
    SecureArray<uint32_t, 8> m_state;
};

class SHA224 final : public SHA256Family {
public:
    SHA224();

    std::string Name() const override { return "SHA-224"; }
    size_t OutputLength() const override { return 28; }
    // Builds a new object with the initial value loaded, not a copy of the current state.
    std::unique_ptr<HashFunction> Clone() const override { return std::make_unique<SHA224>(); }
};

class SHA256 final : public SHA256Family {
public:
    SHA256();

    std::string Name() const override { return "SHA-256"; }
    size_t OutputLength() const override { return 32; }
    std::unique_ptr<HashFunction> Clone() const override { return std::make_unique<SHA256>(); }
};

} // namespace ZARNBase
