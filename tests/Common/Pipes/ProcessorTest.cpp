/*
 * Checks how a processing stage passes its output to the stages attached to it, and how message
 * begin and end travel down a chain. Recorder stages write into one log shared by the test, so the
 * order of entries shows the order of calls across stages. A stage that throws stands in for a
 * failing receiver. Output sent before anything is attached is kept and delivered ahead of later
 * output.
 */
#include "Common/Pipes/Processor.h"

#include "Support/Throws.h"

#include <gtest/gtest.h>

using namespace ZARNBase;

namespace {

using Log = std::vector<std::string>;

/// Notes what reaches it and passes it on at once, or, if it holds, at the end of the message.
class Recorder final : public Processor {
public:
    // The log is held by reference and must outlive the recorder. Sharing it between stages is
    // what lets a test compare their order.
    Recorder(std::string name, Log& log, bool holds = false) : m_name(std::move(name)), m_log(log), m_holds(holds) {}

    std::string Name() const override { return m_name; }

    void Write(ByteSpan bytes) override
    {
        m_log.push_back(m_name + " got " + std::string(AsText(bytes)));
        if (m_holds) {
            // The span only views the caller's bytes, so text held until the end of the message
            // has to be copied.
            m_held.append(AsText(bytes));
        } else {
            Send(bytes);
        }
    }

    void BeginMessage() override { m_log.push_back(m_name + " begins"); }

    void EndMessage() override
    {
        m_log.push_back(m_name + " ends");
        // The exchange empties m_held before sending, so the next message starts with nothing
        // held. A recorder that does not hold has an empty string here, and Emit then sends
        // nothing.
        Emit(std::exchange(m_held, {}));
    }

    /// Output of its own, as a stage produces it.
    void Emit(std::string_view text)
    {
        if (!text.empty()) Send(AsBytes(text));
    }

private:
    std::string m_name;
    Log& m_log;
    bool m_holds;
    std::string m_held;
};

class Refuser final : public Processor {
public:
    std::string Name() const override { return "Refuser"; }
    void Write(ByteSpan) override { throw std::runtime_error("refused"); }
};

} // namespace

TEST(Processor, KeepsOutputUntilSomethingIsAttachedAndThenDeliversItFirst)
{
    Log log;
    Recorder root("root", log);
    root.Emit("ab");
    root.Emit("cd");
    EXPECT_TRUE(log.empty());

    root.AttachAtEnd(std::make_unique<Recorder>("next", log));
    root.Emit("ef");
    root.Emit("g");
    // The two early outputs arrive joined as one write, "abcd", while "ef" and "g" arrive
    // separately.
    EXPECT_EQ(log, (Log{"next got abcd", "next got ef", "next got g"}));
}

TEST(Processor, GivesKeptOutputToEveryAttachedStage)
{
    Log log;
    Recorder root("root", log);
    root.Emit("kept");
    std::vector<std::unique_ptr<Processor>> stages;
    stages.push_back(std::make_unique<Recorder>("left", log));
    stages.push_back(std::make_unique<Recorder>("right", log));
    root.SetAttachments(std::move(stages));
    root.Emit("new");
    // Attaching alone delivers nothing: the next output triggers it. The left stage gets the kept
    // and the new text before the right stage gets either.
    EXPECT_EQ(log, (Log{"left got kept", "left got new", "right got kept", "right got new"}));
}

TEST(Processor, KeepsItsOutputWhenAStageBelowFails)
{
    Log log;
    Recorder root("root", log);
    root.Emit("kept");
    root.AttachAtEnd(std::make_unique<Refuser>());
    // The refusal strikes while the kept text is being delivered. That text must survive for the
    // next receiver, whereas "lost" is not added to it.
    EXPECT_THROW_TEXT(root.Emit("lost"), std::runtime_error, "refused");

    std::vector<std::unique_ptr<Processor>> stages;
    stages.push_back(std::make_unique<Recorder>("next", log));
    root.SetAttachments(std::move(stages));
    root.Emit("new");
    EXPECT_EQ(log, (Log{"next got kept", "next got new"}));
}

TEST(Processor, AttachesAtTheEndOfTheChain)
{
    Log log;
    Recorder first("first", log);
    auto second = std::make_unique<Recorder>("second", log);
    auto third = std::make_unique<Recorder>("third", log);
    // The raw pointers are taken before the moves. Moving a unique_ptr leaves the object where it
    // is, so they still identify the stages afterwards.
    Processor* secondStage = second.get();
    Processor* thirdStage = third.get();
    EXPECT_EQ(&first.AttachAtEnd(std::move(second)), &first);
    // AttachAtEnd returns the stage that was last before the call, the one that received the new
    // attachment, not the new stage itself.
    EXPECT_EQ(&first.AttachAtEnd(std::move(third)), secondStage);

    auto fourth = std::make_unique<Recorder>("fourth", log);
    Processor* fourthStage = fourth.get();
    EXPECT_EQ(&first.AttachAtEnd(std::move(fourth)), thirdStage);
    auto fifth = std::make_unique<Recorder>("fifth", log);
    Processor* fifthStage = fifth.get();
    EXPECT_EQ(&first.AttachAtEnd(std::move(fifth)), fourthStage);
    // Attaching null still returns the last stage and leaves its single empty slot, so the count
    // is 1 with nothing behind it.
    EXPECT_EQ(&first.AttachAtEnd(nullptr), fifthStage);
    EXPECT_EQ(fifthStage->AttachedCount(), 1u);

    first.Write(AsBytes("x"));
    EXPECT_EQ(log, (Log{"first got x", "second got x", "third got x", "fourth got x", "fifth got x"}));
}

TEST(Processor, DropsTrailingEmptySlots)
{
    Log log;
    Recorder root("root", log);
    EXPECT_EQ(root.AttachedCount(), 1u);

    std::vector<std::unique_ptr<Processor>> stages;
    stages.push_back(nullptr);
    stages.push_back(std::make_unique<Recorder>("second", log));
    stages.push_back(nullptr);
    root.SetAttachments(std::move(stages));
    // Only the empty slot after the last real stage goes. The leading one stays, so null, second,
    // null counts as 2.
    EXPECT_EQ(root.AttachedCount(), 2u);

    // The vector was moved from, so it is cleared before reuse; resizing then fills it with three
    // null slots, all of them trailing.
    stages.clear();
    stages.resize(3);
    root.SetAttachments(std::move(stages));
    EXPECT_EQ(root.AttachedCount(), 0u);
}

TEST(Processor, EndsEachStageBeforeThoseBelowSoThatItsFlushPassesThrough)
{
    Log log;
    // The root holds its bytes, so "abc" leaves it only from EndMessage. Middle and last must
    // still be open then, or the flush would reach stages that had already ended.
    Recorder root("root", log, true);
    root.AttachAtEnd(std::make_unique<Recorder>("middle", log));
    root.AttachAtEnd(std::make_unique<Recorder>("last", log));

    root.BeginMessageAll();
    root.Write(AsBytes("abc"));
    root.EndMessageAll();
    EXPECT_EQ(log, (Log{"root begins", "middle begins", "last begins", "root got abc", "root ends", "middle got abc",
                        "last got abc", "middle ends", "last ends"}));
}

TEST(NullProcessor, PassesBytesOnUnchanged)
{
    Log log;
    NullProcessor null;
    null.AttachAtEnd(std::make_unique<Recorder>("next", log));
    null.Write(AsBytes(std::string_view("\0\xFFz", 3)));
    EXPECT_EQ(null.Name(), "Null");
    // The length 12 is the 9 characters of "next got " plus the 3 bytes written, the zero byte
    // included.
    EXPECT_EQ(log, (Log{std::string("next got \0\xFFz", 12)}));
}
