/*
 * Tests the one generator behind GlobalPseudoRNG and other PseudoRNG objects: that they share its
 * seeding, that its entropy source can be exchanged, and that its mutex holds back other threads
 * during a reseed. KeyMedium is a source whose polls, failure and destruction a test can watch.
 * The generator outlives a single test, so the tests that install a source of their own put a
 * TSCPRNG back at the end.
 */
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Runtime/LibraryState.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Common/Startup.h"
#include "Cryptography/Random/EntropyAccumulator.h"
#include "Cryptography/Random/TSCPRNG.h"
#include "Support/Hex.h"
#include "Support/Throws.h"

#include <chrono>
#include <memory>
#include <set>
#include <thread>

using namespace ZARNBase;

namespace {

/// Stands for the host's key medium: one byte a poll, credited with 8 bits, and a failure after a given count.
class KeyMedium final : public EntropySource {
public:
    // The counters belong to the test and must outlive the medium. A failAfter of -1 never
    // matches, as the count starts at 0 and rises.
    KeyMedium(std::atomic<int>& polls, int failAfter, std::atomic<int>* destroyed = nullptr)
        : m_polls(polls), m_failAfter(failAfter), m_destroyed(destroyed)
    {
    }
    ~KeyMedium() override
    {
        // Lets a test see the moment at which the generator gives up its source.
        if (m_destroyed) ++*m_destroyed;
    }

    std::string Name() const override { return "KeyMedium"; }
    void Poll(EntropyAccumulator& accumulator) override
    {
        // The count rises even when the poll fails: with failAfter 10, ten polls give a byte, the
        // eleventh throws, and the count stands at 11.
        if (m_polls++ == m_failAfter) throw InternalError("Key media RN generation failed");
        // Uses the count after the increment, so the first bytes are 37, 74 and 111.
        const auto byte = static_cast<uint8_t>(m_polls * 37);
        accumulator.Add({&byte, 1});
        accumulator.Credit(8.0);
    }

private:
    std::atomic<int>& m_polls;
    int m_failAfter;
    std::atomic<int>* m_destroyed;
};

ByteVector Drawn(RandomNumberGenerator& generator, size_t count)
{
    ByteVector bytes(count);
    generator.Randomize(bytes);
    return bytes;
}

} // namespace

TEST(GlobalRNG, IsTheDSTU4145GeneratorThatAllFrontsShare)
{
    PseudoRNG other;
    EXPECT_EQ(GlobalPseudoRNG.Name(), "DSTU4145PRNG");
    EXPECT_TRUE(other.IsSeeded());
    // Both draws come from one stream, one after the other, so they must differ; 16 equal bytes by
    // chance are out of the question.
    EXPECT_NE(Drawn(GlobalPseudoRNG, 16), Drawn(other, 16));
    // Clearing through one object leaves the other unseeded too, and then even an empty request is
    // refused. The reseed below goes through the other object and restores both.
    other.Clear();
    EXPECT_THROW_TEXT(GlobalPseudoRNG.Randomize(MutableByteSpan()), PRNGUnseeded, "PRNG not seeded - DSTU4145PRNG");
    GlobalPseudoRNG.Reseed(0);
    EXPECT_TRUE(other.IsSeeded());
}

TEST(GlobalRNG, ReseedsOnceFromAKeyMediumAndThenFromTheTimeStampCounterAgain)
{
    std::atomic<int> polls = 0;
    std::atomic<int> destroyed = 0;
    GlobalPseudoRNG.SetEntropySource(std::make_unique<KeyMedium>(polls, -1, &destroyed));
    GlobalPseudoRNG.Reseed(0);
    // 384 bits: two GOST 28147-89 blocks and a key.
    EXPECT_EQ(polls, 48);
    // The medium is still held after the reseed and goes when another source replaces it, not
    // later.
    EXPECT_EQ(destroyed, 0);
    GlobalPseudoRNG.SetEntropySource(std::make_unique<TSCPRNG>());
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Drawn(GlobalPseudoRNG, 8).size(), 8u);
    // The time-stamp counter serves the next reseed; the medium is asked no more.
    GlobalPseudoRNG.Reseed(0);
    EXPECT_EQ(polls, 48);

    // A failing medium leaves the generator as it was, and its mutex free.
    polls = 0;
    GlobalPseudoRNG.SetEntropySource(std::make_unique<KeyMedium>(polls, 10));
    EXPECT_THROW_TEXT(GlobalPseudoRNG.Reseed(0), InternalError, "Internal error. Key media RN generation failed");
    EXPECT_EQ(polls, 11);
    EXPECT_TRUE(GlobalPseudoRNG.IsSeeded());
    EXPECT_EQ(Drawn(GlobalPseudoRNG, 8).size(), 8u);
    // The mutex may be taken again on the same thread; another thread shows that it was let go.
    const auto drawnElsewhere = std::make_shared<std::atomic<bool>>(false);
    std::thread elsewhere([drawnElsewhere] {
        Drawn(GlobalPseudoRNG, 8);
        *drawnElsewhere = true;
    });
    // Waits at most 500 times 10 ms, about five seconds, so that a held mutex fails the test
    // instead of hanging it.
    for (int wait = 0; wait < 500 && !*drawnElsewhere; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!*drawnElsewhere) {
        // FAIL leaves the function, and destroying a thread that is neither joined nor detached
        // would end the program.
        elsewhere.detach();
        FAIL() << "The mutex is still held";
    }
    elsewhere.join();
    // The medium refers to the local polls, so it must be replaced before this function returns.
    GlobalPseudoRNG.SetEntropySource(std::make_unique<TSCPRNG>());
}

TEST(GlobalRNG, KeepsOtherThreadsWaitingWhileItPollsTheKeyMedium)
{
    // Each poll asks whether a draw that another thread began at the first poll has got through.
    class Medium final : public EntropySource {
    public:
        std::string Name() const override { return "KeyMedium"; }
        void Poll(EntropyAccumulator& accumulator) override
        {
            // A thread stays joinable until it is joined, even after it has finished, so one
            // drawer is started and no more.
            if (!drawer.joinable()) {
                // Poll must not wait for this thread: it is meant to be blocked by the very reseed
                // that is polling.
                drawer = std::thread([this] {
                    Drawn(GlobalPseudoRNG, 1);
                    drawn = true;
                });
            }
            // Over 48 polls this adds up to some 96 ms in which the draw could slip through if the
            // mutex were free.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (drawn) ++overtaken;
            const uint8_t byte = 0x5A;
            accumulator.Add({&byte, 1});
            accumulator.Credit(8.0);
        }

        std::thread drawer;
        // Written by the drawer and read while polling, hence atomic; overtaken is touched by the
        // reseeding thread alone.
        std::atomic<bool> drawn = false;
        int overtaken = 0;
    };

    auto owned = std::make_unique<Medium>();
    Medium& medium = *owned;
    GlobalPseudoRNG.SetEntropySource(std::move(owned));
    GlobalPseudoRNG.Reseed(0);
    // Comes after Reseed, when the draw can go ahead, and before the source is replaced, because
    // the drawer still writes to a member of the medium.
    medium.drawer.join();
    EXPECT_TRUE(medium.drawn);
    EXPECT_EQ(medium.overtaken, 0);
    GlobalPseudoRNG.SetEntropySource(std::make_unique<TSCPRNG>());
}

TEST(GlobalRNG, ServesEightThreadsThatAlsoLookUpAlgorithms)
{
    // A new state, so that the threads race to make the generator as well.
    InitializeLibrary("ThreadSafe=On");
    constexpr int Threads = 8;
    constexpr int Draws = 20;
    // Has its full size before the threads start, so each one appends to its own element and no
    // lock is needed.
    std::vector<std::vector<ByteVector>> drawn(Threads);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < Threads; ++thread) {
        // The index is captured by value, since the loop goes on changing it.
        threads.emplace_back([&, thread] {
            PseudoRNG own;
            for (int draw = 0; draw < Draws; ++draw) {
                // Even draws go through the thread's own object and odd ones through the global
                // one, so both ways in are used at the same time.
                RandomNumberGenerator& generator =
                    draw % 2 ? static_cast<RandomNumberGenerator&>(GlobalPseudoRNG) : own;
                drawn[thread].push_back(Drawn(generator, 16));
                AlgorithmFactory& factory = GlobalState().AlgorithmFactory();
                EXPECT_NE(factory.PrototypePBKDF(draw % 3 ? "PBKDF2(SHA-1)" : "PBKDF-PKCS12(SHA-1)"), nullptr);
                EXPECT_EQ(GetMAC("HMAC(SHA-256)")->Name(), "HMAC(SHA-256)");
            }
        });
    }
    for (std::thread& thread : threads) thread.join();

    // A value handed to two threads, or twice to one, would leave the set with fewer than 8 * 20 =
    // 160 entries.
    std::set<ByteVector> distinct;
    for (const auto& fromThread : drawn) distinct.insert(fromThread.begin(), fromThread.end());
    EXPECT_EQ(distinct.size(), size_t{Threads * Draws});
}
