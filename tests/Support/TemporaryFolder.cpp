/*
 * Makes a randomly named folder under the system's temporary directory, deletes it with its
 * contents when the object is destroyed, and lists or case-folds file names.
 */
#include "Support/TemporaryFolder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder()
{
    std::random_device random;
    // A false result means that the name is already taken, so another number is drawn; other
    // failures throw.
    do {
        m_path = (fs::temp_directory_path() / ("zarn-" + std::to_string(random()))).string();
    } while (!fs::create_directory(m_path));
}

TemporaryFolder::~TemporaryFolder()
{
    // With an error code, remove_all reports failures without throwing from the destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::vector<std::string> TemporaryFolder::Names() const
{
    return NamesIn(m_path);
}

std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

std::set<std::string> CaseFolded(const std::vector<std::string>& names)
{
    std::set<std::string> folded;
    for (std::string name : names) {
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        folded.insert(name);
    }
    return folded;
}
