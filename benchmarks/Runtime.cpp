#include "Common/Runtime/SecureBuffer.h"
#include "Report.h"

#include <vector>

namespace {

constexpr uint8_t Piece[16] = {};

/// Builds `size` bytes from pieces of 16, as encoders and pipes do.
template <class Buffer, class Append>
Buffer AppendedInPieces(size_t size, Append append)
{
    Buffer buffer;
    for (size_t i = 0; i < size / sizeof Piece; ++i) append(buffer);
    return buffer;
}

ZARNBase::SecureBuffer SecureBufferOf(size_t size)
{
    return AppendedInPieces<ZARNBase::SecureBuffer>(size, [](ZARNBase::SecureBuffer& buffer) { buffer.Append(Piece); });
}

std::vector<uint8_t> VectorOf(size_t size)
{
    return AppendedInPieces<std::vector<uint8_t>>(
        size, [](std::vector<uint8_t>& buffer) { buffer.insert(buffer.end(), std::begin(Piece), std::end(Piece)); });
}

} // namespace

BENCHMARK_GROUP(Foundation)
{
    // Both sizes stay in the cache and below the size at which the C library maps fresh pages for a block, so that the
    // ratio shows the buffer's own growth. Beyond that, any growable array slows down per byte (see the second line).
    constexpr size_t Small = 4 * 1024;
    const double small = SecondsFor([] { benchmark::DoNotOptimize(SecureBufferOf(Small)); });
    const double large = SecondsFor([] { benchmark::DoNotOptimize(SecureBufferOf(10 * Small)); });
    report.CompareTimes("SecureBuffer: appending 40 KiB against 4 KiB, in 16-byte pieces", 15, large, small);

    constexpr size_t Large = 640 * 1024;
    report.Compare(
        "SecureBuffer against std::vector: appending 640 KiB in 16-byte pieces", {},
        [] { benchmark::DoNotOptimize(SecureBufferOf(Large)); }, [] { benchmark::DoNotOptimize(VectorOf(Large)); });
}
