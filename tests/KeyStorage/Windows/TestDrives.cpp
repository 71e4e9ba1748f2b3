#include "../TestDrives.h"

#include "HostFiles.h"

#include <algorithm>
#include <filesystem>

// The Wine prefix in which the tests run has the removable drives E: and G:.

namespace {

namespace fs = std::filesystem;

/// The entries of a drive's root folder. An empty root has not even "." and "..", which the standard library takes
/// for a folder that cannot be opened.
std::vector<fs::path> EntriesOf(char drive)
{
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator entry(std::string{drive, ':', '\\'}, error), end; !error && entry != end;
         entry.increment(error)) {
        entries.push_back(entry->path());
    }
    return entries;
}

} // namespace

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
    for (const char drive : {'E', 'G'}) {
        for (const fs::path& entry : EntriesOf(drive)) {
            // Wine's file functions would reach what a link leads to, or a device.
            if (RemoveOnHost(std::string{drive, ':', '\\'}, entry.filename().string())) continue;
            fs::permissions(entry, fs::perms::owner_write, fs::perm_options::add);
            fs::remove_all(entry);
        }
    }
}

std::string TestDrives::FileOf(char drive, const std::string& name) const
{
    return std::string{drive, ':', '\\'} + name;
}

std::vector<std::string> TestDrives::FilesOf(char drive) const
{
    std::vector<std::string> names;
    for (const fs::path& entry : EntriesOf(drive)) names.push_back(entry.filename().string());
    std::ranges::sort(names);
    return names;
}
