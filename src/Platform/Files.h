#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

// Paths are Windows paths on every platform: "E:" is a drive (see Drives.h), and '\' separates folders as '/' does.

namespace Platform {

enum class FileMode {
    Read,          ///< An existing file, which others may read and write meanwhile.
    Overwrite,     ///< An existing file, to be written in place.
    Create,        ///< An empty file in the place of any other.
    CreateHere,    ///< The same, but a symbolic link of the name gives way to a new file, rather than leading the bytes
                   ///< to the file that it names (POSIX).
    CreatePrivate, ///< A new file in the place of any other, readable by its owner alone where the platform has
                   ///< owners' rights (POSIX).
};

/// An open file, closed when the object goes.
class File {
public:
    static std::optional<File> Open(std::string_view path, FileMode mode);

    File(File&& other) noexcept : m_handle(std::exchange(other.m_handle, Closed)) {}
    ~File();

    std::optional<uint64_t> Size() const;

    // Read and Write fail unless they transfer every byte.
    [[nodiscard]] bool Read(std::span<uint8_t> out) const;
    [[nodiscard]] bool Write(std::span<const uint8_t> bytes) const;
    [[nodiscard]] bool Rewind() const;
    /// Returns when the medium holds what was written.
    [[nodiscard]] bool Flush() const;

private:
    static constexpr intptr_t Closed = -1;

    explicit File(intptr_t handle) : m_handle(handle) {}

    intptr_t m_handle;
};

/// Takes the place of a file that has the new name, in one step, and returns when the medium holds the change.
[[nodiscard]] bool RenameFile(std::string_view from, std::string_view to);
bool RemoveFile(std::string_view path);
/// Lifts a file's write protection.
[[nodiscard]] bool MakeWritable(std::string_view path);

} // namespace Platform
