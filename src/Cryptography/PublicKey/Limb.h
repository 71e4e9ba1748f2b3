#pragma once

#include "Common/Runtime/SecureBuffer.h"

namespace ZARNBase {

// Montgomery arithmetic works in the widest words whose product the compiler can hold.
#ifdef __SIZEOF_INT128__
using Limb = uint64_t;
__extension__ using DoubleLimb = unsigned __int128;
__extension__ using SignedDoubleLimb = __int128;
#else
using Limb = uint32_t;
using DoubleLimb = uint64_t;
using SignedDoubleLimb = int64_t;
#endif

constexpr size_t LimbBits = 8 * sizeof(Limb);

constexpr size_t LimbsForBits(size_t bits)
{
    return (bits + LimbBits - 1) / LimbBits;
}

using LimbBuffer = BasicBuffer<Limb, true>;

// A mask is all ones or all zeros. It chooses between secrets where a branch or an index would show in the time.

inline Limb MaskOfBit(Limb bit)
{
    Limb mask = 0 - bit;
#ifdef __GNUC__
    // Hides that there are only two values, or the optimiser might turn the mask back into a branch.
    __asm__("" : "+r"(mask));
#endif
    return mask;
}

inline Limb MaskIfZero(Limb value)
{
    return MaskOfBit((~value & (value - 1)) >> (LimbBits - 1));
}

inline void CopyIf(Limb mask, Limb* out, const Limb* in, size_t count)
{
    for (size_t i = 0; i < count; ++i) out[i] ^= (out[i] ^ in[i]) & mask;
}

} // namespace ZARNBase
