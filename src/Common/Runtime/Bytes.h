#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace ZARNBase {

using ByteSpan = std::span<const uint8_t>;
using MutableByteSpan = std::span<uint8_t>;

inline ByteSpan AsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteSpan bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Splits off the first `count` bytes, or all if there are fewer.
inline ByteSpan TakeFront(ByteSpan& bytes, size_t count)
{
    const ByteSpan front = bytes.first(std::min(count, bytes.size()));
    bytes = bytes.subspan(front.size());
    return front;
}

/// Copies as much of `in` as fits to the start of `out`, and returns how much that was.
inline size_t CopyWhatFits(MutableByteSpan out, ByteSpan in)
{
    const size_t count = std::min(out.size(), in.size());
    std::copy_n(in.begin(), count, out.begin());
    return count;
}

/// Zeroes memory in a way that the optimiser cannot remove.
void Wipe(void* memory, size_t size) noexcept;

/// Takes a time that depends on the lengths alone.
bool BuffersEqual(ByteSpan a, ByteSpan b) noexcept;

/// out[i] ^= in[i] over all of `in`. `out` is at least as long; the two are the same or do not overlap.
void XorBuffers(MutableByteSpan out, ByteSpan in) noexcept;

/// Replaces a big-endian two's complement number by its negation modulo 256^size (X.690, 8.3).
void NegateBigEndian(MutableByteSpan number) noexcept;

/// Sets the lowest bit of every byte so that the byte has odd parity (FIPS 46-3).
void AdjustDESParity(MutableByteSpan key) noexcept;

// The folds below compile to one load or store and a byte swap.

template <std::unsigned_integral Word>
constexpr Word LoadBigEndian(const uint8_t* in)
{
    return [in]<size_t... I>(std::index_sequence<I...>)
    {
        return static_cast<Word>(((Word{in[I]} << 8 * (sizeof(Word) - 1 - I)) | ...));
    }
    (std::make_index_sequence<sizeof(Word)>{});
}

template <std::unsigned_integral Word>
constexpr Word LoadLittleEndian(const uint8_t* in)
{
    return [in]<size_t... I>(std::index_sequence<I...>)
    {
        return static_cast<Word>(((Word{in[I]} << 8 * I) | ...));
    }
    (std::make_index_sequence<sizeof(Word)>{});
}

template <std::unsigned_integral Word>
constexpr void StoreBigEndian(Word value, uint8_t* out)
{
    [=]<size_t... I>(std::index_sequence<I...>)
    {
        ((out[I] = static_cast<uint8_t>(value >> 8 * (sizeof(Word) - 1 - I))), ...);
    }
    (std::make_index_sequence<sizeof(Word)>{});
}

template <std::unsigned_integral Word>
constexpr void StoreLittleEndian(Word value, uint8_t* out)
{
    [=]<size_t... I>(std::index_sequence<I...>)
    {
        ((out[I] = static_cast<uint8_t>(value >> 8 * I)), ...);
    }
    (std::make_index_sequence<sizeof(Word)>{});
}

} // namespace ZARNBase
