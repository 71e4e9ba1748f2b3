/*
 * Exercises the drive and file functions on a real removable drive of the Wine prefix. Random
 * numbers in the names keep a run clear of files left by another.
 */
#include "Platform/Drives.h"

#include "Platform/Files.h"
#include "Platform/Folders.h"
#include "Support/Cases.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <random>

using namespace Platform;
using testing::Contains;
using testing::ElementsAre;
using testing::Optional;

// The Wine prefix in which the tests run has the removable drives E: and G:, and fixed ones beside them.

TEST(Drives, OnlyTheDrivesOfTheRemovableTypeAreRemovable)
{
    std::string removable;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (IsRemovableDrive(letter)) removable += letter;
    }
    // The letters are gathered in order over the whole alphabet, so one string comparison catches
    // a missing drive as well as an extra one.
    EXPECT_EQ(removable, "EG");
}

TEST(Drives, FilesOnADriveAreFoundByItsLetterWhicheverSeparatorThePathUses)
{
    const std::string name = "zarn-" + std::to_string(std::random_device()()) + ".pkcs8";
    const std::string folder = "E:\\" + name + ".folder";
    std::filesystem::create_directory(folder);
    {
        const std::optional<File> file = File::Open(folder + "/" + name, FileMode::CreatePrivate);
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->Write(ToBytes("key")));
    }
    // The file was closed at the end of the block above. The filter is in capitals and the name is
    // not, so the match has to ignore case.
    EXPECT_THAT(ListFiles(folder + "\\", ".PKCS8"), Optional(ElementsAre(name)));

    EXPECT_TRUE(RenameFile(folder + "\\" + name, "e:/" + name));
    EXPECT_THAT(ReadFolder("E:"), Optional(Contains(name)));
    EXPECT_TRUE(MakeWritable("E:\\" + name));
    EXPECT_TRUE(RemoveFile("E:\\" + name));
    // The rename moved the file out to the root of the drive, so the folder is empty by now; a
    // folder with content could not be removed this way.
    std::filesystem::remove(folder);
}
