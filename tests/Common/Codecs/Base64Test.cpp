/*
 * Checks Base64 through the direct functions and through the encoder and decoder as filters in a
 * Channel. OpenSSL's EVP_EncodeBlock gives the expected text as one unbroken line, which InLines
 * then lays out as the encoder's line breaking should. Filter tests open a message, write, end it
 * and then read the output; several cut the input into random pieces, so that groups and lines
 * left unfinished by one write must be carried into the next.
 */
#include "Common/Codecs/Base64.h"

#include "Common/Pipes/Channel.h"
#include "Support/OpenSSL.h"
#include "Support/RandomData.h"
#include "Support/Throws.h"

#include <gtest/gtest.h>

using namespace ZARNBase;

namespace {

std::string OpenSSLBase64(ByteView bytes)
{
    // EVP_EncodeBlock also writes a closing NUL that its result does not count, hence the extra
    // byte, which the resize drops again. For 5 bytes this is 8 characters and 1 more.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

/// The layout that line breaking should give: every line, the last included, ends in a line feed.
std::string InLines(std::string_view text, size_t length, bool trailingNewline)
{
    std::string lines;
    // substr stops at the end of the text, so a short last line also gets its line feed. Empty
    // text gives no line at all.
    for (size_t start = 0; start < text.size(); start += length) lines.append(text.substr(start, length)) += '\n';
    // The extra line feed comes only if the last line is full: with a length of 64, 64 characters
    // end in two line feeds, but 68 in one. Empty text counts as full and becomes a single line
    // feed.
    if (trailingNewline && text.size() % length == 0) lines += '\n';
    return lines;
}

// Takes over the encoder, which serves one message. The random source is passed by reference, so
// its sequence runs on and later calls cut their input differently.
std::string Encoded(ByteView bytes, std::unique_ptr<Base64Encoder> encoder, RandomData& random)
{
    Channel channel(std::move(encoder));
    channel.BeginMessage();
    random.InPieces(bytes, 100, [&](ByteView piece) { channel.Write(piece); });
    channel.EndMessage();
    return channel.ReadAllAsString();
}

std::string Decoded(std::string_view text, DecoderChecking checking)
{
    return std::string(AsText(RunThroughChannel(std::make_unique<Base64Decoder>(checking), AsBytes(text))));
}

} // namespace

TEST(Base64, EncodesAsOpenSSLDoes)
{
    RandomData random;
    // Consecutive sizes cover all three remainders of a division by 3, and so each form of
    // padding.
    for (size_t size = 0; size < 200; ++size) {
        const ByteVector bytes = random.Bytes(size);
        ASSERT_EQ(Base64Encode(bytes), OpenSSLBase64(bytes)) << size;
    }
    // RFC 4648, section 10.
    EXPECT_EQ(Base64Encode(AsBytes("f")), "Zg==");
    EXPECT_EQ(Base64Encode(AsBytes("fo")), "Zm8=");
    EXPECT_EQ(Base64Encode(AsBytes("foo")), "Zm9v");
    EXPECT_EQ(Base64Encode(AsBytes("foobar")), "Zm9vYmFy");
}

TEST(Base64, EncodesBlocksOfWholeGroupsUntilTheEnd)
{
    const ByteVector bytes = FromHex("0102030405");
    SecureBuffer out(8);
    size_t consumed = 0;
    // Without the final flag only whole groups of three bytes are written: 3 of the 5 bytes are
    // consumed, and the caller has to keep the other two.
    EXPECT_EQ(Base64EncodeBlock(out, bytes, consumed, false), 4u);
    EXPECT_EQ(consumed, 3u);
    EXPECT_EQ(AsText(out).substr(0, 4), "AQID");
    // The count is a result, not a starting point: the same input is encoded again from its first
    // byte, and the last two bytes now become "BAU=".
    EXPECT_EQ(Base64EncodeBlock(out, bytes, consumed, true), 8u);
    EXPECT_EQ(consumed, 5u);
    EXPECT_EQ(AsText(out), "AQIDBAU=");
}

TEST(Base64Encoder, BreaksLinesAcrossWritesAndEndsTheLastOne)
{
    RandomData random;
    // Lengths such as 1 and 63 are no multiples of four, so lines also break inside a group of
    // four characters.
    for (const size_t lineLength : {1, 4, 63, 64, 76}) {
        // 48 bytes make exactly 64 characters, so 47, 48 and 49 lie around a full line of 64.
        for (const size_t size : {0, 1, 2, 3, 47, 48, 49, 96, 1000}) {
            SCOPED_TRACE(testing::Message() << lineLength << " " << size);
            const ByteVector bytes = random.Bytes(size);
            const std::string oneLine = OpenSSLBase64(bytes);
            EXPECT_EQ(Encoded(bytes, std::make_unique<Base64Encoder>(true, lineLength), random),
                      InLines(oneLine, lineLength, false));
            EXPECT_EQ(Encoded(bytes, std::make_unique<Base64Encoder>(true, lineLength, true), random),
                      InLines(oneLine, lineLength, true));
            // With line breaking off, the line length and the trailing line feed must have no
            // effect.
            EXPECT_EQ(Encoded(bytes, std::make_unique<Base64Encoder>(false, lineLength, true), random), oneLine);
        }
    }
}

TEST(Base64Encoder, EndsALineThatIsExactlyFullOnlyOnce)
{
    const ByteVector bytes = RandomData().Bytes(49);
    const std::string text = std::string(AsText(RunThroughChannel(std::make_unique<Base64Encoder>(true, 64), bytes)));
    // 49 bytes give 68 characters: a line of 64 and one of 4, each with its line feed.
    ASSERT_EQ(text.size(), 64 + 1 + 4 + 1);
    EXPECT_EQ(text.substr(64), "\n" + OpenSSLBase64(bytes).substr(64) + "\n");
    // The second line begins at 65, so 67 is its third character. One byte remains after 16 groups
    // of three, which calls for two padding signs.
    EXPECT_EQ(text.substr(67, 2), "==");
    // 48 bytes fill one line. Its line feed must not be written again at the end of the message,
    // so the size is 65, not 66.
    EXPECT_EQ(RunThroughChannel(std::make_unique<Base64Encoder>(true, 64), RandomData().Bytes(48)).size(), 65u);
}

TEST(Base64Decoder, DecodesWhatOpenSSLEncodes)
{
    RandomData random;
    for (size_t size = 0; size < 200; ++size) {
        const ByteVector bytes = random.Bytes(size);
        for (const DecoderChecking checking :
             {DecoderChecking::None, DecoderChecking::IgnoreWhitespace, DecoderChecking::Full}) {
            Channel channel(std::make_unique<Base64Decoder>(checking));
            channel.BeginMessage();
            // The cuts may fall inside a group of four characters, so the decoder has to keep the
            // bits of an unfinished group between writes.
            random.InPieces(AsBytes(OpenSSLBase64(bytes)), 60, [&](ByteView piece) { channel.Write(piece); });
            channel.EndMessage();
            ASSERT_EQ(ToHex(channel.ReadAll()), ToHex(bytes)) << size;
        }
    }
}

TEST(Base64Decoder, SkipsWhatItsCheckingAllows)
{
    const std::string_view plain = "Zm9vYmFy";
    ASSERT_EQ(Decoded(plain, DecoderChecking::Full), "foobar");

    struct Row {
        std::string_view text;
        DecoderChecking checking;
        std::string_view refused; // Empty if the text decodes as the plain one.
    };
    // None skips whatever is outside the alphabet, bytes above 0x7F included. IgnoreWhitespace
    // skips space, tab, carriage return and line feed, but not the vertical tab. Full refuses even
    // those, yet passes over '=' in the middle of the text. When editing, note that a \x escape
    // takes in every hexadecimal digit after it; here a quote or a letter y ends it.
    const Row rows[] = {
        {"Zm9v\r\nYm\t Fy\n", DecoderChecking::None, ""},
        {"Z*m9-vY.mF\x80y\xFF", DecoderChecking::None, ""},
        {"Zm9v\r\nYm\t Fy\n", DecoderChecking::IgnoreWhitespace, ""},
        {"Zm9v=Ym=Fy==", DecoderChecking::Full, ""},
        {"Zm9v*YmFy", DecoderChecking::IgnoreWhitespace, "*"},
        {"Zm9v\vYmFy", DecoderChecking::IgnoreWhitespace, "\v"},
        {"Zm9v\x80YmFy", DecoderChecking::IgnoreWhitespace, "\x80"},
        {"Zm9v YmFy", DecoderChecking::Full, " "},
        {"Zm9v\nYmFy", DecoderChecking::Full, "\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        if (row.refused.empty()) {
            EXPECT_EQ(Decoded(row.text, row.checking), "foobar");
        } else {
            EXPECT_THROW_TEXT(Decoded(row.text, row.checking), DecodingError,
                              "Decoding error - Invalid Base64 character '" + std::string(row.refused) + "'");
        }
    }
}

TEST(Base64Decoder, DecodesAShortLastGroup)
{
    // Two characters carry 12 bits: one whole byte, and 4 bits that are dropped. The next case
    // shows that the padding may be missing.
    EXPECT_EQ(ToHex(AsBytes(Decoded("AQ==", DecoderChecking::Full))), "01");
    EXPECT_EQ(ToHex(AsBytes(Decoded("AQI", DecoderChecking::Full))), "0102");
    EXPECT_EQ(ToHex(AsBytes(Decoded("AQID"
                                    "AQ",
                                    DecoderChecking::Full))),
              "01020301");
    // A lone character still gives its six bits.
    EXPECT_EQ(ToHex(AsBytes(Decoded("AQIDBA/", DecoderChecking::Full))), "010203040F");
    EXPECT_EQ(ToHex(AsBytes(Decoded("/", DecoderChecking::Full))), "FC");
    EXPECT_EQ(Decoded("", DecoderChecking::Full), "");
    // Padding alone carries no bits, so it decodes to nothing.
    EXPECT_EQ(Decoded("====", DecoderChecking::Full), "");
}

TEST(Base64Decoder, StillDecodesWhatCameBeforeARefusedCharacter)
{
    Channel channel(std::make_unique<Base64Decoder>(DecoderChecking::IgnoreWhitespace));
    channel.BeginMessage();
    // The write throws at '*', after the decoder has already taken in "Zm9v" and "Ym".
    EXPECT_THROW(channel.Write(std::string_view("Zm9vYm*")), DecodingError);
    // The message can still be ended after the error, which flushes the unfinished group: "Ym"
    // gives the "b" after "foo".
    channel.EndMessage();
    EXPECT_EQ(channel.ReadAllAsString(), "foob");
    EXPECT_EQ(Base64Decoder().Name(), "Base64Decoder");
    EXPECT_EQ(Base64Encoder().Name(), "Base64Encoder");
}

TEST(Base64Decoder, RefusesHostileTextCleanly)
{
    // Whatever the bytes, the decoder either decodes or refuses with its own error; the sanitizers watch the rest.
    RandomData random(7);
    // The fixed seed repeats the same 300 texts in each run, so a failure can be reproduced.
    for (int round = 0; round < 300; ++round) {
        const ByteVector text = random.Bytes(random.Below(300));
        // DecodingError is the one exception caught here; another type would leave the test body
        // and fail it.
        try {
            const SecureBuffer bytes = RunThroughChannel(std::make_unique<Base64Decoder>(DecoderChecking::Full), text);
            // Four characters give three bytes, and even a lone character gives just one, so the
            // output cannot be longer than the text.
            EXPECT_LE(bytes.size(), text.size());
        } catch (const DecodingError& error) {
            // The refused character differs from text to text, so only the fixed beginning of the
            // message is compared.
            EXPECT_THAT(error.what(), testing::StartsWith("Decoding error - Invalid Base64 character '"));
        }
    }
}
