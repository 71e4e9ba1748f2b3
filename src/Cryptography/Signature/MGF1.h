#pragma once

#include "Common/Algorithms/HashFunction.h"

namespace ZARNBase {

/// A mask generation function.
class MGF {
public:
    virtual ~MGF() = default;

    /// XORs the mask of `seed` into `out`; the two do not overlap.
    virtual void Mask(ByteSpan seed, MutableByteSpan out) = 0;
};

/// RFC 3447, appendix B.2.1.
class MGF1 final : public MGF {
public:
    explicit MGF1(std::unique_ptr<HashFunction> hash);

    void Mask(ByteSpan seed, MutableByteSpan out) override;

private:
    std::unique_ptr<HashFunction> m_hash;
};

} // namespace ZARNBase
