/*
 * Checks a byte source over memory when it is empty, when it is peeked and consumed in turns, and
 * when its text holds a zero byte. Reading and discarding move one read point; peeking does not.
 */
#include "Common/Pipes/MemoryDataSource.h"

#include "Support/Hex.h"

#include <gtest/gtest.h>

using namespace ZARNBase;

TEST(MemoryDataSource, OverNothingIsAtItsEnd)
{
    MemoryDataSource source(ByteSpan{});
    uint8_t out[1];
    EXPECT_TRUE(source.EndOfData());
    EXPECT_EQ(source.Read(out), 0u);
    EXPECT_EQ(source.Peek(out, 0), 0u);
    EXPECT_EQ(source.ReadByte(), std::nullopt);
    EXPECT_EQ(source.PeekByte(), std::nullopt);
    EXPECT_EQ(source.Discard(3), 0u);
    EXPECT_EQ(source.Id(), "");
}

TEST(MemoryDataSource, PeeksAheadOfTheReadPointWithoutMovingIt)
{
    ByteVector bytes = FromHex("B0 B1 B2 B3 B4 B5");
    MemoryDataSource source(bytes);
    bytes[1] = 0; // The source has its own copy.

    EXPECT_EQ(source.ReadByte(), 0xB0);
    ByteVector out(4);
    // One byte is consumed, so B1 to B5 remain. The offset counts from the read point: skipping 2
    // leaves B3 to B5, three bytes for a buffer of four.
    EXPECT_EQ(source.Peek(out, 2), 3u);
    EXPECT_EQ(ToHex(ByteView(out).first(3)), "B3B4B5");
    EXPECT_EQ(source.Peek(out, 5), 0u);
    EXPECT_EQ(source.Peek(out, 4), 1u);

    out.resize(2);
    EXPECT_EQ(source.Read(out), 2u);
    EXPECT_EQ(ToHex(out), "B1B2");
    EXPECT_FALSE(source.EndOfData());
    EXPECT_EQ(source.Discard(10), 3u);
    EXPECT_TRUE(source.EndOfData());
}

TEST(MemoryDataSource, ReadsTextAsItsBytes)
{
    // The length must be given, as a view made from the literal alone would stop at the zero byte.
    MemoryDataSource source(std::string_view("a\0b", 3));
    ByteVector out(5);
    EXPECT_EQ(source.Read(out), 3u);
    EXPECT_EQ(ToHex(ByteView(out).first(3)), "610062");
}
