#include "../TestDrives.h"

#include "Support/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>

namespace {

// The drives are the folders E and G of a temporary folder, which goes with the process.
TemporaryFolder& Root()
{
    static TemporaryFolder root;
    return root;
}

} // namespace

TestDrives::TestDrives() : m_root(Root().Path())
{
    setenv("ZARN_DRIVES", m_root.c_str(), 1);
    Empty();
}

TestDrives::~TestDrives()
{
    Empty();
}

void TestDrives::Empty() const
{
    for (const char* drive : {"E", "G"}) {
        const std::filesystem::path folder = std::filesystem::path(m_root) / drive;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
    }
}

std::string TestDrives::FileOf(char drive, const std::string& name) const
{
    return m_root + '/' + drive + '/' + name;
}

std::vector<std::string> TestDrives::FilesOf(char drive) const
{
    return NamesIn(m_root + '/' + drive);
}
