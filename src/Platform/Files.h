#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

// Paths are Windows paths on every platform: "E:" is a drive (see Drives.h), and '\' separates folders as '/' does.

namespace Platform {

// "The file of the name" below is a file that the path reaches as itself: not through a symbolic link or (Windows) a
// reparse point, and on Windows one whose final path is that of the path's folder (however the path reaches the
// folder: by a short name, a junction or a mapped drive) and the name asked, since Wine follows a link even where
// Windows would open the link itself.

enum class FileMode {
    Read,          ///< An existing file, which others may read and write meanwhile; a link is followed.
    ReadHere,      ///< The same, but only a regular file of the name: a link, a folder or a device is refused.
    Overwrite,     ///< An existing regular file of the name, to be written in place.
    Create,        ///< An empty file in the place of any other.
    CreateHere,    ///< A file made afresh, exclusively, where whatever had the name is removed first (a link itself,
                   ///< not what it leads to). Where that cannot be removed, as a link on Windows, it fails.
    CreatePrivate, ///< The same, readable by its owner alone where the platform has owners' rights (POSIX).
};

/// What a name in a folder stands for, as the file system holds it: a link is not followed.
enum class EntryKind {
    Missing,
    File,  ///< A regular file of the name.
    Link,  ///< A symbolic link, a reparse point, or on Windows a name whose file has another final path.
    Other, ///< A folder, a device or a named pipe.
};

/// An open file, closed when the object goes.
class File {
public:
    static std::optional<File> Open(std::string_view path, FileMode mode);

    File(File&& other) noexcept : m_handle(std::exchange(other.m_handle, Closed)) {}
    ~File();

    std::optional<uint64_t> Size() const;
    /// The number of names that the file has in its file system.
    std::optional<uint32_t> Links() const;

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
/// Deletes a file. On Windows only the file of the name: a link is left, since Wine would delete what it leads to.
bool RemoveFile(std::string_view path);
/// Deletes a symbolic link itself, never what it leads to. False on Windows, which cannot tell the two apart under
/// Wine.
[[nodiscard]] bool RemoveLink(std::string_view path);
/// Lifts a file's write protection. On Windows only that of the file of the name.
[[nodiscard]] bool MakeWritable(std::string_view path);

EntryKind KindOf(std::string_view path);

/// Whether two paths name the same file, where both are files of their names.
bool IsSameFile(std::string_view path, std::string_view other);

} // namespace Platform
