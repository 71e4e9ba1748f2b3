#include "Common/Codecs/PEM.h"

#include "Common/Codecs/Base64.h"
#include "Common/Pipes/Channel.h"

namespace ZARNBase {

namespace {

constexpr std::string_view HeaderStart = "-----BEGIN ";
constexpr std::string_view TrailerStart = "-----END ";
constexpr std::string_view Dashes = "-----";
/// With this much of HeaderStart seen, a mismatch is a damaged header rather than other text.
constexpr size_t CommittedHeaderLength = 8;
constexpr uint8_t SequenceIdentifier = 0x30;

struct Complaints {
    std::string_view missing;
    std::string_view malformed;
};

constexpr Complaints AboutHeader{"No PEM header found", "Malformed PEM header"};
constexpr Complaints AboutTrailer{"No PEM trailer found", "Malformed PEM trailer"};

std::string Boundary(std::string_view start, std::string_view label)
{
    return std::string(start).append(label).append(Dashes);
}

/// Consumes the source to the end of `marker` and hands the bytes that match nothing to `onOtherByte`.
/// A mismatch is an error once `committedLength` characters have matched.
void ReadThrough(DataSource& source, std::string_view marker, size_t committedLength, const Complaints& complaints,
                 const auto& onOtherByte)
{
    for (size_t matched = 0; matched < marker.size();) {
        const std::optional<uint8_t> byte = source.ReadByte();
        if (!byte) throw DecodingError(complaints.missing);
        if (*byte == AsBytes(marker)[matched]) {
            ++matched;
            continue;
        }
        if (matched >= committedLength) throw DecodingError(complaints.malformed);
        matched = 0;
        onOtherByte(*byte);
    }
}

} // namespace

std::string PEMEncode(ByteSpan bytes, std::string_view label, size_t width)
{
    const SecureBuffer body = RunThroughChannel(std::make_unique<Base64Encoder>(true, width), bytes);
    return (Boundary(HeaderStart, label) + '\n').append(AsText(body)) + Boundary(TrailerStart, label) + '\n';
}

SecureBuffer PEMDecode(DataSource& source, std::string& label)
{
    std::string found;
    ReadThrough(source, HeaderStart, CommittedHeaderLength, AboutHeader, [](uint8_t) {});
    ReadThrough(source, Dashes, 1, AboutHeader, [&](uint8_t byte) { found += static_cast<char>(byte); });
    label += found;

    // The rest of the header line and the line breaks go to the decoder too, which skips them.
    Channel body(std::make_unique<Base64Decoder>(DecoderChecking::None));
    body.BeginMessage();
    SecureArray<uint8_t, 256> pending;
    size_t count = 0;
    ReadThrough(source, Boundary(TrailerStart, found), 1, AboutTrailer, [&](uint8_t byte) {
        pending[count++] = byte;
        if (count == pending.size()) body.Write(ByteSpan(pending.data(), std::exchange(count, 0)));
    });
    body.Write(ByteSpan(pending.data(), count));
    body.EndMessage();
    return body.ReadAll();
}

SecureBuffer PEMDecodeWithLabel(DataSource& source, std::string_view expected)
{
    std::string label;
    SecureBuffer bytes = PEMDecode(source, label);
    if (label != expected)
        throw DecodingError("PEM Label mismatch, wanted " + std::string(expected) + ", got " + label);
    return bytes;
}

bool PEMMatches(const DataSource& source, std::string_view label, size_t limit)
{
    SecureBuffer window(limit);
    window.Resize(source.Peek(window, 0));

    // Like PEMDecode, this does not look again at a byte that breaks a match.
    const std::string pattern = std::string(HeaderStart).append(label);
    size_t matched = 0;
    for (const char character : AsText(window)) {
        matched = character == pattern[matched] ? matched + 1 : 0;
        if (matched == pattern.size()) return true;
    }
    return false;
}

bool LooksLikeDER(const DataSource& source)
{
    const std::optional<uint8_t> first = source.PeekByte();
    if (!first) throw StreamError("ASN1 - source was empty");
    return *first == SequenceIdentifier;
}

} // namespace ZARNBase
