/*
 * Supplies the block generator for a keystream mode that feeds the cipher its own output.
 */
#pragma once

#include "Cryptography/Cipher/KeystreamMode.h"

namespace ZARNBase {

/// Output feedback (NIST SP 800-38A).
class OFB final : public KeystreamMode {
public:
    explicit OFB(std::unique_ptr<BlockCipher> cipher) : KeystreamMode(std::move(cipher)) {}

    std::string Name() const override { return "OFB(" + Underlying().Name() + ")"; }
    // Clones the cipher only; the register and any unused keystream are not carried over.
    std::unique_ptr<StreamCipher> Clone() const override { return std::make_unique<OFB>(Underlying().Clone()); }

private:
    void Generate(MutableByteSpan state, MutableByteSpan keystream) const override;
};

} // namespace ZARNBase
