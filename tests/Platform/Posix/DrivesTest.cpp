/*
 * Checks that on POSIX systems a drive letter stands for a folder of that name below the one in
 * ZARN_DRIVES, and that the file and folder functions translate such paths alike.
 */
#include "Platform/Drives.h"

#include "Platform/Files.h"
#include "Platform/Folders.h"
#include "Support/Cases.h"
#include "Support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

using namespace Platform;
using testing::ElementsAre;
using testing::Optional;

namespace {

/// Drives are the folders of a temporary folder while the fixture lives.
class PosixDrives : public testing::Test {
protected:
    // The temporary folder is a member, so it exists before the variable names it and goes after
    // the variable is unset.
    PosixDrives() { setenv("ZARN_DRIVES", m_drives.Path().c_str(), 1); }
    ~PosixDrives() override { unsetenv("ZARN_DRIVES"); }

    std::string FolderOf(const std::string& path) const { return m_drives.PathOf(path); }

private:
    TemporaryFolder m_drives;
};

} // namespace

TEST_F(PosixDrives, ADriveIsPresentWhenItsFolderIs)
{
    EXPECT_FALSE(IsRemovableDrive('E'));
    std::filesystem::create_directory(FolderOf("E"));
    WriteBytes(FolderOf("F"), ToBytes("a file, not a folder"));
    EXPECT_TRUE(IsRemovableDrive('E'));
    EXPECT_FALSE(IsRemovableDrive('F'));
    EXPECT_FALSE(IsRemovableDrive('G'));
}

TEST_F(PosixDrives, APathOnADriveLeadsIntoItsFolderWhicheverSeparatorItUses)
{
    std::filesystem::create_directories(FolderOf("E/keys"));
    {
        // The small drive letter leads to the folder "E", while the case of the file's own name is
        // kept.
        const std::optional<File> file = File::Open("e:\\keys\\Key.pkcs8", FileMode::CreatePrivate);
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->Write(ToBytes("key")));
    }
    EXPECT_EQ(ReadBytes(FolderOf("E/keys/Key.pkcs8")), ToBytes("key"));
    EXPECT_THAT(ListFiles("E:\\keys\\", ".PKCS8"), Optional(ElementsAre("Key.pkcs8")));

    EXPECT_TRUE(RenameFile("E:/keys\\Key.pkcs8", "E:/Key.pkcs8"));
    // The folder "keys" still exists in the root but is not listed, as ReadFolder gives files
    // alone.
    EXPECT_THAT(ReadFolder("E:"), Optional(ElementsAre("Key.pkcs8")));
    EXPECT_TRUE(MakeWritable("E:\\Key.pkcs8"));
    EXPECT_TRUE(RemoveFile("E:\\Key.pkcs8"));
    EXPECT_FALSE(std::filesystem::exists(FolderOf("E/Key.pkcs8")));
}
