/*
 * Builds the single-byte reads and the skipping of data on the virtual Read and Peek, so that a
 * derived source needs no code of its own for them.
 */
#include "Common/Pipes/DataSource.h"

#include "Common/Runtime/SecureBuffer.h"

namespace ZARNBase {

std::optional<uint8_t> DataSource::ReadByte()
{
    uint8_t byte = 0;
    // A request for one byte that yields none means the end of the data, so a zero byte in the
    // data stays distinct from nothing.
    if (Read({&byte, 1}) == 0) return std::nullopt;
    return byte;
}

std::optional<uint8_t> DataSource::PeekByte() const
{
    uint8_t byte = 0;
    if (Peek({&byte, 1}, 0) == 0) return std::nullopt;
    return byte;
}

size_t DataSource::Discard(size_t count)
{
    // Skipped bytes have to be read somewhere. A count of 600 takes reads of 256, 256 and 88; the
    // next request is for 0 bytes, returns 0 and ends the loop, as does running out of data.
    SecureArray<uint8_t, 256> scratch;
    size_t dropped = 0;
    while (const size_t read = Read({scratch.data(), std::min(scratch.size(), count - dropped)})) dropped += read;
    return dropped;
}

} // namespace ZARNBase
