#include "Common/Runtime/Bytes.h"

#include <bit>
#include <cstring>

namespace ZARNBase {

void Wipe(void* memory, size_t size) noexcept
{
    if (size == 0) return;
    std::memset(memory, 0, size);
    // Tells the optimiser that the zeros are read, also when it sees the whole program.
    asm volatile("" : : "r"(memory) : "memory");
}

bool BuffersEqual(ByteSpan a, ByteSpan b) noexcept
{
    if (a.size() != b.size()) return false;
    unsigned difference = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned>(a[i] ^ b[i]);
        // Hides the value from the optimiser, which could otherwise leave the loop at the first difference.
        asm("" : "+r"(difference));
    }
    return difference == 0;
}

void XorBuffers(MutableByteSpan out, ByteSpan in) noexcept
{
    for (; in.size() >= 8; in = in.subspan(8), out = out.subspan(8)) {
        uint64_t a = 0;
        uint64_t b = 0;
        std::memcpy(&a, out.data(), 8);
        std::memcpy(&b, in.data(), 8);
        a ^= b;
        std::memcpy(out.data(), &a, 8);
    }
    for (size_t i = 0; i < in.size(); ++i) out[i] ^= in[i];
}

void NegateBigEndian(MutableByteSpan number) noexcept
{
    for (uint8_t& byte : number) byte = static_cast<uint8_t>(~byte);
    for (size_t i = number.size(); i-- > 0 && ++number[i] == 0;) {
    }
}

void AdjustDESParity(MutableByteSpan key) noexcept
{
    for (uint8_t& byte : key) byte ^= static_cast<uint8_t>(~std::popcount(byte) & 1);
}

} // namespace ZARNBase
