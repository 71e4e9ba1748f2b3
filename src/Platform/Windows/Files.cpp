#include "Platform/Files.h"

#include <windows.h>

#include <string>

namespace Platform {
namespace {

HANDLE OpenHandle(const std::string& path, FileMode mode)
{
    const auto open = [&](DWORD access, DWORD sharing, DWORD disposition) {
        return CreateFileA(path.c_str(), access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    switch (mode) {
    case FileMode::Read: return open(GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    case FileMode::Overwrite: return open(GENERIC_WRITE, 0, OPEN_EXISTING);
    case FileMode::Create:
    case FileMode::CreateHere:
    case FileMode::CreatePrivate: return open(GENERIC_WRITE, 0, CREATE_ALWAYS);
    }
    return INVALID_HANDLE_VALUE;
}

HANDLE AsHandle(intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

std::optional<File> File::Open(std::string_view path, FileMode mode)
{
    HANDLE handle = OpenHandle(std::string(path), mode);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    return File(reinterpret_cast<intptr_t>(handle));
}

File::~File()
{
    if (m_handle != Closed) CloseHandle(AsHandle(m_handle));
}

std::optional<uint64_t> File::Size() const
{
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(AsHandle(m_handle), &size)) return std::nullopt;
    return static_cast<uint64_t>(size.QuadPart);
}

bool File::Read(std::span<uint8_t> out) const
{
    DWORD count = 0;
    return ReadFile(AsHandle(m_handle), out.data(), out.size(), &count, nullptr) && count == out.size();
}

bool File::Write(std::span<const uint8_t> bytes) const
{
    DWORD count = 0;
    return WriteFile(AsHandle(m_handle), bytes.data(), bytes.size(), &count, nullptr) && count == bytes.size();
}

bool File::Rewind() const
{
    return SetFilePointerEx(AsHandle(m_handle), {}, nullptr, FILE_BEGIN);
}

bool File::Flush() const
{
    return FlushFileBuffers(AsHandle(m_handle));
}

bool RenameFile(std::string_view from, std::string_view to)
{
    return MoveFileExA(std::string(from).c_str(), std::string(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool RemoveFile(std::string_view path)
{
    return DeleteFileA(std::string(path).c_str());
}

bool MakeWritable(std::string_view path)
{
    return SetFileAttributesA(std::string(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}

} // namespace Platform
