#pragma once

#include <string>
#include <utility>
#include <vector>

// Wine 8 makes no symbolic link, and opens what one leads to even where Windows would open the link itself; nor do
// its file functions give a file a name that differs from another's in case alone, or a device's name. These do it as
// the Linux host would: Wine runs the program's code on Linux, which takes the system calls of a 32-bit Linux program.

/// The host's path of a Windows path; empty where the tests do not run under Wine.
std::string HostPath(const std::string& path);

bool UnderWine();

/// Symbolic links to Windows paths, removed with the object: Wine lists no link whose target is gone.
class HostLinks {
public:
    HostLinks() = default;
    HostLinks(const HostLinks&) = delete;
    HostLinks& operator=(const HostLinks&) = delete;
    ~HostLinks();

    void Make(const std::string& target, const std::string& folder, const std::string& name);

private:
    std::vector<std::pair<std::string, std::string>> m_links;
};

/// Gives a file a name in the folder, which may be one that Windows takes for another's.
void RenameOnHost(const std::string& from, const std::string& folder, const std::string& to);

/// Removes a file of the folder, a link itself or an empty folder, whatever its name.
bool RemoveOnHost(const std::string& folder, const std::string& name);
