#include "Platform/Files.h"

#include "Support/Cases.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace Platform;

TEST(PosixFiles, APrivateFileIsItsOwnersAloneAndTakesThePlaceOfALinkInsteadOfFollowingIt)
{
    const TemporaryFolder folder;
    WriteBytes(folder.PathOf("target"), ToBytes("kept"));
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
    EXPECT_EQ(ReadBytes(folder.PathOf("target")), ToBytes("kept"));
}

TEST(PosixFiles, OverwritingRefusesALink)
{
    const TemporaryFolder folder;
    WriteBytes(folder.PathOf("target"), ToBytes("kept"));
    fs::create_symlink(folder.PathOf("target"), folder.PathOf("link"));
    EXPECT_FALSE(File::Open(folder.PathOf("link"), FileMode::Overwrite));
    EXPECT_TRUE(File::Open(folder.PathOf("target"), FileMode::Overwrite));
}
