/*
 * Checks how the library's global state is started, replaced, torn down and made on demand, along
 * with its options, mutexes and assertion texts. Whether a state has real mutexes is found out by
 * adding an allocator that calls back into the state during its Init: a checking mutex answers
 * with InvalidState. The fixture shuts the library down after each test, so states do not leak
 * between its tests.
 */
#include "Common/Runtime/LibraryState.h"

#include "Common/Runtime/Exceptions.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Common/Startup.h"
#include "Support/Throws.h"

using namespace ZARNBase;

namespace {

/// Asks the state for an allocator while the state holds its allocator mutex: only a real mutex allows that.
class ReentrantAllocator final : public Allocator {
public:
    explicit ReentrantAllocator(std::vector<std::string>& events) : m_events(events) {}

    void* Allocate(size_t) override { return nullptr; }
    void Deallocate(void*, size_t) noexcept override {}
    std::string TypeName() const override { return "Reentrant"; }
    // GetAllocator is evaluated before the push, so if it throws, no event is recorded.
    void Init() override { m_events.push_back("Init " + GlobalState().GetAllocator("Malloc")->TypeName()); }
    void Destroy() noexcept override { m_events.emplace_back("Destroy"); }

private:
    std::vector<std::string>& m_events;
};

class Startup : public testing::Test {
protected:
    // The state may own an allocator that refers to the events member. It has to go here, while
    // the fixture still exists, because Destroy writes to that list.
    void TearDown() override { DeinitializeLibrary(); }

    // Not a pure query: on success the allocator stays in the state and "Init Malloc" is added to
    // events.
    bool HasRealMutexes()
    {
        try {
            GlobalState().AddAllocator(std::make_unique<ReentrantAllocator>(events));
            return true;
        } catch (const InvalidState&) {
            return false;
        }
    }

    std::vector<std::string> events;
};

} // namespace

TEST_F(Startup, OnlyTheExactOptionSelectsRealMutexes)
{
    // Case matters, a later setting overrides an earlier one, and in "ThreadSafe=On=Off" the value
    // is On. The last row ends up false because "true" is not the exact word.
    const std::pair<const char*, bool> cases[] = {
        {"ThreadSafe=On", true},
        {" A=B  ThreadSafe=On=Off C =D", true},
        {"ThreadSafe=Off ThreadSafe=On", true},
        {"", false},
        {"ThreadSafe", false},
        {"ThreadSafe=on", false},
        {"ThreadSafe=On ThreadSafe=true", false},
    };
    for (const auto& [options, expected] : cases) {
        InitializeLibrary(options);
        EXPECT_EQ(HasRealMutexes(), expected) << options;
    }
}

TEST_F(Startup, AnOptionTextThatCannotBeSplitLeavesTheOldState)
{
    GlobalState().SetOption("Test", "Mark", "old");
    // The trailing space is enough to refuse the text, even though the option before it is well
    // formed.
    EXPECT_THROW_TEXT(InitializeLibrary("ThreadSafe=On "), std::invalid_argument,
                      "Unable to split string ThreadSafe=On ");
    // Here the message names only the pair that failed, not the whole option text.
    EXPECT_THROW_TEXT(InitializeLibrary("A ThreadSafe="), std::invalid_argument, "Unable to split string ThreadSafe=");
    EXPECT_THROW_TEXT(GlobalState().Initialize(true), InvalidState, "Library has already been initialized");
    // The mark is still there, so the failed calls neither replaced nor cleared the state.
    EXPECT_EQ(GlobalState().GetOption("Test", "Mark"), "old");
}

TEST_F(Startup, AStateIsMadeOnDemandAndBuffersOutliveIt)
{
    SecureBuffer buffer{1, 2, 3};
    GlobalState().SetOption("Test", "Mark", "old");
    DeinitializeLibrary();
    // The second call finds no state left and must do nothing.
    DeinitializeLibrary();
    // The buffer was made before the shutdown and still has to be able to grow after it.
    buffer.Resize(1000);

    EXPECT_FALSE(GlobalState().IsSetOption("Test", "Mark"));
    // A state made on demand has real mutexes, unlike one from InitializeLibrary with an empty
    // text.
    EXPECT_TRUE(HasRealMutexes());
    EXPECT_EQ(GlobalState().GetAllocator("Reentrant")->TypeName(), "Reentrant");
    EXPECT_EQ(GlobalState().GetAllocator("Other"), nullptr);
    EXPECT_EQ(&GetAllocator(true), &GetAllocator(false));
    EXPECT_EQ(GlobalPseudoRNG.Name(), "DSTU4145PRNG");

    DeinitializeLibrary();
    // One Init and one Destroy: the shutdown destroys the allocator that HasRealMutexes left in
    // the state.
    EXPECT_THAT(events, testing::ElementsAre("Init Malloc", "Destroy"));
}

TEST(LibraryState, RefusesUseBeforeItIsInitialized)
{
    LibraryState state;
    EXPECT_THROW_TEXT(state.AlgorithmFactory(), InvalidState, "Library not initialized");
    EXPECT_THROW_TEXT(state.GlobalRNG(), InvalidState, "Library not initialized");
    EXPECT_THROW_TEXT(state.GetOption("A", "B"), InvalidState, "Library not initialized");
}

TEST(LibraryState, KeepsAnOptionUnlessItIsEmptyOrOverwritten)
{
    LibraryState& state = GlobalState();
    // An empty value counts as set, yet "first" replaces it without overwriting being allowed.
    // "second" is ignored because a value is there by then.
    state.SetOption("Test", "Key", "");
    EXPECT_TRUE(state.IsSetOption("Test", "Key"));
    state.SetOption("Test", "Key", "first", false);
    state.SetOption("Test", "Key", "second", false);
    EXPECT_EQ(state.GetOption("Test", "Key"), "first");
    state.SetOption("Test", "Key", "third", true);
    EXPECT_EQ(state.GetOption("Test", "Key"), "third");
}

TEST(Mutex, TheCheckingKindRefusesCallsOutOfTurnAndAHolderAlwaysUnlocks)
{
    const std::unique_ptr<Mutex> mutex = NoMutexProducer().Make();
    // The holder locks first, so the direct Lock throws, and the holder unlocks while the
    // exception leaves the lambda. The failing Unlock below proves that it did.
    const auto lockTwice = [&] {
        const MutexHolder holder(*mutex);
        mutex->Lock();
    };
    EXPECT_THROW_TEXT(lockTwice(), InvalidState, "Mutex is already locked");
    EXPECT_THROW_TEXT(mutex->Unlock(), InvalidState, "Mutex is not locked");
}

TEST(Assertion, NamesItsConditionFunctionFileAndLine)
{
    // With null for the reason and the function, both parts are left out of the text.
    EXPECT_THROW_TEXT(AssertionFailure("a == b", nullptr, nullptr, "File", 7), InternalError,
                      "Internal error. Assertion a == b failed (File at line 7)");
    // The return type, parameters and trailing const are cut from the signature. The file loses
    // its .cpp and gets a backslash for the slash.
    EXPECT_THROW_TEXT(AssertionFailureAt("a", "Reason", "const T* ZARNBase::A::B(int, char) const", "Common/A.cpp", 12),
                      InternalError,
                      "Internal error. Assertion a failed (Reason) in function ZARNBase::A::B (Common\\A at line 12)");
}
