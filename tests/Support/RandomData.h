#pragma once

#include "Support/Hex.h"

#include <random>

/// Test input that looks random and is the same in every run.
class RandomData {
public:
    explicit RandomData(uint32_t seed = 1) : m_engine(seed) {}

    /// From 0 to `limit` - 1.
    size_t Below(size_t limit) { return m_engine() % limit; }

    ByteVector Bytes(size_t size)
    {
        ByteVector bytes(size);
        for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(m_engine());
        return bytes;
    }

    /// Hands `bytes` to `write` in pieces of 0 to `largest` bytes.
    template <class Write>
    void InPieces(ByteView bytes, size_t largest, Write write)
    {
        while (!bytes.empty()) {
            const size_t size = std::min(bytes.size(), Below(largest + 1));
            write(bytes.first(size));
            bytes = bytes.subspan(size);
        }
    }

private:
    std::mt19937 m_engine;
};
