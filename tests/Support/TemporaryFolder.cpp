#include "Support/TemporaryFolder.h"

#include <algorithm>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder()
{
    std::random_device random;
    do {
        m_path = (fs::temp_directory_path() / ("zarn-" + std::to_string(random()))).string();
    } while (!fs::create_directory(m_path));
}

TemporaryFolder::~TemporaryFolder()
{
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
