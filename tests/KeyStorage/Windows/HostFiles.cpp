/*
 * Works on files by their Linux names from a Windows program under Wine, through system calls that
 * bypass Wine's file functions. HostPath translates the folder, and the last name is appended as
 * it stands, so that it may be one that Windows would not take.
 */
#include "HostFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

/// A Linux system call of the i386 numbering with up to two pointer arguments.
long HostCall(long number, const char* first, const char* second = nullptr)
{
    long result = 0;
    // The number goes in eax and the arguments in ebx and ecx; a failure comes back in eax as a
    // negative number. "memory" tells the compiler that the kernel reads the strings.
    asm volatile("int $0x80" : "=a"(result) : "a"(number), "b"(first), "c"(second) : "memory");
    return result;
}

constexpr long Unlink = 10;
constexpr long Rename = 38;
constexpr long RemoveFolder = 40;
constexpr long Symlink = 83;

} // namespace

std::string HostPath(const std::string& path)
{
    using Convert = char*(__cdecl*)(const wchar_t*);
    const auto convert = reinterpret_cast<Convert>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
    // The kernel32 of Windows itself has no such export, and the empty path is what UnderWine goes
    // by.
    if (!convert) return {};
    const std::wstring wide(path.begin(), path.end());
    char* host = convert(wide.c_str());
    if (!host) return {};
    std::string result(host);
    HeapFree(GetProcessHeap(), 0, host);
    return result;
}

bool UnderWine()
{
    return !HostPath("C:\\").empty();
}

HostLinks::~HostLinks()
{
    for (const auto& [folder, name] : m_links) RemoveOnHost(folder, name);
}

void HostLinks::Make(const std::string& target, const std::string& folder, const std::string& name)
{
    m_links.emplace_back(folder, name);
    ASSERT_EQ(HostCall(Symlink, HostPath(target).c_str(), (HostPath(folder) + '/' + name).c_str()), 0) << name;
}

void RenameOnHost(const std::string& from, const std::string& folder, const std::string& to)
{
    ASSERT_EQ(HostCall(Rename, HostPath(from).c_str(), (HostPath(folder) + '/' + to).c_str()), 0) << to;
}

bool RemoveOnHost(const std::string& folder, const std::string& name)
{
    const std::string host = HostPath(folder);
    if (host.empty()) return false;
    // The name is not given to Wine, which takes "nul.old" for a device.
    const std::string path = host + '/' + name;
    // unlink takes a link itself and not its target, but refuses a folder, which is left to rmdir.
    return HostCall(Unlink, path.c_str()) == 0 || HostCall(RemoveFolder, path.c_str()) == 0;
}
