/*
 * Checks how DataHolder stores text, bytes and numbers under keys that may repeat, and how the
 * single-value getters treat none, one or several values. The second test covers merging two
 * holders and searching with a Matcher that selects and renames entries.
 */
#include "Certificates/DataHolder.h"

#include "Support/Hex.h"
#include "Support/Throws.h"

using namespace ZARNBase;

TEST(DataHolder, GivesOneValueOrComplainsOfNoneAndOfSeveral)
{
    DataHolder holder;
    holder.Add("X509.Certificate.Serial", ByteSpan(FromHex("00FF")));
    // The key is present with an empty value. GetSingleBytes returns no bytes for it, while
    // HasValue and GetSingle treat it as having no value.
    holder.Add("Empty", ByteSpan());
    holder.Add("Twice", "a");
    // Equal values are not merged, so this counts as two.
    holder.Add("Twice", "a");
    holder.Add("Number", "1 2 3");
    holder.Add("Bad", "12a");
    // One more than the largest 32-bit value, 4294967295, which is added below and must still be
    // read.
    holder.Add("Large", "4294967296");
    holder.Add("Value", uint32_t{4294967295});

    EXPECT_EQ(ToHex(holder.GetSingleBytes("X509.Certificate.Serial")), "00FF");
    EXPECT_EQ(holder.GetSingle("X509.Certificate.Serial"), "00FF");
    EXPECT_TRUE(holder.GetSingleBytes("Empty").empty());
    EXPECT_FALSE(holder.HasValue("Empty"));
    EXPECT_THROW_TEXT(holder.GetSingle("Empty"), InvalidState, "Data holder - no values for Empty");
    EXPECT_EQ(holder.GetSingle("Empty", "default"), "default");

    EXPECT_EQ(holder.Get("Twice"), (std::vector<std::string>{"a", "a"}));
    EXPECT_THROW_TEXT(holder.GetSingle("Twice"), InvalidState, "Data holder - more than one value for Twice");
    // A default stands in for a missing value, not for an ambiguous one.
    EXPECT_THROW_TEXT(holder.GetSingle("Twice", ""), InvalidState, "Data holder - more than one value for Twice");
    EXPECT_THROW_TEXT(holder.GetSingleBytes("Twice"), InvalidState, "Multiple values for Twice");
    EXPECT_THROW_TEXT(holder.GetSingleInteger("Twice"), InvalidState, "Data holder - multiple values for Twice");

    // Spaces between digits are skipped: "1 2 3" is read as 123.
    EXPECT_EQ(holder.GetSingleInteger("Number"), 123U);
    EXPECT_EQ(holder.GetSingleInteger("Value"), 4294967295U);
    EXPECT_EQ(holder.GetSingleInteger("None", 7), 7U);
    EXPECT_THROW_TEXT(holder.GetSingleInteger("Bad"), std::invalid_argument, "String - input is not a digit character");
    EXPECT_THROW_TEXT(holder.GetSingleInteger("Large"), DecodingError, "Decoding error - Integer overflow");
    // All three characters are hex digits, but an odd number of them makes no whole bytes.
    EXPECT_THROW(holder.GetSingleBytes("Bad"), std::invalid_argument);
    // Keys match as a whole, not by prefix.
    EXPECT_FALSE(holder.HasValue("X509.Certificate"));
}

TEST(DataHolder, KeepsTheValuesOfAKeyInTheirOrderAndSearchesInKeyOrder)
{
    DataHolder holder;
    for (const char* value : {"3", "1", "2"}) holder.Add("B", value);
    holder.Add("A", "x");
    holder.Add("AB", "y");
    DataHolder other;
    other.Add("B", "0");
    // The values of the other holder go behind those already there, so "0" stays first, and 3, 1,
    // 2 are not sorted.
    other.Add(holder);
    EXPECT_EQ(other.Get("B"), (std::vector<std::string>{"0", "3", "1", "2"}));

    class StartsWithA final : public DataHolder::Matcher {
    public:
        bool Matches(std::string_view key, std::string_view /*value*/) const override { return key.starts_with("A"); }
        std::pair<std::string, std::string> Transform(std::string_view key, std::string_view value) const override
        {
            return {std::string(key) + "!", std::string(value)};
        }
    };
    // The result holds what Transform returned, hence the "!" on both keys; "B" is left out.
    EXPECT_EQ(other.Search(StartsWithA()), (TextMultimap{{"A!", "x"}, {"AB!", "y"}}));
}
