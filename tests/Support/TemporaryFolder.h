#pragma once

#include <set>
#include <string>
#include <vector>

/// A new, empty folder that goes with the object.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();

    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string PathOf(const std::string& name) const { return m_path + '/' + name; }
    /// The names of its files and folders, in ascending order.
    std::vector<std::string> Names() const;

private:
    std::string m_path;
};

/// The names of the files and folders in any folder, in ascending order.
std::vector<std::string> NamesIn(const std::string& folder);

/// Names as a file system that ignores case (A to Z, as FAT and Windows fold it) sees them.
std::set<std::string> CaseFolded(const std::vector<std::string>& names);
