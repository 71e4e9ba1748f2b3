/*
 * Tests the platform layer through its public functions: files, folders, the clock, the time stamp
 * counter and the critical section. The file and folder tests each work in a temporary folder of
 * their own and check the library's result with WriteBytes and ReadBytes, apart from the File
 * class under test. The timing tests set bounds instead of exact values.
 */
#include "Platform/Clock.h"
#include "Platform/CriticalSection.h"
#include "Platform/Files.h"
#include "Platform/Folders.h"
#include "Platform/TimeStampCounter.h"
#include "Support/Cases.h"
#include "Support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>

using namespace Platform;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;

TEST(Files, CreatingEmptiesAFileAndOverwritingKeepsItsTail)
{
    const TemporaryFolder folder;
    const std::string path = folder.PathOf("file");
    // Overwriting turns "old bytes" into "xxd bytes", and after the rewind into "new bytes"; both
    // ways of creating start from an empty file, so "new" is all there is.
    for (const auto& [mode, expected] :
         {std::pair{FileMode::Create, "new"}, {FileMode::CreatePrivate, "new"}, {FileMode::Overwrite, "new bytes"}}) {
        WriteBytes(path, ToBytes("old bytes"));
        {
            // The path has a backslash on purpose, which must work as a separator on each
            // platform. The inner block closes the file before it is read back.
            const std::optional<File> file = File::Open(folder.Path() + "\\file", mode);
            ASSERT_TRUE(file);
            EXPECT_TRUE(file->Write(ToBytes("xx")) && file->Rewind() && file->Write(ToBytes("new")) && file->Flush());
        }
        EXPECT_EQ(ReadBytes(path), ToBytes(expected));
    }
}

TEST(Files, ReadingFailsUnlessEveryByteIsThere)
{
    const TemporaryFolder folder;
    EXPECT_FALSE(File::Open(folder.PathOf("file"), FileMode::Read));
    // Overwriting needs a file that exists; it does not create one.
    EXPECT_FALSE(File::Open(folder.PathOf("file"), FileMode::Overwrite));
    EXPECT_FALSE(File::Open(folder.Path(), FileMode::Read));

    WriteBytes(folder.PathOf("file"), ToBytes("abc"));
    const std::optional<File> file = File::Open(folder.PathOf("file"), FileMode::Read);
    ASSERT_TRUE(file);
    EXPECT_THAT(file->Size(), Optional(3U));
    ByteVector bytes(2);
    EXPECT_TRUE(file->Read(bytes));
    EXPECT_EQ(bytes, ToBytes("ab"));
    // One byte is left and two are asked for, which is a failure and not a short read.
    EXPECT_FALSE(file->Read(bytes));
}

TEST(Files, RenamingReplacesTheTarget)
{
    const TemporaryFolder folder;
    WriteBytes(folder.PathOf("a"), ToBytes("new"));
    WriteBytes(folder.PathOf("b"), ToBytes("old"));
    EXPECT_TRUE(RenameFile(folder.PathOf("a"), folder.PathOf("b")));
    // The first rename took "a" away, so this one has no source, and it must leave the target as
    // it is.
    EXPECT_FALSE(RenameFile(folder.PathOf("a"), folder.PathOf("b")));
    EXPECT_EQ(ReadBytes(folder.PathOf("b")), ToBytes("new"));

    EXPECT_TRUE(RemoveFile(folder.PathOf("b")));
    EXPECT_FALSE(RemoveFile(folder.PathOf("b")));
    EXPECT_FALSE(MakeWritable(folder.PathOf("b")));
}

// The extension is what follows the last dot, so "a.b.CER" counts, while "c.cert", "d.cer.tmp" and
// the dotless "cer" do not; nor does a folder, whatever its name. An empty folder gives an empty
// list, a missing one no list.
TEST(Folders, ListsTheFilesOfExactlyOneExtensionInEitherCase)
{
    const TemporaryFolder folder;
    EXPECT_THAT(ListFiles(folder.Path(), ".cer"), Optional(IsEmpty()));
    for (const char* name : {"b.cer", "a.b.CER", "c.cert", "d.cer.tmp", "cer"}) WriteBytes(folder.PathOf(name), {});
    std::filesystem::create_directory(folder.PathOf("folder.cer"));

    EXPECT_THAT(ListFiles(folder.Path(), ".cer"), Optional(ElementsAre("a.b.CER", "b.cer")));
    EXPECT_EQ(ListFiles(folder.PathOf("missing"), ".cer"), std::nullopt);
}

TEST(Clock, CountsTicksFrom1601)
{
    // Ticks become seconds since 1601, and the subtraction moves the start to 1970, where
    // std::time begins to count.
    const int64_t seconds = SystemTicks() / TicksPerSecond - SecondsBefore1970;
    EXPECT_LE(std::abs(seconds - std::time(nullptr)), 60);
}

TEST(Clock, SleepsAtLeastAsLongAsAsked)
{
    const auto start = std::chrono::steady_clock::now();
    SleepMilliseconds(20);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

TEST(TimeStampCounter, CountsOnInSixtyFourBits)
{
    const uint64_t before = ReadTimeStampCounter();
    SleepMilliseconds(2);
    const uint64_t after = ReadTimeStampCounter();
    // Even a clock of one tick per microsecond counts two thousand in that time.
    EXPECT_GT(after - before, 2'000U);
    // A count of cycles, or of nanoseconds, since the machine started has passed 2^32 within seconds; a read of the
    // lower half alone would not show that.
    EXPECT_GT(before, uint64_t{1} << 32);
}

TEST(CriticalSection, ExcludesOtherThreadsAndAdmitsItsOwner)
{
    CriticalSection section;
    int count = 0;
    const auto work = [&] {
        for (int i = 0; i < 20'000; ++i) {
            section.Enter();
            // The owner must get in a second time without waiting for itself, and the first Leave
            // must not let others in: the increment after it would then race and lose counts.
            section.Enter();
            section.Leave();
            ++count;
            section.Leave();
        }
    };
    {
        // The threads join as the array is destroyed at the end of this block, so the count is
        // final when it is read: 3 times 20,000.
        const std::jthread threads[] = {std::jthread(work), std::jthread(work), std::jthread(work)};
    }
    EXPECT_EQ(count, 60'000);
}
