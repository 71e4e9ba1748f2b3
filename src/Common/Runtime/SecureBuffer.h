#pragma once

#include "Common/Runtime/Allocator.h"
#include "Common/Runtime/Bytes.h"
#include "Common/Runtime/Exceptions.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace ZARNBase {

/// A growable array for secrets: what it grows into reads as zero, and what it gives up is wiped.
/// It is a contiguous range, so it converts to a span. A failed allocation leaves it as it was.
template <std::unsigned_integral T, bool UseDefaultAllocator>
class BasicBuffer {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    BasicBuffer() = default;
    /// `size` zeros.
    explicit BasicBuffer(size_t size) { Resize(size); }
    explicit BasicBuffer(std::span<const T> items) { Set(items); }
    BasicBuffer(std::initializer_list<T> items) { Set({items.begin(), items.size()}); }
    BasicBuffer(const BasicBuffer& other) : m_allocator(other.m_allocator) { Set(other); }
    BasicBuffer(BasicBuffer&& other) noexcept { Swap(other); }

    ~BasicBuffer()
    {
        if (m_data) m_allocator->Deallocate(m_data, m_capacity * sizeof(T));
    }

    BasicBuffer& operator=(const BasicBuffer& other)
    {
        if (this != &other) Set(other);
        return *this;
    }

    BasicBuffer& operator=(BasicBuffer&& other) noexcept
    {
        BasicBuffer(std::move(other)).Swap(*this);
        return *this;
    }

    T* data() noexcept { return m_data; }
    const T* data() const noexcept { return m_data; }
    size_t size() const noexcept { return m_size; }
    bool empty() const noexcept { return m_size == 0; }
    T* begin() noexcept { return m_data; }
    const T* begin() const noexcept { return m_data; }
    T* end() noexcept { return m_data + m_size; }
    const T* end() const noexcept { return m_data + m_size; }
    T& operator[](size_t index) noexcept { return Span()[index]; }
    const T& operator[](size_t index) const noexcept { return Span()[index]; }

    std::span<T> Span() noexcept { return {m_data, m_size}; }
    std::span<const T> Span() const noexcept { return {m_data, m_size}; }

    /// Allocates exactly what is asked; to build a buffer piece by piece, use Append.
    void Resize(size_t size)
    {
        if (size > m_capacity) Reallocated(size).Swap(*this);
        if (size < m_size) Wipe(m_data + size, (m_size - size) * sizeof(T));
        m_size = size;
    }

    /// Replaces the contents; `items` may lie inside the buffer.
    void Set(std::span<const T> items)
    {
        if (items.size() > m_size) Resize(items.size());
        CopyFrom(items);
        Resize(items.size());
    }

    /// Takes amortised constant time for each item; `items` may lie inside the buffer.
    void Append(std::span<const T> items)
    {
        if (items.size() > MaxSize - m_size) throw MemoryExhaustion();
        const size_t offset = m_size;
        const size_t size = offset + items.size();
        BasicBuffer previous; // Keeps `items` alive across the move to a larger block.
        if (size > m_capacity) {
            previous = Reallocated(std::max(size, std::min(2 * m_capacity, MaxSize)));
            Swap(previous);
        }
        m_size = size;
        CopyAt(offset, items);
    }

    void Append(T item) { Append(std::span<const T>(&item, 1)); }

    /// Replaces the contents with the bytes of hex text, skipping tab, line feed and space; the allocator stays.
    /// \throws std::invalid_argument as HexDecodeString does, and the buffer is then unchanged.
    void AssignHex(std::string_view text) requires std::same_as<T, uint8_t>;

    /// Overwrites from the start with as many of `items` as fit; the size stays.
    void CopyFrom(std::span<const T> items) noexcept { CopyAt(0, items); }

    /// Overwrites from `offset`, which is at most the size, with as many of `items` as fit; the size stays.
    void CopyAt(size_t offset, std::span<const T> items) noexcept
    {
        const size_t count = std::min(m_size - offset, items.size());
        if (count != 0) std::memmove(m_data + offset, items.data(), count * sizeof(T));
    }

    /// Wipes the contents; the size stays.
    void Zeroize() noexcept { Wipe(m_data, m_size * sizeof(T)); }

    void Swap(BasicBuffer& other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_allocator, other.m_allocator);
    }

    /// Takes a time that depends on the sizes alone.
    bool operator==(const BasicBuffer& other) const noexcept { return BuffersEqual(RawBytes(), other.RawBytes()); }

private:
    static constexpr size_t MaxSize = std::numeric_limits<std::ptrdiff_t>::max() / sizeof(T);

    ByteSpan RawBytes() const noexcept { return {reinterpret_cast<const uint8_t*>(m_data), m_size * sizeof(T)}; }

    BasicBuffer Reallocated(size_t capacity) const
    {
        if (capacity > MaxSize) throw MemoryExhaustion();
        BasicBuffer larger;
        larger.m_allocator = m_allocator ? m_allocator : &GetAllocator(UseDefaultAllocator);
        larger.m_data = static_cast<T*>(larger.m_allocator->Allocate(capacity * sizeof(T)));
        larger.m_capacity = capacity;
        larger.m_size = m_size;
        larger.CopyFrom(*this);
        return larger;
    }

    T* m_data = nullptr; // Zero from the size up to the capacity.
    size_t m_size = 0;
    size_t m_capacity = 0;
    Allocator* m_allocator = nullptr; // Chosen at the first allocation.
};

using SecureBuffer = BasicBuffer<uint8_t, true>;
/// The same on the allocator named "Malloc", whatever the default is.
using PlainBuffer = BasicBuffer<uint8_t, false>;
using WordBuffer = BasicBuffer<uint32_t, true>;

extern template class BasicBuffer<uint8_t, true>;
extern template class BasicBuffer<uint8_t, false>;
extern template class BasicBuffer<uint32_t, true>;

SecureBuffer Concatenate(std::initializer_list<ByteSpan> pieces);

/// A secret of fixed size that needs no allocation, such as a key schedule: zero when made, wiped when it goes.
template <class T, size_t Size>
struct SecureArray : std::array<T, Size> {
    SecureArray() : std::array<T, Size>{} {}
    SecureArray(const SecureArray&) = default;
    SecureArray& operator=(const SecureArray&) = default;
    ~SecureArray() { Zeroize(); }

    void Zeroize() noexcept { Wipe(this->data(), sizeof(T) * Size); }
};

} // namespace ZARNBase
