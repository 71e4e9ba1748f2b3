#pragma once

#include "Common/Algorithms/Algorithm.h"
#include "Common/Runtime/SecureBuffer.h"

#include <memory>

namespace ZARNBase {

/// A password-based key derivation function.
class PBKDF : public Algorithm {
public:
    void Clear() override {}

    virtual std::unique_ptr<PBKDF> Clone() const = 0;
    /// \param passphrase  Latin-1 text.
    /// \throws std::invalid_argument for zero iterations.
    virtual SecureBuffer Derive(size_t outputLength, std::string_view passphrase, ByteSpan salt,
                                uint32_t iterations) = 0;
};

} // namespace ZARNBase
