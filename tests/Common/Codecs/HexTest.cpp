/*
 * Checks hex coding both as plain functions and as HexEncoder and HexDecoder running inside a
 * Channel. The functions see the whole text at once, whereas the decoder must carry a single digit
 * from one write to the next and can judge an odd count only when the message ends. ToHex serves
 * as the reference for expected output, with Lower applied for lower case. Random tests cut the
 * input into pieces so that results cannot depend on where a write stops.
 */
#include "Common/Codecs/Hex.h"

#include "Common/Pipes/Channel.h"
#include "Support/RandomData.h"
#include "Support/Throws.h"

#include <gtest/gtest.h>

using namespace ZARNBase;

namespace {

std::string Lower(std::string text)
{
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a signed char above 7F would give.
    for (char& character : text) character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    return text;
}

// Takes the character as the message displays it, which for tab and line feed is a two-character
// escape and not the character itself.
std::string InvalidCharacter(std::string_view shown)
{
    return "Hex decode - invalid hex character '" + std::string(shown) + "'";
}

} // namespace

TEST(Hex, EncodesHighNibbleFirstInEitherCase)
{
    EXPECT_EQ(HexEncodeBytes(FromHex("00ABFF")), "00ABFF");
    EXPECT_EQ(HexEncodeBytes(FromHex("00ABFF"), false), "00abff");
    EXPECT_EQ(HexEncodeBytes({}), "");

    // All 256 byte values exercise every pair of digits, in both positions and both cases.
    ByteVector all(256);
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(HexEncodeBytes(all), ToHex(all));
    EXPECT_EQ(HexEncodeBytes(all, false), Lower(ToHex(all)));
    EXPECT_EQ(ToHex(HexDecodeString(Lower(ToHex(all)))), ToHex(all));

    // The names for a buffer and for characters give the same.
    EXPECT_EQ(HexEncodeBuffer(SecureBuffer(FromHex("00ABFF")), false), "00abff");
    // White space is skipped without asking, and upper and lower case may mix within one text.
    EXPECT_EQ(ToHex(HexDecodeBytes("0a B1\tff")), "0AB1FF");
    EXPECT_THROW_TEXT(HexDecodeBytes("ABC"), std::invalid_argument, "Hex decode - input did not have full bytes");
}

TEST(Hex, SkipsTabLineFeedAndSpaceOnlyWhenAsked)
{
    EXPECT_EQ(ToHex(HexDecodeString("0a B1\tff\n")), "0AB1FF");
    EXPECT_EQ(ToHex(HexDecodeString("0aB1ff", false)), "0AB1FF");

    // Carriage return and vertical tab are refused even when white space is ignored, and they
    // appear raw in the message. Tab and line feed are refused only when white space is not
    // ignored, and then appear escaped. A "0x" prefix gets no special treatment: its 'x' is just a
    // bad character.
    const struct {
        std::string_view text;
        bool ignoreWhitespace;
        std::string_view shown;
    } refusals[] = {
        {"0a B1", false, " "},  {"0a\tB1", false, "\\t"}, {"0a\nB1", false, "\\n"}, {"0a\rB1", true, "\r"},
        {"0a\vB1", true, "\v"}, {"0g", true, "g"},        {"0x12", true, "x"},      {"\xFF", true, "\xFF"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.text);
        EXPECT_THROW_TEXT(HexDecodeString(refusal.text, refusal.ignoreWhitespace), std::invalid_argument,
                          InvalidCharacter(refusal.shown));
    }
}

TEST(Hex, RefusesAnOddNumberOfDigits)
{
    // Digits are counted, not characters: "A B C" holds three, and the spaces after "AB C" do not
    // complete its last byte.
    for (const std::string_view text : {"ABC", "A", "A B C", "AB C  "}) {
        SCOPED_TRACE(text);
        EXPECT_THROW_TEXT(HexDecodeString(text), std::invalid_argument, "Hex decode - input did not have full bytes");
    }
    SecureBuffer out(2);
    EXPECT_THROW_TEXT(HexDecodeStringInto(out, "ABC"), std::invalid_argument,
                      "Hex decode - input did not have full bytes");
    // Five bytes is half of the nine characters below, rounded up, although only four of them are
    // digits. The call returns the two bytes written.
    out.Resize(5);
    EXPECT_EQ(HexDecodeStringInto(out, " 1 2 3 4 "), 2u);
    EXPECT_EQ(ToHex(out), "1234000000");
}

TEST(Hex, TellsHowFarTheWholeBytesReach)
{
    // The nines show that the bytes behind the output are cleared, not left as they were.
    SecureBuffer out{9, 9, 9, 9};
    size_t consumed = 99;
    // "12 34 " is six characters, so consumed points at the lone 5. A caller can keep the text
    // from there and put the next digits behind it.
    EXPECT_EQ(HexDecodeInto(out, "12 34 5  ", consumed), 2u);
    EXPECT_EQ(consumed, 6u);
    EXPECT_EQ(ToHex(out), "12340000");
    EXPECT_EQ(HexDecodeInto(out, "AB ", consumed), 1u);
    // White space after the last whole byte counts as consumed, so nothing is left over here.
    EXPECT_EQ(consumed, 3u);
    EXPECT_EQ(HexDecodeInto(out, "", consumed), 0u);
    EXPECT_EQ(consumed, 0u);
}

TEST(HexDecoder, JoinsDigitsAcrossWrites)
{
    // Runs the writes as one message through a fresh channel. An exception may come from a Write
    // or from EndMessage, and either one leaves the lambda.
    const auto decoded = [](std::initializer_list<std::string_view> writes, DecoderChecking checking) {
        Channel channel(std::make_unique<HexDecoder>(checking));
        channel.BeginMessage();
        for (const std::string_view text : writes) channel.Write(text);
        channel.EndMessage();
        return ToHex(channel.ReadAll());
    };
    EXPECT_EQ(decoded({"0", "A"}, DecoderChecking::None), "0A");
    // The pending 0 must survive the white space that ends the first write.
    EXPECT_EQ(decoded({"0 ", "A"}, DecoderChecking::None), "0A");
    EXPECT_EQ(decoded({"0", " \n\t ", "", "A", "b", "\tC"}, DecoderChecking::IgnoreWhitespace), "0ABC");
    // A third digit is no error until EndMessage, since another write could still complete its
    // byte.
    EXPECT_THROW_TEXT(decoded({"0", "A", "1"}, DecoderChecking::None), std::invalid_argument,
                      "Input not full bytes in hex decode");
    EXPECT_THROW_TEXT(decoded({"0 A"}, DecoderChecking::Full), std::invalid_argument, InvalidCharacter(" "));
    EXPECT_EQ(HexDecoder().Name(), "HexDecoder");
}

TEST(HexDecoder, DecodesLongTextInAnyPieces)
{
    RandomData random;
    const ByteVector bytes = random.Bytes(5000);
    std::string text;
    for (const char digit : ToHex(bytes)) {
        text += digit;
        // About one digit in three is followed by up to 399 equal white space characters. The
        // 10000 digits are therefore far outnumbered, and a write may bring no digit at all.
        if (random.Below(3) == 0) text.append(random.Below(400), " \t\n"[random.Below(3)]);
    }
    Channel channel(std::make_unique<HexDecoder>());
    channel.BeginMessage();
    random.InPieces(AsBytes(text), 700, [&](ByteView piece) { channel.Write(piece); });
    channel.EndMessage();
    EXPECT_EQ(ToHex(channel.ReadAll()), ToHex(bytes));
}

TEST(HexEncoder, BreaksLinesAndEndsAPartLine)
{
    // The length counts digits, not bytes: three bytes give six digits, one full line of four and
    // a part line of two, which also gets its line break.
    Channel channel(std::make_unique<HexEncoder>(true, 4));
    channel.ProcessMessage(FromHex("000102"));
    EXPECT_EQ(channel.ReadAllAsString(), "0001\n02\n");

    // Exactly one full line must end in a single break, with no empty line after it.
    channel.ProcessMessage(FromHex("0001"));
    EXPECT_EQ(channel.ReadAllAsString(Channel::LastMessage), "0001\n");

    RandomData random;
    const ByteVector bytes = random.Bytes(1000);
    // An odd length of 7 makes breaks fall between the two digits of a byte.
    Channel lower(std::make_unique<HexEncoder>(true, 7, HexCase::Lowercase));
    lower.BeginMessage();
    random.InPieces(bytes, 300, [&](ByteView piece) { lower.Write(piece); });
    lower.EndMessage();
    std::string expected;
    const std::string digits = Lower(ToHex(bytes));
    // 2000 digits make 285 lines of 7 and a last one of 5; substr stops at the end of the text by
    // itself.
    for (size_t start = 0; start < digits.size(); start += 7) expected += digits.substr(start, 7) + "\n";
    EXPECT_EQ(lower.ReadAllAsString(), expected);

    // With breaks switched off, the line length of 4 has no effect.
    Channel unbroken(std::make_unique<HexEncoder>(false, 4));
    unbroken.ProcessMessage(FromHex("000102"));
    EXPECT_EQ(unbroken.ReadAllAsString(), "000102");
    EXPECT_EQ(HexEncoder().Name(), "HexEncoder");
}

TEST(HexDecoder, RefusesHostileTextCleanly)
{
    // Mostly digits and white space, so that both odd lengths and bad characters turn up deep in the text.
    RandomData random(5);
    // The first 25 characters are the 22 digits, space, tab and line feed. The last three are
    // refused by either checking mode, so the order of this string matters to the draw below.
    const std::string_view alphabet = "0123456789abcdefABCDEF \t\n\r\x80g";
    for (int round = 0; round < 300; ++round) {
        std::string text(random.Below(600), ' ');
        // One draw in twenty uses the whole alphabet, so a bad character comes about once in 190
        // characters and many texts get far before failing.
        for (char& character : text) character = alphabet[random.Below(random.Below(20) == 0 ? alphabet.size() : 25)];
        const bool full = random.Below(2) == 0;
        try {
            Channel channel(std::make_unique<HexDecoder>(full ? DecoderChecking::Full : DecoderChecking::None));
            channel.BeginMessage();
            random.InPieces(AsBytes(text), 300, [&](ByteView piece) { channel.Write(piece); });
            channel.EndMessage();
            // A byte takes two digits, so the output is at most half the text, and less when white
            // space was skipped.
            EXPECT_LE(2 * channel.Remaining(), text.size());
        } catch (const std::invalid_argument& error) {
            // Both messages are valid refusals. An exception of another type is not caught here
            // and fails the test.
            EXPECT_THAT(error.what(), testing::AnyOf(testing::StartsWith("Hex decode - invalid hex character '"),
                                                     testing::StrEq("Input not full bytes in hex decode")));
        }
    }
}
