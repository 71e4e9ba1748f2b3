#pragma once

#include "Common/Algorithms/BlockCipher.h"

namespace ZARNBase {

/// A block cipher whose block size and key lengths, in bytes, are fixed. A maximum key length of 0 stands for the
/// minimum.
template <size_t Block, size_t MinimumKey, size_t MaximumKey = 0, size_t KeyMultiple = 1>
class BlockCipherFixedParameters : public BlockCipher {
    static_assert(Block > 0 && MinimumKey > 0 && KeyMultiple > 0);
    static_assert(MaximumKey == 0 || MaximumKey >= MinimumKey);

public:
    size_t BlockSize() const final { return Block; }
    ZARNBase::KeyLengthSpecification KeyLengthSpecification() const final
    {
        return {MinimumKey, MaximumKey == 0 ? MinimumKey : MaximumKey, KeyMultiple};
    }
};

} // namespace ZARNBase
