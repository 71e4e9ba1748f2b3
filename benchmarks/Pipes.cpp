#include "Common/Codecs/Base64.h"
#include "Common/Codecs/PEM.h"
#include "Common/Pipes/Channel.h"
#include "Common/Pipes/MemoryDataSource.h"
#include "Report.h"
#include "Support/RandomData.h"

namespace {

using namespace ZARNBase;

constexpr size_t Piece = 1000; // Not a divisor of the page size, so writes straddle pages.
constexpr size_t Scale = 10;
constexpr double LinearTarget = 15;

/// Pushes the bytes through a new channel in pieces and reads the output back.
template <class MakeChannel>
Report::Work Push(const ByteVector& bytes, MakeChannel makeChannel)
{
    return [&bytes, makeChannel] {
        std::unique_ptr<Channel> channel = makeChannel();
        channel->BeginMessage();
        for (size_t start = 0; start < bytes.size(); start += Piece) {
            channel->Write(ByteSpan(bytes).subspan(start, std::min(Piece, bytes.size() - start)));
        }
        channel->EndMessage();
        benchmark::DoNotOptimize(channel->ReadAll());
    };
}

/// The same, reading the output while the message grows, so that the channel holds one page at most.
Report::Work Stream(const ByteVector& bytes)
{
    return [&bytes] {
        Channel channel;
        SecureBuffer out(Piece);
        size_t total = 0;
        channel.BeginMessage();
        for (size_t start = 0; start < bytes.size(); start += Piece) {
            channel.Write(ByteSpan(bytes).subspan(start, std::min(Piece, bytes.size() - start)));
            total += channel.Read(out, Channel::LastMessage);
        }
        channel.EndMessage();
        benchmark::DoNotOptimize(total);
    };
}

/// Many small messages, each read back, and so retired at the end of the next.
Report::Work Messages(size_t count)
{
    return [count] {
        Channel channel;
        uint8_t out[8];
        for (size_t message = 0; message < count; ++message) {
            channel.ProcessMessage(std::string_view("message"));
            benchmark::DoNotOptimize(channel.Read(out, Channel::LastMessage));
        }
        benchmark::DoNotOptimize(channel.MessageCount());
    };
}

Report::Work DecodePEM(const std::string& text)
{
    return [&text] {
        MemoryDataSource source(text);
        std::string label;
        benchmark::DoNotOptimize(PEMDecode(source, label));
    };
}

} // namespace

BENCHMARK_GROUP(Foundation)
{
    RandomData random;
    const ByteVector document = random.Bytes(64 * 1024);
    const ByteVector documents = random.Bytes(Scale * document.size());
    const ByteVector small = random.Bytes(256 * 1024);
    const ByteVector large = random.Bytes(Scale * small.size());
    const ByteVector huge = random.Bytes(Scale * large.size());

    const auto bare = [] { return std::make_unique<Channel>(); };
    report.Compare("Channel without processors, read as it grows, 25 MiB / 2.5 MiB", LinearTarget, Stream(huge),
                   Stream(large));
    // Whether the C library gives the pages of the stored message and of its copy back to the system between calls
    // depends on its thresholds and on what was allocated before, so this ratio may also count page faults.
    report.Compare("Channel without processors, read whole at the end, 640 KiB / 64 KiB", LinearTarget,
                   Push(documents, bare), Push(document, bare));

    const auto base64 = [] {
        return std::make_unique<Channel>(std::make_unique<Base64Encoder>(true, 64),
                                         std::make_unique<Base64Decoder>(DecoderChecking::IgnoreWhitespace));
    };
    report.Compare("Channel through Base64 encoder and decoder, 2.5 MiB / 256 KiB", LinearTarget, Push(large, base64),
                   Push(small, base64));

    report.Compare("Channel with 100000 / 10000 messages", LinearTarget, Messages(Scale * 10000), Messages(10000));

    const std::string smallPEM = PEMEncode(small, "CERTIFICATE");
    const std::string largePEM = PEMEncode(large, "CERTIFICATE");
    report.Compare("PEM decoding, 2.5 MiB / 256 KiB", LinearTarget, DecodePEM(largePEM), DecodePEM(smallPEM));
}
