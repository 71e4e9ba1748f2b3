#include "Provider/WholeFiles.h"

#include "Common/Codecs/Charset.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Common/Runtime/SecureBuffer.h"
#include "Common/Runtime/Text.h"
#include "Platform/Folders.h"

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

/// Passes 0 and 2 are zeros; 1 and 3 random bytes below 0xFF.
void FillWipePass(int pass, MutableByteSpan buffer)
{
    if (pass % 2 == 0) {
        std::ranges::fill(buffer, uint8_t{0});
        return;
    }
    GlobalPseudoRNG.Randomize(buffer);
    for (uint8_t& byte : buffer) byte = static_cast<uint8_t>(byte % 0xFF);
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
    // COM0 to COM9 and LPT0 to LPT9, and with a superscript digit, which is one byte above 0x7F in a code page and
    // "\xC2\xB9", "\xC2\xB2" or "\xC2\xB3" in UTF-8.
    const std::string_view number = std::string_view(name).substr(3);
    constexpr std::string_view Superscripts[] = {"\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};
    if (number.size() == 1) return IsDigit(number[0]) || static_cast<unsigned char>(number[0]) > 0x7F;
    return std::ranges::find(Superscripts, number) != std::end(Superscripts);
}

StatusCode ReadWholeFile(std::string_view path, HostBlob& out, uint64_t maxLength)
{
    const std::optional<File> file = File::Open(path, FileMode::Read);
    if (!file) return Status::OpenFailed;
    const std::optional<uint64_t> size = file->Size();
    if (!size) return Status::ReadFailed;
    if (*size > maxLength) return Status::FieldTooLong;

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
        if (ReadWholeFile(path, contents, maxLength) != Status::Ok) continue;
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

StatusCode ReplaceWholeFile(std::string_view path, ByteSpan bytes, FileMode mode)
{
    const std::string temporary = Join({path, ".tmp"});
    std::optional<File> file = File::Open(temporary, mode);
    if (!file) return Status::FileCreationFailed;
    const bool written = file->Write(bytes) && file->Flush();
    file.reset();

    if (written && Platform::RenameFile(temporary, path)) return Status::Ok;
    bool touched = false;
    if (WipeWholeFile(temporary, touched) != Status::Ok) Platform::RemoveFile(temporary);
    return written ? Status::FileCreationFailed : Status::WriteFailed;
}

StatusCode WipeWholeFile(std::string_view path, bool& touched)
{
    touched = false;
    // Also the first thing to fail for a missing file.
    if (!Platform::MakeWritable(path)) return Status::WriteFailed;
    {
        const std::optional<File> file = File::Open(path, FileMode::Overwrite);
        if (!file) return Status::OpenFailed;
        const std::optional<uint64_t> size = file->Size();
        if (!size) return Status::ReadFailed;
        if (!std::in_range<size_t>(*size)) return Status::OutOfMemory;

        // Written over in place: a file created anew could leave the old bytes where they were on the medium.
        SecureBuffer pass(static_cast<size_t>(*size));
        for (int number = 0; number < WipePasses && !pass.empty(); ++number) {
            FillWipePass(number, pass);
            touched = true;
            if (!file->Rewind() || !file->Write(pass) || !file->Flush()) return Status::WriteFailed;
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
