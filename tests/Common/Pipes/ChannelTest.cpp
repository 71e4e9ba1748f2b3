/*
 * Checks how a Channel takes messages in, drives them through its processors and stores the output
 * as numbered messages. Input goes in between BeginMessage and EndMessage, or through
 * ProcessMessage in one call, and output stays readable by number afterwards. Calls without a
 * number use the default message, which stays at 0 until it is set. The remaining tests cover
 * trees with several outputs, messages already read to the end, bad numbers, calls out of order
 * and processors that throw.
 */
#include "Common/Pipes/Channel.h"

#include "Common/Codecs/Base64.h"
#include "Common/Codecs/Hex.h"
#include "Support/RandomData.h"
#include "Support/Throws.h"

#include <gtest/gtest.h>

using namespace ZARNBase;

namespace {

/// Fails on a byte "!" in its input.
class Picky final : public Processor {
public:
    std::string Name() const override { return "Picky"; }

    void Write(ByteSpan bytes) override
    {
        // Looks before sending, so a refused write passes none of its bytes to the next processor.
        if (AsText(bytes).find('!') != std::string_view::npos) throw std::runtime_error("no '!'");
        Send(bytes);
    }
};

// Reads at most count bytes and cuts the text to the number that Read returns, so a short or
// used-up message gives a shorter string and no error.
std::string ReadText(Channel& channel, size_t count, uint32_t message)
{
    std::string text(count, '\0');
    text.resize(channel.Read(MutableByteSpan(reinterpret_cast<uint8_t*>(text.data()), text.size()), message));
    return text;
}

} // namespace

TEST(Channel, WithoutProcessorsStoresEachMessageUnchanged)
{
    Channel channel;
    // The length is given because the literal starts with a zero byte, which would otherwise end
    // it.
    channel.ProcessMessage(AsBytes(std::string_view("\x00\x01\xFF", 3)));
    EXPECT_EQ(ToHex(channel.ReadAll(Channel::DefaultMessage)), "0001FF");
    EXPECT_EQ(channel.MessageCount(), 1u);

    // The chain is empty again, so a processor appended now is the first.
    channel.Append(std::make_unique<HexEncoder>());
    // This is message 1, while the default is still message 0, so it must be asked for as the last
    // one.
    channel.ProcessMessage(AsBytes("\x0A"));
    EXPECT_EQ(channel.ReadAllAsString(Channel::LastMessage), "0A");
}

TEST(Channel, KeepsEachMessagesOutputApart)
{
    Channel channel(std::make_unique<HexEncoder>());
    channel.ProcessMessage(AsBytes("\x01\x02"));
    channel.BeginMessage();
    // One byte, a text and a secure buffer all go into the same message, joined in the order
    // written.
    channel.Write(uint8_t{0xAB});
    channel.Write(std::string_view("\xCD"));
    channel.Write(SecureBuffer{0xEF});
    EXPECT_EQ(channel.Remaining(1), 6u); // Readable while it grows.
    channel.EndMessage();

    EXPECT_EQ(channel.MessageCount(), 2u);
    // Asking for 100 bytes returns the six there are.
    EXPECT_EQ(ReadText(channel, 100, Channel::LastMessage), "ABCDEF");
    // Without a number this reads message 0, although message 1 is newer.
    EXPECT_EQ(channel.ReadAllAsString(), "0102");
}

TEST(Channel, PushesMessagesThroughAChainOfFour)
{
    RandomData random;
    // Each encoder is undone by the decoder after it, so the whole chain must return its input.
    // The line length of 7 puts breaks inside a byte's pair of digits, which the hex decoder has
    // to join again.
    Channel channel(std::make_unique<HexEncoder>(true, 7), std::make_unique<HexDecoder>(),
                    std::make_unique<Base64Encoder>(true, 5, true),
                    std::make_unique<Base64Decoder>(DecoderChecking::IgnoreWhitespace));
    // All sizes go through the same channel, so state left behind by one message would spoil the
    // next. Size 0 must still produce a message of its own, or LastMessage would name the previous
    // one.
    for (const size_t size : {0, 1, 47, 48, 49, 300, 20000}) {
        SCOPED_TRACE(size);
        const ByteVector message = random.Bytes(size);
        channel.BeginMessage();
        random.InPieces(message, 600, [&](ByteView piece) { channel.Write(piece); });
        channel.EndMessage();
        EXPECT_EQ(ToHex(channel.ReadAll(Channel::LastMessage)), ToHex(message));
    }
}

TEST(Channel, GivesEveryFreeSlotOfATreeAMessageOfItsOwn)
{
    auto root = std::make_unique<NullProcessor>();
    std::vector<std::unique_ptr<Processor>> branches;
    // A null entry is a free slot: the root's output goes unchanged into a message there. The
    // entries are pushed singly because a unique_ptr cannot be copied out of an initializer list.
    branches.push_back(nullptr);
    branches.push_back(std::make_unique<HexEncoder>());
    root->SetAttachments(std::move(branches));

    Channel channel(std::move(root));
    for (const std::string_view message : {"\x01\x02", "\xFF"}) {
        channel.ProcessMessage(AsBytes(message));
        // Messages are numbered in slot order, so the second slot's hex is the last and the raw
        // bytes come just before it. Two inputs with two slots make the four messages counted
        // below.
        EXPECT_EQ(channel.ReadAllAsString(channel.MessageCount() - 1), ToHex(AsBytes(message)));
        EXPECT_EQ(channel.ReadAllAsString(channel.MessageCount() - 2), message);
    }
    EXPECT_EQ(channel.MessageCount(), 4u);
}

TEST(Channel, ReadsItsDefaultMessageAsADataSource)
{
    Channel channel;
    channel.ProcessMessage(std::string_view("first"));
    channel.ProcessMessage(std::string_view("second"));
    channel.SetDefaultMessage(1);

    // Most calls of this interface carry no message number, so SetDefaultMessage decides what they
    // read.
    DataSource& source = channel;
    uint8_t out[3];
    // From offset 4 "second" has only two bytes left, so a buffer of three is filled in part.
    // Peeking consumes nothing, and the next read still starts at 's'.
    EXPECT_EQ(source.Peek(out, 4), 2u);
    EXPECT_EQ(AsText({out, 2}), "nd");
    EXPECT_EQ(source.ReadByte(), 's');
    EXPECT_EQ(source.PeekByte(), 'e');
    // Only 's' has been read, so five bytes are left to discard and the return value says so.
    EXPECT_EQ(source.Discard(10), 5u);
    EXPECT_TRUE(source.EndOfData());
    EXPECT_EQ(source.ReadByte(), std::nullopt);
    EXPECT_EQ(source.Id(), "");
    EXPECT_EQ(channel.ReadAllAsString(0), "first");
}

TEST(Channel, RetiresAMessageReadToTheEndAtTheEndOfTheNext)
{
    Channel channel;
    channel.ProcessMessage(std::string_view("zero"));
    // Reading all four bytes leaves the message empty, but it is retired only when a later message
    // ends.
    EXPECT_EQ(ReadText(channel, 4, 0), "zero");
    channel.ProcessMessage(std::string_view("one"));
    channel.ProcessMessage(std::string_view("two"));
    // A retired message reads as empty and does not count as an invalid number. The later ones
    // keep their numbers, and the count still includes it.
    EXPECT_EQ(ReadText(channel, 10, 0), "");
    EXPECT_EQ(channel.ReadAllAsString(2), "two");
    EXPECT_EQ(channel.ReadAllAsString(1), "one");
    EXPECT_EQ(channel.MessageCount(), 3u);
}

TEST(Channel, RefusesMessageNumbersNotBegun)
{
    Channel channel;
    uint8_t out[1];
    // With no message begun there is no last one, and the constant itself is reported: 4294967295
    // is the largest uint32_t.
    EXPECT_THROW_TEXT(channel.Read(out, Channel::LastMessage), Channel::InvalidNumber,
                      "Channel - Read - invalid message number 4294967295");
    EXPECT_THROW_TEXT(channel.Read(out), Channel::InvalidNumber, "Channel - Read - invalid message number 0");
    // The message names the call in which the check fails, not the one made: EndOfData and ReadAll
    // report Remaining, ReadAllAsString reports Read.
    EXPECT_THROW_TEXT(channel.EndOfData(), Channel::InvalidNumber, "Channel - Remaining - invalid message number 0");
    EXPECT_THROW_TEXT(channel.Peek(out, 0), Channel::InvalidNumber, "Channel - Peek - invalid message number 0");
    EXPECT_THROW_TEXT(channel.SetDefaultMessage(0), std::invalid_argument, "Channel - message number is too high");

    channel.ProcessMessage(std::string_view("x"));
    EXPECT_THROW_TEXT(channel.Read(out, 3), Channel::InvalidNumber, "Channel - Read - invalid message number 3");
    EXPECT_THROW_TEXT(channel.Remaining(1), Channel::InvalidNumber, "Channel - Remaining - invalid message number 1");
    EXPECT_THROW_TEXT(channel.ReadAll(1), Channel::InvalidNumber, "Channel - Remaining - invalid message number 1");
    EXPECT_THROW_TEXT(channel.ReadAllAsString(1), Channel::InvalidNumber, "Channel - Read - invalid message number 1");
    EXPECT_THROW_TEXT(channel.SetDefaultMessage(1), std::invalid_argument, "Channel - message number is too high");
    // Code that catches std::invalid_argument therefore also catches a bad number from the reading
    // calls.
    static_assert(std::is_base_of_v<std::invalid_argument, Channel::InvalidNumber>);
}

TEST(Channel, RefusesCallsInTheWrongState)
{
    Channel channel;
    EXPECT_THROW_TEXT(channel.Write(uint8_t{1}), InvalidState,
                      "Channel - can't write to a channel while it is not processing");
    EXPECT_THROW_TEXT(channel.EndMessage(), InvalidState, "Channel - message was already ended");

    // The refusals above left the channel idle, so a message can begin. Those that follow leave it
    // in the message, so the EndMessage after them succeeds.
    channel.BeginMessage();
    EXPECT_THROW_TEXT(channel.BeginMessage(), InvalidState, "Channel - message was already begined");
    EXPECT_THROW_TEXT(channel.Append(std::make_unique<HexEncoder>()), InvalidState,
                      "Channel - can't append while it is processing");
    EXPECT_THROW_TEXT(channel.Reset(), InvalidState, "Channel - can't be reset while it is processing");
    channel.EndMessage();
    EXPECT_THROW_TEXT(channel.EndMessage(), InvalidState, "Channel - message was already ended");
}

TEST(Channel, RefusesWorkQueuesAndProcessorsOfAnotherChannel)
{
    auto encoder = std::make_unique<HexEncoder>();
    Processor* shared = encoder.get();
    Channel first(std::move(encoder));
    Channel second;
    EXPECT_THROW_TEXT(second.Append(std::unique_ptr<Processor>(shared)), std::invalid_argument,
                      "Channel - processors can't be shared among multiple channels");
    EXPECT_THROW_TEXT(second.Append(std::make_unique<WorkQueue>()), std::invalid_argument,
                      "Channel - work queue can't be used");
    // Appending null is accepted and adds nothing, so this channel stores its input unchanged
    // below.
    second.Append(nullptr);

    // Both still work, each with what it had.
    first.ProcessMessage(AsBytes("\x01"));
    second.ProcessMessage(AsBytes("\x01"));
    // The encoder that the second channel refused still works in the first.
    EXPECT_EQ(first.ReadAllAsString(), "01");
    EXPECT_EQ(second.ReadAllAsString(), "\x01");
}

TEST(Channel, StaysInTheMessageWhenAProcessorFails)
{
    Channel channel(std::make_unique<Picky>(), std::make_unique<HexDecoder>());
    channel.BeginMessage();
    channel.Write(std::string_view("0A"));
    EXPECT_THROW_TEXT(channel.Write(std::string_view("!")), std::runtime_error, "no '!'");
    // The message goes on after the failed write. This single digit stays pending in the decoder
    // and makes the next EndMessage fail.
    channel.Write(std::string_view("0"));
    EXPECT_THROW_TEXT(channel.EndMessage(), std::invalid_argument, "Input not full bytes in hex decode");
    // The failed end discarded the lone 0 and left the message open. With it there would be five
    // digits, 0A00B, and this end would fail too.
    channel.Write(std::string_view("0B"));
    channel.EndMessage();
    EXPECT_EQ(ToHex(channel.ReadAll()), "0A0B");

    // Reset drops the processors and keeps the messages.
    channel.Reset();
    // The '!' now passes because Picky is gone. The earlier message still counts, so this one is
    // the second.
    channel.ProcessMessage(std::string_view("!"));
    EXPECT_EQ(channel.ReadAllAsString(Channel::LastMessage), "!");
    EXPECT_EQ(channel.MessageCount(), 2u);
}
