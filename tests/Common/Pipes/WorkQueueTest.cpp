/*
 * Checks the byte queue that holds a message's output and the numbered collection of such queues.
 * The queue is run against a plain deque with random writes, reads and peeks, then tried at a page
 * boundary and after being emptied. The collection owns its queues and numbers messages in the
 * order they are added. Retiring drops finished messages from the front while later ones keep
 * their numbers.
 */
#include "Common/Pipes/OutputBuffers.h"
#include "Support/RandomData.h"
#include "Support/Throws.h"

#include <gtest/gtest.h>

#include <deque>

using namespace ZARNBase;
using testing::HasSubstr;

namespace {

// Reads at most count bytes and cuts the string to what arrived, so asking for 10 from a queue
// holding "again" gives 5 characters.
std::string ReadText(WorkQueue& queue, size_t count)
{
    std::string text(count, '\0');
    text.resize(queue.Read(MutableByteSpan(reinterpret_cast<uint8_t*>(text.data()), text.size())));
    return text;
}

std::unique_ptr<WorkQueue> QueueHolding(std::string_view text)
{
    auto queue = std::make_unique<WorkQueue>();
    queue->Write(AsBytes(text));
    return queue;
}

} // namespace

TEST(WorkQueue, ReadsAndPeeksAcrossPagesAsAPlainQueueDoes)
{
    RandomData random;
    WorkQueue queue;
    std::deque<uint8_t> model;
    for (int step = 0; step < 400; ++step) {
        // Adds the step number to a failure, which is needed to find the failing operation in a
        // random run.
        SCOPED_TRACE(step);
        switch (random.Below(3)) {
        case 0: {
            // Sizes around the 4096 bytes of a page, with exact fills among them.
            const ByteVector bytes = random.Bytes(random.Below(4) == 0 ? 4096 : random.Below(9000));
            queue.Write(bytes);
            model.insert(model.end(), bytes.begin(), bytes.end());
            break;
        }
        case 1: {
            ByteVector out(random.Below(9000));
            const size_t count = queue.Read(out);
            // The count must be asserted before the comparison, since the iterators below are
            // advanced by it and would run past the model if it were too large.
            ASSERT_EQ(count, std::min(out.size(), model.size()));
            ASSERT_TRUE(std::equal(out.begin(), out.begin() + static_cast<ptrdiff_t>(count), model.begin()));
            model.erase(model.begin(), model.begin() + static_cast<ptrdiff_t>(count));
            break;
        }
        default: {
            ByteVector out(random.Below(5000));
            // The added 10 lets offsets fall at or past the end, even with an empty model. A peek
            // there must give 0 bytes.
            const size_t offset = random.Below(model.size() + 10);
            const size_t count = queue.Peek(out, offset);
            ASSERT_EQ(count, offset < model.size() ? std::min(out.size(), model.size() - offset) : 0);
            // The offset is capped at the model's size to keep the iterator valid; past the end
            // the count is 0 and nothing is compared.
            ASSERT_TRUE(std::equal(out.begin(), out.begin() + static_cast<ptrdiff_t>(count),
                                   model.begin() + static_cast<ptrdiff_t>(std::min(offset, model.size()))));
        }
        }
        ASSERT_EQ(queue.Size(), model.size());
        ASSERT_EQ(queue.EndOfData(), model.empty());
    }
}

TEST(WorkQueue, StartsAgainAfterBeingReadEmpty)
{
    WorkQueue queue;
    const ByteVector page = RandomData().Bytes(4096);
    queue.Write(page);
    queue.Write(AsBytes("x"));
    uint8_t byte = 0;
    // The page fills offsets 0 to 4095, so "x" sits at 4096 on its own, and 4097 is already the
    // end.
    EXPECT_EQ(queue.Peek({&byte, 1}, 4096), 1u);
    EXPECT_EQ(byte, 'x');
    EXPECT_EQ(queue.Peek({&byte, 1}, 4097), 0u);

    ByteVector out(5000);
    EXPECT_EQ(queue.Read(out), 4097u);
    EXPECT_EQ(queue.Read(out), 0u);
    EXPECT_TRUE(queue.EndOfData());
    queue.Write(AsBytes("again"));
    EXPECT_EQ(ReadText(queue, 10), "again");
    EXPECT_EQ(queue.Name(), "Queue");
    EXPECT_FALSE(queue.Attachable());
    EXPECT_EQ(queue.AttachedCount(), 0u);
}

TEST(OutputBuffers, RetiresMessagesOnlyOnceTheyAndAllBeforeThemAreRead)
{
    OutputBuffers buffers;
    // The collection takes ownership and returns a reference to the queue, which is used here only
    // while the message has not been retired.
    WorkQueue& first = buffers.Add(QueueHolding("zero"));
    WorkQueue& second = buffers.Add(QueueHolding("one"));
    buffers.Add(QueueHolding("two"));

    EXPECT_EQ(ReadText(second, 10), "one");
    // Message 1 is read empty, but message 0 before it still holds "zero", so neither may go.
    buffers.Retire();
    EXPECT_EQ(buffers.Get(0), &first);
    EXPECT_EQ(buffers.Get(1), &second);

    EXPECT_EQ(ReadText(first, 10), "zero");
    buffers.Retire();
    EXPECT_EQ(buffers.Get(0), nullptr);
    EXPECT_EQ(buffers.Get(1), nullptr);
    // Message 2 keeps its number after the two before it are gone, and the message count still
    // includes them.
    EXPECT_NE(buffers.Get(2), nullptr);
    EXPECT_EQ(buffers.MessageCount(), 3u);
    EXPECT_EQ(buffers.Remaining(2), 3u);

    uint8_t out[4];
    // A retired message reads as empty instead of being refused, unlike a number that was never
    // given out.
    EXPECT_EQ(buffers.Read(out, 0), 0u);
    EXPECT_EQ(buffers.Peek(out, 0, 1), 0u);
    EXPECT_EQ(buffers.Remaining(0), 0u);

    // A message without output goes at once when nothing before it is left.
    EXPECT_EQ(buffers.Read(out, 2), 3u);
    // Message 2 has just been read empty and message 3 never held anything, so one call retires
    // both.
    buffers.Add(std::make_unique<WorkQueue>());
    buffers.Retire();
    EXPECT_EQ(buffers.Get(3), nullptr);
    EXPECT_EQ(buffers.MessageCount(), 4u);
}

TEST(OutputBuffers, RefusesAMissingQueueAndMessagesNotBegun)
{
    OutputBuffers buffers;
    EXPECT_THROW_TEXT(buffers.Add(nullptr), InternalError,
                      HasSubstr("(No work queue) in function ZARNBase::OutputBuffers::Add"));
    // The refused null took no number: this queue becomes message 0, which makes 1 the first
    // number out of range.
    buffers.Add(std::make_unique<WorkQueue>());
    EXPECT_THROW_TEXT(buffers.Get(1), InternalError,
                      HasSubstr("(Message number out of range) in function ZARNBase::OutputBuffers::Get"));
    uint8_t out[1];
    EXPECT_THROW(buffers.Read(out, 1), InternalError);
}
