/*
 * Opens, moves, removes and inspects files with POSIX calls, after NativePath has translated each
 * path. File::Open turns the mode into open flags and then checks what it got by the descriptor,
 * not by the name, so that the check and later use concern the same file. Read and Write share one
 * transfer loop and the descriptor's one offset, which Rewind sets back to the start.
 */
#include "Platform/Files.h"

#include "Platform/Posix/NativePath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace Platform {
namespace {

constexpr mode_t OwnerOnly = 0600;
// The umask of the process still takes rights away from these.
constexpr mode_t Everyone = 0666;

int OpenDescriptor(const std::string& path, FileMode mode)
{
    // Without O_NONBLOCK, opening a named pipe would wait for its other end.
    constexpr int Always = O_CLOEXEC | O_NONBLOCK;
    switch (mode) {
    case FileMode::Read: return open(path.c_str(), Always | O_RDONLY);
    // O_NOFOLLOW refuses a link as the last name only; links among the folders before it are
    // followed.
    case FileMode::ReadHere: return open(path.c_str(), Always | O_RDONLY | O_NOFOLLOW);
    // Without O_TRUNC the old bytes and the size stay until they are written over.
    case FileMode::Overwrite: return open(path.c_str(), Always | O_WRONLY | O_NOFOLLOW);
    case FileMode::Create: return open(path.c_str(), Always | O_WRONLY | O_CREAT | O_TRUNC, Everyone);
    case FileMode::CreateHere:
    case FileMode::CreatePrivate:
        // A file that is there already would keep its rights, its readers and its other names, and a link may lead
        // out of the folder. Where the name cannot be freed, no file is made.
        unlink(path.c_str());
        return open(path.c_str(), Always | O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW,
                    mode == FileMode::CreatePrivate ? OwnerOnly : Everyone);
    }
    return -1;
}

// One call may move fewer bytes than asked: of 10 bytes it may take 4, and the next turn asks for
// the other 6. An empty span succeeds without a call.
template <class Byte, class Transfer>
bool TransferAll(intptr_t handle, std::span<Byte> bytes, Transfer transfer)
{
    while (!bytes.empty()) {
        const ssize_t count = transfer(static_cast<int>(handle), bytes.data(), bytes.size());
        // A signal came before any byte was moved, so the same bytes are asked for again.
        if (count < 0 && errno == EINTR) continue;
        // Zero is the end of the file in a read: a file shorter than the span fails, though the
        // bytes before its end are already in the span.
        if (count <= 0) return false;
        bytes = bytes.subspan(static_cast<size_t>(count));
    }
    return true;
}

/// As far as the file system can: not every one flushes folders.
void FlushFolderOf(const std::string& path)
{
    // "a/b.cer" gives "a/."; without a '/', rfind gives npos, which plus 1 is 0, and the folder is
    // ".".
    const std::string folder = path.substr(0, path.rfind('/') + 1) + '.';
    const int descriptor = open(folder.c_str(), O_CLOEXEC | O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

} // namespace

std::optional<File> File::Open(std::string_view path, FileMode mode)
{
    const int descriptor = OpenDescriptor(NativePath(path), mode);
    if (descriptor < 0) return std::nullopt;

    // From here the File owns the descriptor, so the early returns below close it.
    File file(descriptor);
    struct stat status {};
    // A folder can be opened for reading, so only this check keeps it out.
    if (fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) return std::nullopt;
    // Read and Create let devices and pipes through; these two modes do not.
    if ((mode == FileMode::ReadHere || mode == FileMode::Overwrite) && !S_ISREG(status.st_mode)) return std::nullopt;
    return file;
}

File::~File()
{
    if (m_handle != Closed) close(static_cast<int>(m_handle));
}

std::optional<uint64_t> File::Size() const
{
    struct stat status {};
    if (fstat(static_cast<int>(m_handle), &status) != 0) return std::nullopt;
    return static_cast<uint64_t>(status.st_size);
}

std::optional<uint32_t> File::Links() const
{
    struct stat status {};
    // The link count may be wider than 32 bits; one that does not fit gives nothing rather than a
    // cut number.
    if (fstat(static_cast<int>(m_handle), &status) != 0 || !std::in_range<uint32_t>(status.st_nlink)) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(status.st_nlink);
}

bool File::Read(std::span<uint8_t> out) const
{
    return TransferAll(m_handle, out, read);
}

bool File::Write(std::span<const uint8_t> bytes) const
{
    return TransferAll(m_handle, bytes, write);
}

bool File::Rewind() const
{
    return lseek(static_cast<int>(m_handle), 0, SEEK_SET) == 0;
}

bool File::Flush() const
{
    return fsync(static_cast<int>(m_handle)) == 0;
}

bool RenameFile(std::string_view from, std::string_view to)
{
    const std::string target = NativePath(to);
    if (std::rename(NativePath(from).c_str(), target.c_str()) != 0) return false;
    // The new name is in the folder's data, not the file's, so the folder is flushed for the
    // rename to outlast a crash. A failure here does not change the result.
    FlushFolderOf(target);
    return true;
}

bool RemoveFile(std::string_view path)
{
    return unlink(NativePath(path).c_str()) == 0;
}

bool RemoveLink(std::string_view path)
{
    const std::string native = NativePath(path);
    struct stat status {};
    // Anything but a link stays, and the file that the link leads to is not touched.
    return lstat(native.c_str(), &status) == 0 && S_ISLNK(status.st_mode) && unlink(native.c_str()) == 0;
}

EntryKind KindOf(std::string_view path)
{
    struct stat status {};
    // Any error but ENOENT, such as a folder that may not be searched, does not prove that the
    // name is free.
    if (lstat(NativePath(path).c_str(), &status) != 0) return errno == ENOENT ? EntryKind::Missing : EntryKind::Other;
    if (S_ISREG(status.st_mode)) return EntryKind::File;
    return S_ISLNK(status.st_mode) ? EntryKind::Link : EntryKind::Other;
}

bool IsSameFile(std::string_view path, std::string_view other)
{
    struct stat first {
    }, second{};
    // An inode number is unique only within its device, so both must match. Two hard links to one
    // file are the same file; a link and its target are not.
    return lstat(NativePath(path).c_str(), &first) == 0 && lstat(NativePath(other).c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool MakeWritable(std::string_view path)
{
    const std::string native = NativePath(path);
    // A link, which is writable, leaves the rights of the file that it leads to as they are.
    struct stat status {};
    if (lstat(native.c_str(), &status) != 0) return false;
    // Adds the owner's right to write and keeps the others: 0444 becomes 0644.
    return (status.st_mode & S_IWUSR) != 0 || chmod(native.c_str(), status.st_mode | S_IWUSR) == 0;
}

} // namespace Platform
