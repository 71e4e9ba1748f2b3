/*
 * Pins down the text parsers and the clock conversions at their limits: empty pieces, the largest
 * 32-bit number, and the first and last second the calendar accepts. Refusals are checked by
 * exception type and exact message, so rewording a message breaks these tests.
 */
#include "Common/Runtime/Clock.h"
#include "Common/Runtime/Exceptions.h"
#include "Common/Runtime/Text.h"
#include "Support/Throws.h"

#include <ctime>

using namespace ZARNBase;
using testing::ElementsAre;

TEST(Text, SplittingDropsEmptyPiecesButRefusesADelimiterAtTheEnd)
{
    EXPECT_THAT(SplitOn(".a..b", '.'), ElementsAre("a", "b"));
    EXPECT_THAT(SplitOn("", '.'), ElementsAre());
    EXPECT_THROW_TEXT(SplitOn("a.", '.'), std::invalid_argument, "Unable to split string a.");
}

TEST(Text, DigitRunsAreTheLongestRunsOfDigitsAndNothingElse)
{
    EXPECT_THAT(DigitRuns("2024-01-31 7:05"), ElementsAre("2024", "01", "31", "7", "05"));
    EXPECT_THAT(DigitRuns("  12ab34  "), ElementsAre("12", "34"));
    EXPECT_THAT(DigitRuns("007"), ElementsAre("007"));
    EXPECT_THAT(DigitRuns(""), ElementsAre());
    // The last two bytes are superscript digits in Latin-1 and must not count as digits.
    EXPECT_THAT(DigitRuns("-/:\xB2\xB3 "), ElementsAre());
}

TEST(Text, NumbersAreDecimalAndFit32Bits)
{
    EXPECT_EQ(ToU32Bit("4294967295"), 0xFFFFFFFF);
    EXPECT_EQ(ToU32Bit("4 2"), 42U);
    EXPECT_EQ(ToU32Bit(""), 0U);
    EXPECT_THROW_TEXT(ToU32Bit("4294967296"), DecodingError, "Decoding error - Integer overflow");
    EXPECT_THROW_TEXT(ToU32Bit("-1"), std::invalid_argument, "String - input is not a digit character");
    EXPECT_EQ(ToString(7, 3), "007");
    EXPECT_EQ(ToString(0, 0), "0");
    // The second argument is a least width: it pads 7 to 007 but cuts nothing from a longer
    // number.
    EXPECT_EQ(ToString(UINT64_MAX, 3), "18446744073709551615");
}

TEST(Text, DottedOIDsAndAddressesNeedAllTheirParts)
{
    EXPECT_THAT(ParseOID("1.2.840"), ElementsAre(1, 2, 840));
    // Unlike SplitOn, an OID does not drop empty parts: a leading or doubled dot makes the whole
    // text invalid.
    for (const std::string text : {"1", ".1.2", "1..2", "1.2."}) {
        EXPECT_THROW_TEXT(ParseOID(text), InvalidOID, "Decoding error - Invalid OID - " + text);
    }

    // Here the empty part is dropped, which leaves 10, 0, 255 and 1, or 0A 00 FF 01.
    EXPECT_EQ(StringToIPv4("10.0..255.1"), 0x0A00FF01U);
    EXPECT_EQ(IPv4ToString(0xC0A80001), "192.168.0.1");
    EXPECT_THROW_TEXT(StringToIPv4("1.2.3"), DecodingError, "Decoding error - Invalid IP-address string 1.2.3");
    EXPECT_THROW_TEXT(StringToIPv4("1.2.3.256"), DecodingError, "Decoding error - Invalid IP string 1.2.3.256");
}

TEST(Text, NamesCompareWithoutCaseAndLengthOfWhiteSpace)
{
    EXPECT_TRUE(LooseNameEquals(" Country\t\tSigning CA\r\n", "country signing  ca"));
    EXPECT_FALSE(LooseNameEquals("Signing CA", "SigningCA"));
    EXPECT_FALSE(LooseNameEquals("CA", "CA 2"));
    // These are the two cases of one accented letter in Latin-1; case is ignored for ASCII letters
    // only.
    EXPECT_FALSE(LooseNameEquals("\xC4", "\xE4"));
}

TEST(Clock, ReadsTheSystemTimeInUTC)
{
    const int64_t before = std::time(nullptr);
    const int64_t seconds = SystemTimeSeconds();
    const int64_t after = std::time(nullptr);
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);

    const uint64_t first = SystemTimeNanoseconds();
    const uint64_t second = SystemTimeNanoseconds();
    // Both readings may fall into the same 100 ns tick, so they may be equal.
    EXPECT_LE(first, second);
    EXPECT_EQ(first % 100, 0U);
    // The count starts in 1601. The product is about 1.16e19, too large for a signed 64-bit
    // integer, hence the unsigned literal.
    constexpr uint64_t NanosecondsBefore1970 = 11'644'473'600ULL * 1'000'000'000;
    EXPECT_NEAR(static_cast<double>(first - NanosecondsBefore1970) / 1e9, static_cast<double>(seconds), 2.0);
}

TEST(Clock, ConvertsBetweenSecondsAndTheCalendar)
{
    // The first and last rows are the ends of the accepted range. 2'147'483'648 is one more than a
    // signed 32-bit time can hold.
    const std::pair<int64_t, CalendarTime> cases[] = {
        {-43'200, {1969, 12, 31, 12, 0, 0}},
        {-1, {1969, 12, 31, 23, 59, 59}},
        {0, {1970, 1, 1, 0, 0, 0}},
        {951'782'400, {2000, 2, 29, 0, 0, 0}},
        {2'147'483'648, {2038, 1, 19, 3, 14, 8}},
        {32'535'291'599, {3001, 1, 1, 20, 59, 59}},
    };
    for (const auto& [seconds, time] : cases) {
        EXPECT_EQ(ToCalendarTime(seconds), time) << seconds;
        EXPECT_EQ(ToSeconds(time), seconds);
    }
    // One second beyond either end is refused.
    for (const int64_t seconds : {int64_t{-43'201}, int64_t{32'535'291'600}}) {
        EXPECT_THROW_TEXT(ToCalendarTime(seconds), EncodingError, "Encoding error - time_tTotm could not convert");
    }
}
