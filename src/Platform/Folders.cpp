#include "Platform/Folders.h"

#include <algorithm>

namespace Platform {
namespace {

char LowerCase(char character)
{
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

bool HasExtension(std::string_view name, std::string_view extension)
{
    return name.size() >= extension.size() &&
           std::ranges::equal(name.substr(name.size() - extension.size()), extension, {}, LowerCase, LowerCase);
}

} // namespace

// Not a search pattern of Windows, which also matches short names: "*.cer" would find "a.certificate".
std::optional<std::vector<std::string>> ListFiles(std::string_view folder, std::string_view extension)
{
    auto names = ReadFolder(folder);
    if (names) {
        std::erase_if(*names, [&](const std::string& name) { return !HasExtension(name, extension); });
        std::ranges::sort(*names);
    }
    return names;
}

} // namespace Platform
