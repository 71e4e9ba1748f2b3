#pragma once

#include "Cryptography/Cipher/KeystreamMode.h"

namespace ZARNBase {

/// Counter mode (NIST SP 800-38A), with the whole block as a big-endian counter that wraps round.
class CTRBE final : public KeystreamMode {
public:
    explicit CTRBE(std::unique_ptr<BlockCipher> cipher) : KeystreamMode(std::move(cipher)) {}

    std::string Name() const override { return "CTR-BE(" + Underlying().Name() + ")"; }
    std::unique_ptr<StreamCipher> Clone() const override { return std::make_unique<CTRBE>(Underlying().Clone()); }

private:
    void Generate(MutableByteSpan state, MutableByteSpan keystream) const override;
};

} // namespace ZARNBase
