#include "../TestDrives.h"

#include "Support/TemporaryFolder.h"

#include <filesystem>

// The Wine prefix in which the tests run has the removable drives E: and G:.

TestDrives::TestDrives()
{
    Empty();
}

TestDrives::~TestDrives()
{
    Empty();
}

void TestDrives::Empty() const
{
    for (const char* drive : {"E:\\", "G:\\"}) {
        for (const auto& entry : std::filesystem::directory_iterator(drive)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add);
            std::filesystem::remove_all(entry.path());
        }
    }
}

std::string TestDrives::FileOf(char drive, const std::string& name) const
{
    return std::string{drive, ':', '\\'} + name;
}

std::vector<std::string> TestDrives::FilesOf(char drive) const
{
    return NamesIn(std::string{drive, ':', '\\'});
}
