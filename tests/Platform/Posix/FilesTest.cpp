/*
 * Checks what the POSIX file functions do with links, hard links, pipes and folders that already
 * bear the name they are given. Each test lays out such entries with the standard library, calls
 * the functions under test, and then reads the neighbouring files to see that nothing was written
 * through to them. The last test covers the folding of names, which touches no file.
 */
#include "Platform/Files.h"

#include "Platform/Folders.h"
#include "Support/Cases.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;
using namespace Platform;

TEST(PosixFiles, APrivateFileIsItsOwnersAloneAndTakesThePlaceOfALinkInsteadOfFollowingIt)
{
    const TemporaryFolder folder;
    WriteBytes(folder.PathOf("target"), ToBytes("kept"));
    // With every permission set on the target, the narrow permissions found below can only be
    // those of a newly made file.
    fs::permissions(folder.PathOf("target"), fs::perms::all);
    fs::create_symlink(folder.PathOf("target"), folder.PathOf("key"));
    {
        const std::optional<File> file = File::Open(folder.PathOf("key"), FileMode::CreatePrivate);
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->Write(ToBytes("secret")));
    }
    EXPECT_FALSE(fs::is_symlink(folder.PathOf("key")));
    EXPECT_EQ(fs::status(folder.PathOf("key")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(folder.PathOf("key")), ToBytes("secret"));
    // Had the link been followed, "secret" would stand here, in a file open to everyone.
    EXPECT_EQ(ReadBytes(folder.PathOf("target")), ToBytes("kept"));
}

TEST(PosixFiles, OverwritingRefusesALink)
{
    const TemporaryFolder folder;
    WriteBytes(folder.PathOf("target"), ToBytes("kept"));
    fs::create_symlink(folder.PathOf("target"), folder.PathOf("link"));
    EXPECT_FALSE(File::Open(folder.PathOf("link"), FileMode::Overwrite));
    // The same mode opens the target by its own name, so the refusal above is due to the link.
    EXPECT_TRUE(File::Open(folder.PathOf("target"), FileMode::Overwrite));
}

TEST(PosixFiles, ANameIsTakenForWhatStandsThereAndALinkIsFollowedOnlyWhereAsked)
{
    const TemporaryFolder folder;
    WriteBytes(folder.PathOf("target"), ToBytes("kept"));
    fs::create_symlink(folder.PathOf("target"), folder.PathOf("link"));
    // A hard link is a second name for the same file, not a link to follow: it counts in Links()
    // and is a File to KindOf.
    fs::create_hard_link(folder.PathOf("target"), folder.PathOf("second"));
    fs::create_directory(folder.PathOf("folder"));
    ASSERT_EQ(mkfifo(folder.PathOf("pipe").c_str(), 0600), 0);

    EXPECT_TRUE(File::Open(folder.PathOf("link"), FileMode::Read));
    EXPECT_FALSE(File::Open(folder.PathOf("link"), FileMode::ReadHere));
    // A plain open of a pipe waits until the other end is opened, which nobody does here, so the
    // refusal must also come without waiting.
    EXPECT_FALSE(File::Open(folder.PathOf("pipe"), FileMode::ReadHere));
    EXPECT_FALSE(File::Open(folder.PathOf("pipe"), FileMode::Overwrite));
    const std::optional<File> target = File::Open(folder.PathOf("target"), FileMode::ReadHere);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Links(), 2u);

    EXPECT_EQ(KindOf(folder.PathOf("target")), EntryKind::File);
    EXPECT_EQ(KindOf(folder.PathOf("link")), EntryKind::Link);
    EXPECT_EQ(KindOf(folder.PathOf("pipe")), EntryKind::Other);
    EXPECT_EQ(KindOf(folder.PathOf("folder")), EntryKind::Other);
    EXPECT_EQ(KindOf(folder.PathOf("missing")), EntryKind::Missing);
    EXPECT_TRUE(IsSameFile(folder.PathOf("target"), folder.PathOf("second")));
    // The link is compared as itself and not as the file that it leads to.
    EXPECT_FALSE(IsSameFile(folder.PathOf("target"), folder.PathOf("link")));

    std::optional<std::vector<FolderEntry>> entries = ReadEntries(folder.Path());
    ASSERT_TRUE(entries);
    // A folder is read in no particular order, so the entries are sorted before they are checked
    // by index.
    std::ranges::sort(*entries, {}, &FolderEntry::name);
    // Five entries lie in the folder; the pipe and the subfolder are left out, and "link",
    // "second" and "target" remain.
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ((*entries)[0].name, "link");
    EXPECT_TRUE((*entries)[0].isLink);
    EXPECT_EQ((*entries)[1].name, "second");
    EXPECT_FALSE((*entries)[1].isLink);

    // A regular file is refused, so a caller that takes one for a link does not lose it.
    EXPECT_FALSE(RemoveLink(folder.PathOf("target")));
    EXPECT_TRUE(RemoveLink(folder.PathOf("link")));
    EXPECT_EQ(ReadBytes(folder.PathOf("target")), ToBytes("kept"));
}

// "new" starts as a second name of "other". Emptying the file in place would empty "other" too, so
// CreateHere has to drop the old name and make another file.
TEST(PosixFiles, ANewFileIsMadeAfreshAndWritesThroughNoOtherName)
{
    const TemporaryFolder folder;
    WriteBytes(folder.PathOf("other"), ToBytes("another file"));
    fs::create_hard_link(folder.PathOf("other"), folder.PathOf("new"));
    {
        const std::optional<File> file = File::Open(folder.PathOf("new"), FileMode::CreateHere);
        ASSERT_TRUE(file);
        // A count of 1 shows that the opened file shares nothing with "other", which would have
        // made it 2.
        EXPECT_EQ(file->Links(), 1u);
        ASSERT_TRUE(file->Write(ToBytes("new")));
    }
    EXPECT_EQ(ReadBytes(folder.PathOf("other")), ToBytes("another file"));
    EXPECT_EQ(ReadBytes(folder.PathOf("new")), ToBytes("new"));
}

TEST(PosixFiles, NamesThatAFileSystemIgnoringCaseTakesForOneShareTheirFoldedName)
{
    // Pairs of capital and small letters of Unicode, as UTF-8 (RFC 3629) spells them.
    const std::pair<std::string, std::string> same[] = {{"Key-1", "kEY-1"},
                                                        {"\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89"},
                                                        {"\xD0\xAF", "\xD1\x8F"},
                                                        {"\xCE\xA9", "\xCF\x89"}};
    for (const auto& [a, b] : same) EXPECT_EQ(CaseFoldedName(a), CaseFoldedName(b)) << b;
    // Other letters, and bytes that are no UTF-8 (a lone lead byte, an overlong form, a surrogate), stay apart.
    const std::string apart[] = {"e",        "\xC3\xA9",     "\xC3",         "\xC3\x89\xC3",
                                 "\xC0\xA9", "\xE0\x80\xA9", "\xED\xA0\x80", "\xF0\x9F\x98\x80"};
    // "\xC0\xA9" and "\xE0\x80\xA9" are overlong forms of one character, so a decoder that
    // accepted them would fold both to the same name.
    for (const std::string& a : apart) {
        for (const std::string& b : apart) {
            // Comparing addresses skips just the pairing of an entry with itself; two equal
            // entries would still be compared and fail.
            if (&a != &b) {
                EXPECT_NE(CaseFoldedName(a), CaseFoldedName(b)) << a << " " << b;
            }
        }
    }
}
