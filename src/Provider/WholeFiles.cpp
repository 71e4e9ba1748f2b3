#include "Provider/WholeFiles.h"

#include "Common/Codecs/Charset.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Common/Runtime/SecureBuffer.h"
#include "Common/Runtime/Text.h"
#include "Platform/Folders.h"

#include <cstdio>
#include <set>

using namespace ZARNBase;
using Platform::File;
using Platform::FileMode;

namespace {

constexpr size_t MaxNameLength = 64;
/// Beyond the files of a folder, how many names a free one is looked for among.
constexpr size_t MaxClaimedNames = 100000;

char FoldedCase(char character)
{
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

std::string FoldedCase(std::string_view name)
{
    std::string folded(name);
    std::ranges::transform(folded, folded.begin(), [](char character) { return FoldedCase(character); });
    return folded;
}

constexpr int WipePasses = 4;
/// What a pass writes at a time, so that a file's length sizes no memory.
constexpr size_t WipeChunk = 64 * 1024;
/// The longest name that common file systems take, in bytes (at most as many UTF-16 units).
constexpr size_t MaxFileNameLength = 255;
constexpr std::string_view TemporaryExtension = ".tmp";

/// Passes 0 and 2 are zeros; 1 and 3 bytes below 0xFF that no one can foresee from the file, drawn from a fast
/// generator (SplitMix64) that the global one seeds at each pass: a wipe needs no key stream.
class WipeFiller {
public:
    explicit WipeFiller(int pass) : m_random(pass % 2 == 1)
    {
        if (m_random) GlobalPseudoRNG.Randomize({reinterpret_cast<uint8_t*>(&m_state), sizeof m_state});
    }

    void Fill(MutableByteSpan buffer)
    {
        if (!m_random) {
            std::ranges::fill(buffer, uint8_t{0});
            return;
        }
        for (size_t offset = 0; offset < buffer.size(); offset += 8) {
            uint64_t word = Next();
            for (size_t index = offset; index < std::min(offset + 8, buffer.size()); ++index, word >>= 8) {
                buffer[index] = static_cast<uint8_t>((word & 0xFF) % 0xFF);
            }
        }
    }

private:
    uint64_t Next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        return z ^ (z >> 31);
    }

    bool m_random;
    uint64_t m_state = 0;
};

/// FNV-1a: it tells shortened names apart, and keeps nothing secret.
uint32_t NameHash(std::string_view name)
{
    uint32_t hash = 2166136261;
    for (const char character : name) hash = (hash ^ static_cast<uint8_t>(character)) * 16777619;
    return hash;
}

} // namespace

std::optional<std::string> FreePath(std::string_view folder, std::string_view fileName,
                                    const std::vector<std::string>& claimed)
{
    const size_t dot = std::min(fileName.rfind('.'), fileName.size());
    const std::string_view stem = fileName.substr(0, dot);
    const std::string_view extension = fileName.substr(dot);
    const std::optional<std::vector<std::string>> names = Platform::ReadFolder(folder);
    if (!names) return std::nullopt;
    // As a file system that ignores the case of the letters A to Z sees them.
    std::set<std::string, std::less<>> present;
    for (const std::string& name : *names) present.insert(FoldedCase(name));
    std::set<std::string, std::less<>> claimedPaths;
    for (const std::string& path : claimed) claimedPaths.insert(FoldedCase(path));

    // Of the first names.size() + 1 candidates one is not in the folder; each that a stored object claims, or that the
    // file system finds by another spelling (a short name on Windows), moves the search on by one.
    for (size_t number = 1; number <= names->size() + MaxClaimedNames; ++number) {
        const std::string name =
            number == 1 ? Join({stem, extension}) : Join({stem, " (", std::to_string(number), ")", extension});
        if (present.contains(FoldedCase(name))) continue;
        std::string path = Join({folder, "\\", name});
        if (claimedPaths.contains(FoldedCase(path)) || Platform::File::Open(path, Platform::FileMode::Read)) continue;
        return path;
    }
    return std::nullopt;
}

bool IsDeviceName(std::string_view stem)
{
    constexpr std::string_view Devices[] = {"con", "prn", "aux", "nul", "conin$", "conout$"};
    const std::string name = LooseName(stem);
    if (std::ranges::find(Devices, name) != std::end(Devices)) return true;
    if (!name.starts_with("com") && !name.starts_with("lpt")) return false;
    // COM0 to COM9 and LPT0 to LPT9, and with a superscript 1, 2 or 3: "\xB9", "\xB2" or "\xB3" in the Windows code
    // pages of Western Europe (where Cyrillic ones have other letters at those bytes, which are refused as well) and
    // "\xC2\xB9", "\xC2\xB2" or "\xC2\xB3" in UTF-8.
    const std::string_view number = std::string_view(name).substr(3);
    constexpr std::string_view Superscripts[] = {"\xB9", "\xB2", "\xB3", "\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};
    return (number.size() == 1 && IsDigit(number[0])) ||
           std::ranges::find(Superscripts, number) != std::end(Superscripts);
}

StatusCode ReadWholeFile(std::string_view path, HostBlob& out, FileMode mode, uint64_t maxLength)
{
    const std::optional<File> file = File::Open(path, mode);
    if (!file) return Status::OpenFailed;
    const std::optional<uint64_t> size = file->Size();
    if (!size) return Status::ReadFailed;
    if (*size > maxLength) return Status::WrongFormat;

    OwnedBlob contents;
    if (!std::in_range<uint32_t>(*size) || !AllocateHostBlob(contents, static_cast<uint32_t>(*size))) {
        return Status::OutOfMemory;
    }
    if (!file->Read({contents.data, contents.length})) return Status::ReadFailed;
    out = std::exchange<HostBlob>(contents, {});
    return Status::Ok;
}

StatusCode RemoveFilesHolding(std::string_view folder, std::string_view extension, uint64_t maxLength,
                              const std::function<bool(ByteSpan)>& holds)
{
    const std::optional<std::vector<std::string>> names = Platform::ListFiles(folder, extension);
    if (!names) return Status::DeletionFailed;
    StatusCode status = Status::Ok;
    for (const std::string& name : *names) {
        // The path that a load reads.
        const std::string path = Join({folder, "\\", name});
        OwnedBlob contents;
        if (ReadWholeFile(path, contents, FileMode::Read, maxLength) != Status::Ok) continue;
        bool held = false;
        try {
            held = holds(BytesOf(&contents));
        } catch (const std::exception&) {
            continue; // Bytes that hold no object.
        }
        if (held && !Platform::RemoveFile(path)) status = Status::DeletionFailed;
    }
    return status;
}

StatusCode WriteWholeFile(std::string_view path, ByteSpan bytes)
{
    const std::optional<File> file = File::Open(path, FileMode::Create);
    if (!file) return Status::FileCreationFailed;
    return file->Write(bytes) ? Status::Ok : Status::WriteFailed;
}

std::string TemporaryPathOf(std::string_view path)
{
    const size_t separator = path.find_last_of("\\/:");
    const size_t start = separator == std::string_view::npos ? 0 : separator + 1;
    const std::string_view name = path.substr(start);
    if (name.size() + TemporaryExtension.size() <= MaxFileNameLength) return Join({path, TemporaryExtension});

    char hash[10];
    std::snprintf(hash, sizeof hash, "~%08x", NameHash(name));
    const size_t room = MaxFileNameLength - TemporaryExtension.size() - (sizeof hash - 1);
    // The extension stays, so that the file is wiped with those of its kind; one that would leave little room is none.
    const size_t dot = name.rfind('.');
    std::string_view extension = dot == std::string_view::npos || dot == 0 ? std::string_view{} : name.substr(dot);
    if (extension.size() > room / 2) extension = {};
    size_t kept = room - extension.size();
    // Not within a character of UTF-8.
    while (kept > 0 && (static_cast<uint8_t>(name[kept]) & 0xC0) == 0x80) --kept;
    return Join({path.substr(0, start), name.substr(0, kept), hash, extension, TemporaryExtension});
}

StatusCode ReplaceWholeFile(std::string_view path, ByteSpan bytes, FileMode mode, uint64_t maxLength)
{
    const std::string temporary = TemporaryPathOf(path);
    bool touched = false;
    // What a power cut left there may be a whole key, which a new file would leave unwiped on the medium.
    if (Platform::KindOf(temporary) != Platform::EntryKind::Missing &&
        WipeInPlace(temporary, touched, maxLength) != Status::Ok) {
        return Status::FileCreationFailed;
    }
    std::optional<File> file = File::Open(temporary, mode);
    if (!file) return Status::FileCreationFailed;
    const bool written = file->Write(bytes) && file->Flush();
    file.reset();

    if (written && Platform::RenameFile(temporary, path)) return Status::Ok;
    if (WipeInPlace(temporary, touched, UINT64_MAX) != Status::Ok) Platform::RemoveFile(temporary);
    return written ? Status::FileCreationFailed : Status::WriteFailed;
}

StatusCode WipeWholeFile(std::string_view path, bool& touched, uint64_t maxSize)
{
    touched = false;
    const Platform::EntryKind kind = Platform::KindOf(path);
    const std::string temporary = TemporaryPathOf(path);
    // A wipe cut short after the move, or a write before its rename, left the file's bytes under the temporary name
    // alone: wiping the file again finishes with them.
    if (kind == Platform::EntryKind::Missing && Platform::KindOf(temporary) == Platform::EntryKind::File) {
        return WipeInPlace(temporary, touched, maxSize);
    }
    if (kind != Platform::EntryKind::File) return WipeInPlace(path, touched, maxSize);

    // Under the temporary name, a wipe that stops part of the way leaves no damaged file under the file's own, and
    // the next wipe of the file or of the drive's temporary files finishes it.
    if (Platform::KindOf(temporary) == Platform::EntryKind::Missing ||
        WipeInPlace(temporary, touched, maxSize) == Status::Ok) {
        touched = false;
        if (Platform::RenameFile(path, temporary)) {
            touched = true;
            return WipeInPlace(temporary, touched, maxSize);
        }
    }
    touched = false;
    return WipeInPlace(path, touched, maxSize);
}

StatusCode WipeInPlace(std::string_view path, bool& touched, uint64_t maxSize)
{
    switch (Platform::KindOf(path)) {
    case Platform::EntryKind::Missing: return Status::WriteFailed;
    case Platform::EntryKind::Link: return Platform::RemoveLink(path) ? Status::Ok : Status::OpenFailed;
    case Platform::EntryKind::Other: return Status::OpenFailed;
    case Platform::EntryKind::File: break;
    }
    if (!Platform::MakeWritable(path)) return Status::WriteFailed;
    {
        const std::optional<File> file = File::Open(path, FileMode::Overwrite);
        if (!file) return Status::OpenFailed;
        const std::optional<uint64_t> size = file->Size();
        const std::optional<uint32_t> links = file->Links();
        if (!size || !links) return Status::ReadFailed;

        // Another name's bytes are not this file's to destroy, and no key is that long.
        const uint64_t length = *links == 1 && *size <= maxSize ? *size : 0;
        // Written over in place: a file created anew could leave the old bytes where they were on the medium.
        SecureBuffer chunk(static_cast<size_t>(std::min<uint64_t>(length, WipeChunk)));
        for (int pass = 0; length > 0 && pass < WipePasses; ++pass) {
            WipeFiller filler(pass);
            touched = true;
            if (!file->Rewind()) return Status::WriteFailed;
            for (uint64_t left = length; left > 0;) {
                const MutableByteSpan part =
                    chunk.Span().first(static_cast<size_t>(std::min<uint64_t>(left, WipeChunk)));
                filler.Fill(part);
                if (!file->Write(part)) return Status::WriteFailed;
                left -= part.size();
            }
            if (!file->Flush()) return Status::WriteFailed;
        }
    }
    return Platform::RemoveFile(path) ? Status::Ok : Status::DeletionFailed;
}

std::string SafeFileName(std::string_view name)
{
    const auto isForbidden = [](char character) {
        constexpr std::string_view Forbidden = "/\\:*?\"<>|\x7F";
        return static_cast<uint8_t>(character) < ' ' || Forbidden.find(character) != std::string_view::npos;
    };
    std::string safe(name.substr(0, MaxNameLength));
    std::ranges::replace_if(safe, isForbidden, '_');

    const size_t dot = safe.find('.');
    if (dot != std::string::npos && IsDeviceName(safe.substr(0, dot))) safe[dot] = '_';
    return safe;
}
