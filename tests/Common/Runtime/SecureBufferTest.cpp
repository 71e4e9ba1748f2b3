/*
 * Checks the wiping buffers, the byte-string helpers and the replaying generator against values
 * worked out by hand. Most buffer tests run one object through several calls, so an expectation
 * also depends on what earlier calls left behind. Two tests read memory after it was given up:
 * once behind a shrunken buffer and once behind a destroyed array.
 */
#include "Common/Runtime/SecureBuffer.h"

#include "Common/Runtime/Bytes.h"
#include "Common/Runtime/FixedPRNG.h"
#include "Support/Hex.h"
#include "Support/RandomData.h"
#include "Support/Throws.h"

#include <bit>

using namespace ZARNBase;

TEST(SecureBuffer, WipesWhatItGivesUpAndGrowsIntoZeros)
{
    SecureBuffer buffer(FromHex("0102030405060708"));
    // Shrinking must keep this block in place, because all eight bytes are read through the
    // pointer after the buffer has given up five of them.
    const uint8_t* block = buffer.data();
    buffer.Resize(3);
    EXPECT_EQ(ToHex({block, 8}), "0102030000000000");
    buffer.Resize(10);
    EXPECT_EQ(ToHex(buffer), "01020300000000000000");

    buffer.Set(FromHex("FF"));
    // Growing from one byte must bring up zeros, not the 02 03 that once stood there.
    buffer.Resize(3);
    EXPECT_EQ(ToHex(buffer), "FF0000");
}

TEST(SecureBuffer, HoldsNoBlockUntilItHasBytesAndComparesSizesFirst)
{
    SecureBuffer buffer;
    buffer.Resize(0);
    EXPECT_EQ(buffer.data(), nullptr);
    EXPECT_EQ(SecureBuffer(), SecureBuffer(0));
    // All bytes are zero and only the lengths differ, so comparing just the common part would call
    // these equal. The outer parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    EXPECT_NE((SecureBuffer{0, 0}), (SecureBuffer{0, 0, 0}));
    EXPECT_NE((SecureBuffer{1, 2, 3}), (SecureBuffer{1, 2, 4}));
}

TEST(SecureBuffer, TakesItsContentsFromHexText)
{
    SecureBuffer buffer{9, 9, 9, 9, 9, 9};
    buffer.AssignHex("0a B1\tff\n");
    EXPECT_EQ(ToHex(buffer), "0AB1FF");
    buffer.AssignHex("");
    EXPECT_TRUE(buffer.empty());

    PlainBuffer plain{1, 2};
    plain.AssignHex("ABCDEF0123456789");
    EXPECT_EQ(ToHex(plain), "ABCDEF0123456789");
    // A refused text leaves the contents as they were.
    const std::pair<const char*, const char*> refusals[] = {
        {"ABC", "Hex decode - input did not have full bytes"},
        {"AB\rCD", "Hex decode - invalid hex character '\r'"},
        {"0G", "Hex decode - invalid hex character 'G'"},
    };
    // The text with the carriage return fails after AB has been read as a full byte, so the
    // contents may change only once the whole text has passed.
    for (const auto& [text, message] : refusals) {
        EXPECT_THROW_TEXT(plain.AssignHex(text), std::invalid_argument, message);
        EXPECT_EQ(ToHex(plain), "ABCDEF0123456789");
    }
}

TEST(SecureBuffer, CopiesNoMoreThanFits)
{
    SecureBuffer buffer(3);
    buffer.CopyFrom(FromHex("0102030405"));
    // From offset 2 there is room for one byte: AA replaces 03 and BB is dropped. Offset 3 equals
    // the size, so the next call writes nothing.
    buffer.CopyAt(2, FromHex("AABB"));
    buffer.CopyAt(3, FromHex("CC"));
    EXPECT_EQ(ToHex(buffer), "0102AA");
}

TEST(SecureBuffer, TakesItsOwnBytesAsInput)
{
    SecureBuffer buffer{1, 2, 3};
    // Growth may move the block, so the input must stay readable until it has been copied.
    buffer.Append(buffer);
    buffer.Append(buffer[1]);
    EXPECT_EQ(ToHex(buffer), "01020301020302");
    // Bytes 4 to 6 are 02 03 02, and they move to the front of the buffer they are read from.
    buffer.Set(buffer.Span().subspan(4));
    EXPECT_EQ(ToHex(buffer), "020302");
}

TEST(SecureBuffer, KeepsItsContentsWhenASizeCannotBeHad)
{
    WordBuffer words{1, 2};
    // In bytes this size would wrap round to 4.
    EXPECT_THROW_TEXT(words.Resize(SIZE_MAX / 4 + 2), std::bad_alloc, "bad allocation");
    EXPECT_EQ(words, (WordBuffer{1, 2}));
}

TEST(SecureArray, IsWipedWhenItGoes)
{
    using Secret = SecureArray<uint8_t, 4>;
    // The storage outlives the object, so its bytes can still be read once the destructor has run.
    alignas(Secret) uint8_t storage[sizeof(Secret)];
    Secret* secret = std::construct_at(reinterpret_cast<Secret*>(storage));
    secret->fill(0xAA);
    std::destroy_at(secret);
    EXPECT_EQ(ToHex(storage), "00000000");
}

TEST(Bytes, AreEqualOnlyWithTheSameLengthAndEveryBitTheSame)
{
    // Nineteen is no multiple of four or eight, which leaves a tail for a comparison by whole
    // words.
    const ByteVector bytes = RandomData().Bytes(19);
    EXPECT_TRUE(BuffersEqual({}, {}));
    EXPECT_TRUE(BuffersEqual(bytes, ByteVector(bytes)));
    EXPECT_FALSE(BuffersEqual(bytes, ByteSpan(bytes).first(18)));
    for (size_t bit = 0; bit < 8 * bytes.size(); ++bit) {
        ByteVector other = bytes;
        other[bit / 8] ^= static_cast<uint8_t>(1 << bit % 8);
        EXPECT_FALSE(BuffersEqual(bytes, other)) << bit;
    }
}

TEST(Bytes, XorReachesExactlyTheLengthOfItsInput)
{
    ByteVector out(12, 0xF0);
    XorBuffers(out, FromHex("0102030405060708090A0B"));
    EXPECT_EQ(ToHex(out), "F1F2F3F4F5F6F7F8F9FAFBF0");
}

TEST(Bytes, NegationIsTheTwosComplementOfTheWholeNumber)
{
    for (uint32_t value = 0; value < 0x10000; ++value) {
        ByteVector number = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
        NegateBigEndian(number);
        // The mask turns 0x10000 back into 0 for value 0. For 0x0100 the result is 0xFF00, where
        // the carry passes through a zero low byte.
        const uint32_t negated = (0x10000 - value) & 0xFFFF;
        EXPECT_EQ(number, ByteVector({static_cast<uint8_t>(negated >> 8), static_cast<uint8_t>(negated)})) << value;
    }
    ByteVector empty;
    NegateBigEndian(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(Bytes, DESParityIsOddAndChangesTheLowestBitAlone)
{
    for (unsigned value = 0; value < 256; ++value) {
        auto byte = static_cast<uint8_t>(value);
        AdjustDESParity({&byte, 1});
        // 0x03 has two bits set and becomes 0x02, while 0x01 is odd already and stays.
        EXPECT_TRUE(std::popcount(byte) % 2 == 1 && (byte ^ value) <= 1) << value;
    }
}

TEST(FixedPRNG, ReplaysItsBytesAndThenFails)
{
    FixedPRNG generator(FromHex("0A0B0C"));
    EXPECT_EQ(ToHex(generator.Generate(2)), "0A0B");
    EXPECT_TRUE(generator.IsSeeded());

    ByteVector out(2);
    // One byte is left for a request of two: it is handed out before the failure, and the second
    // output byte stays zero.
    EXPECT_THROW_TEXT(generator.Randomize(out), std::runtime_error, "Fixed PRNG - out of bytes");
    EXPECT_EQ(ToHex(out), "0C00");
    EXPECT_FALSE(generator.IsSeeded());
    EXPECT_TRUE(generator.Generate(0).empty());
}

TEST(FixedPRNG, OverNothingIsNotSeededAndDropsAnEntropySourceAtOnce)
{
    class Source final : public EntropySource {
    public:
        explicit Source(bool& gone) : m_gone(gone) {}
        ~Source() override { m_gone = true; }
        std::string Name() const override { return "Source"; }
        void Poll(EntropyAccumulator&) override {}

    private:
        bool& m_gone;
    };

    FixedPRNG generator({});
    EXPECT_FALSE(generator.IsSeeded());
    EXPECT_EQ(generator.Name(), "FixedPRNG");
    EXPECT_TRUE(generator.Generate(0).empty());
    EXPECT_THROW_TEXT(generator.NextByte(), std::runtime_error, "Fixed PRNG - out of bytes");

    bool gone = false;
    // Ownership goes in with the pointer, so the flag can be set by the next line only if the
    // generator did not keep the source.
    generator.SetEntropySource(std::make_unique<Source>(gone));
    EXPECT_TRUE(gone);
}
