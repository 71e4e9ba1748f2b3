/*
 * Checks conversion among Latin-1, UTF-8 and UCS-2, the classifiers for single characters, and the
 * test for well-formed UTF-8. Bytes that are awkward in a literal are written as hex and go in
 * through Text, while some results come back through Hex so that a failure prints digits.
 * Transcode picks a conversion from its target and source sets; malformed input goes straight to
 * UTF8ToLatin1 and UCS2ToLatin1. Where the input is a single byte, loops walk all 256 values
 * instead of sampling.
 */
#include "Common/Codecs/Charset.h"

#include "Common/Runtime/Exceptions.h"
#include "Support/Hex.h"
#include "Support/Throws.h"

#include <gtest/gtest.h>

using namespace ZARNBase;

namespace {

// Copies the decoded bytes by iterator, so zero bytes and bytes above 7F arrive intact and the
// length does not depend on a terminator.
std::string Text(std::string_view hex)
{
    const ByteVector bytes = FromHex(hex);
    return {bytes.begin(), bytes.end()};
}

// Views the characters as bytes without copying them, so the text must live until ToHex returns.
std::string Hex(std::string_view text)
{
    return ToHex({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

} // namespace

TEST(Charset, ConvertsEveryLatin1CharacterBothWays)
{
    std::string latin1;
    std::string utf8;
    std::string ucs2;
    // The counter is wider than a char, so it can reach 0x100 and end the loop.
    for (unsigned code = 0; code < 0x100; ++code) {
        latin1 += static_cast<char>(code);
        // RFC 3629: U+0080 to U+07FF take two bytes, 110xxxxx 10xxxxxx.
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else {
            // For E9, which is 233, 233 / 64 is 3 and 233 % 64 is 41, giving C3 A9.
            utf8 += static_cast<char>(0xC0 + code / 64);
            utf8 += static_cast<char>(0x80 + code % 64);
        }
        // UCS-2 is written high byte first, and that byte is zero for all of Latin-1: E9 becomes
        // 00 E9.
        ucs2 += '\0';
        ucs2 += static_cast<char>(code);
    }
    EXPECT_EQ(Transcode(latin1, Charset::UTF8, Charset::Latin1), utf8);
    EXPECT_EQ(Transcode(latin1, Charset::UCS2, Charset::Local), ucs2);
    EXPECT_EQ(Transcode(utf8, Charset::Latin1, Charset::UTF8), latin1);
    EXPECT_EQ(Transcode(ucs2, Charset::Local, Charset::UCS2), latin1);
    // A fixed pair guards against a mistake shared by the loop's arithmetic and the codec.
    EXPECT_EQ(Hex(Transcode(Text("E9"), Charset::UTF8, Charset::Latin1)), "C3A9");
    EXPECT_EQ(Hex(Transcode(Text("C3A9"), Charset::Latin1, Charset::UTF8)), "E9");
}

TEST(Charset, CopiesBetweenEqualSetsAndTheLocalOne)
{
    // These bytes are not valid UTF-8, and FFC3 has no Latin-1 character, so the equal-set rows
    // also show that a plain copy does not validate.
    const std::string bytes = Text("00 E9 FF C3");
    for (const auto& [to, from] : {std::pair{Charset::Local, Charset::Latin1},
                                   {Charset::Latin1, Charset::Local},
                                   {Charset::UTF8, Charset::UTF8},
                                   {Charset::UCS2, Charset::UCS2}}) {
        EXPECT_EQ(Transcode(bytes, to, from), bytes);
    }
}

TEST(Charset, RefusesConversionsThatDoNotInvolveLatin1)
{
    // The message names the source first, although Transcode takes the target first. Here UCS2 is
    // the source and is reported as 1.
    EXPECT_THROW_TEXT(Transcode("a", Charset::UTF8, Charset::UCS2), std::invalid_argument,
                      "Unknown transcoding operation from 1 to 2");
    EXPECT_THROW_TEXT(Transcode("a", Charset::UCS2, Charset::UTF8), std::invalid_argument,
                      "Unknown transcoding operation from 2 to 1");
    EXPECT_THROW_TEXT(Transcode("a", static_cast<Charset>(7), Charset::Local), std::invalid_argument,
                      "Unknown transcoding operation from 3 to 7");
}

TEST(Charset, RefusesUTF8ThatLatin1CannotHold)
{
    // The rows sit at the limits of what Latin-1 holds. C1 BF would be 7F, which needs one byte,
    // and C4 80 is U+0100, the first character past FF. A lone continuation byte and FF get the
    // same message as real characters out of range. Good characters in front, as in 41 C3A9 C2, do
    // not save a cut-off end.
    const struct {
        std::string_view hex;
        std::string_view error;
    } rows[] = {
        {"C080", "UTF-8 - sequence longer than needed"},      {"41 C1BF", "UTF-8 - sequence longer than needed"},
        {"C480", "UTF-8 - unicode chars not in latin1 used"}, {"E282AC", "UTF-8 - unicode chars not in latin1 used"},
        {"80", "UTF-8 - unicode chars not in latin1 used"},   {"F09F9880", "UTF-8 - unicode chars not in latin1 used"},
        {"FF", "UTF-8 - unicode chars not in latin1 used"},   {"C3", "UTF-8 - sequence truncated"},
        {"41 C3A9 C2", "UTF-8 - sequence truncated"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hex);
        EXPECT_THROW_TEXT(UTF8ToLatin1(Text(row.hex)), DecodingError, "Decoding error - " + std::string(row.error));
    }
    // Only the lead byte is checked.
    EXPECT_EQ(Hex(UTF8ToLatin1(Text("C3 29"))), "E9");
}

TEST(Charset, RefusesUCS2ThatLatin1CannotHold)
{
    // 0041 passes because its high byte is zero; 0410 fails on its high byte 04.
    EXPECT_THROW_TEXT(UCS2ToLatin1(Text("0041 0410")), DecodingError,
                      "Decoding error - UCS-2 has non-latin1 characters");
    EXPECT_THROW_TEXT(UCS2ToLatin1(Text("004100")), DecodingError,
                      "Decoding error - UCS-2 string has an odd number of bytes");
    EXPECT_EQ(UCS2ToLatin1(""), "");
}

TEST(Charset, ClassifiesCharactersAsTheParsersNeed)
{
    for (unsigned code = 0; code < 0x100; ++code) {
        const char character = static_cast<char>(code);
        // Vertical tab, form feed and the Latin-1 no-break space A0 do not count as space.
        EXPECT_EQ(IsSpace(character), code == 0x09 || code == 0x0A || code == 0x0D || code == 0x20) << code;
        EXPECT_EQ(IsDigit(character), code >= '0' && code <= '9') << code;
        const bool letter = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
        EXPECT_TRUE(CaselessCharEquals(character, character));
        // Flipping bit 0x20 changes the case of an ASCII letter, 41 to 61. It also pairs
        // characters such as 40 and 60, '@' and '`', which must stay unequal.
        EXPECT_EQ(CaselessCharEquals(character, static_cast<char>(code ^ 0x20)), letter) << code;
    }
    EXPECT_FALSE(CaselessCharEquals('\xC9', '\xE9'));

    EXPECT_EQ(CharToDigit('0'), 0);
    EXPECT_EQ(CharToDigit('9'), 9);
    EXPECT_EQ(DigitToChar(0), '0');
    EXPECT_EQ(DigitToChar(9), '9');
    // '/' and ':' are the direct neighbours of '0' and '9' in ASCII, so they catch a range check
    // that is off by one.
    for (const char character : {'/', ':', 'a', ' '}) {
        EXPECT_THROW_TEXT(CharToDigit(character), std::invalid_argument, "String - input is not a digit character");
    }
    // 48 is the code of '0': passing a character where a digit's value belongs is refused.
    for (const uint8_t digit : {uint8_t{10}, uint8_t{48}, uint8_t{255}}) {
        EXPECT_THROW_TEXT(DigitToChar(digit), std::invalid_argument, "String - input is not a digit");
    }
}

// The accepted rows hold the first and last character of the lengths from two to four bytes, and
// both edges of the surrogate gap, U+D7FF and U+E000. The refused rows step just past those edges,
// then leave sequences unfinished or put an ASCII byte where a continuation byte belongs.
TEST(Charset, TellsWellFormedUTF8FromOtherBytes)
{
    // RFC 3629, 4: the shortest form of each character up to U+10FFFF, without the surrogates U+D800 to U+DFFF.
    const std::pair<std::string_view, bool> cases[] = {
        {"", true},
        {"41 7F", true},
        {"C3 BC", true},
        {"C2 80 DF BF", true},
        {"E0 A0 80 ED 9F BF EE 80 80 EF BF BF", true},
        {"F0 90 80 80 F4 8F BF BF", true},
        {"FC", false},          // Latin-1 ü
        {"42 FC 72", false},    // Latin-1 "Bür"
        {"C0 80", false},       // overlong
        {"C1 BF", false},       // overlong
        {"E0 9F BF", false},    // overlong
        {"F0 8F BF BF", false}, // overlong
        {"ED A0 80", false},    // a surrogate
        {"F4 90 80 80", false}, // beyond U+10FFFF
        {"F5 80 80 80", false},
        {"80", false},
        {"C3", false},
        {"E2 82", false},
        {"C3 41", false},
        {"E2 41 AC", false},
        {"E2 82 41", false},
    };
    // Stricter than UTF8ToLatin1: C3 41 is refused here for its second byte.
    for (const auto& [hex, wellFormed] : cases) EXPECT_EQ(IsUTF8(Text(hex)), wellFormed) << hex;
}
