#pragma once

#include "Common/Runtime/Bytes.h"

#include <optional>
#include <string>

namespace ZARNBase {

/// Bytes that are read in order, with a look-ahead.
class DataSource {
public:
    virtual ~DataSource() = default;

    /// Consumes as many bytes as fit into `out`, or all that are left, and returns their number.
    virtual size_t Read(MutableByteSpan out) = 0;
    /// The same without consuming, from `offset` bytes after the read point.
    virtual size_t Peek(MutableByteSpan out, size_t offset) const = 0;
    virtual bool EndOfData() const = 0;
    virtual std::string Id() const { return {}; }

    /// Nothing at the end of the data.
    std::optional<uint8_t> ReadByte();
    std::optional<uint8_t> PeekByte() const;
    /// Drops up to `count` bytes and returns their number.
    size_t Discard(size_t count);
};

} // namespace ZARNBase
