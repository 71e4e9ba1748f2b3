#include "Common/Runtime/SecureBuffer.h"
#include "Report.h"

namespace {

/// Builds a buffer of `size` bytes from pieces of 16, as encoders and pipes do.
ZARNBase::SecureBuffer AppendedInPieces(size_t size)
{
    static const uint8_t piece[16] = {};
    ZARNBase::SecureBuffer buffer;
    for (size_t i = 0; i < size / sizeof piece; ++i) buffer.Append(piece);
    return buffer;
}

} // namespace

BENCHMARK_GROUP(Foundation)
{
    constexpr size_t Small = 64 * 1024;
    const double small = SecondsFor([] { benchmark::DoNotOptimize(AppendedInPieces(Small)); });
    const double large = SecondsFor([] { benchmark::DoNotOptimize(AppendedInPieces(10 * Small)); });
    report.CompareTimes("SecureBuffer: appending 640 KiB against 64 KiB, in 16-byte pieces", 15, large, small);
}
