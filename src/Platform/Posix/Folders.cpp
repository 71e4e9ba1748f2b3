/*
 * Lists folders and folds the case of names with POSIX calls. Both listings walk the folder with
 * readdir and ask for each entry's kind relative to the open folder, ReadFolder following links
 * and ReadEntries not; an error midway gives nothing instead of part of a list. CaseFoldedName
 * decodes a name one character at a time, takes its capital and encodes it again.
 */
#include "Platform/Folders.h"

#include "Platform/Posix/NativePath.h"

#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <wctype.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace Platform {
namespace {

/// The length of the UTF-8 character at the start of the text (RFC 3629), and its code point; 0 for no character.
size_t DecodeCharacter(std::string_view text, char32_t& code)
{
    // Reads the first byte unchecked, so the text must not be empty.
    const auto byte = [&](size_t index) { return static_cast<uint8_t>(text[index]); };
    const uint8_t first = byte(0);
    // 0xC0 and 0xC1 could begin only overlong forms, and 0xF5 and above only codes past U+10FFFF.
    const size_t length = first < 0x80                    ? 1
                          : first >= 0xC2 && first < 0xE0 ? 2
                          : first >= 0xE0 && first < 0xF0 ? 3
                          : first >= 0xF0 && first < 0xF5 ? 4
                                                          : 0;
    if (length == 0 || length > text.size()) return 0;
    // The mask keeps the lead byte's own bits, 0x1F for length 2. For C3 A9 that is 3, and the
    // next byte makes it 3 << 6 | 0x29, which is U+00E9.
    code = length == 1 ? first : first & (0x7F >> length);
    for (size_t index = 1; index < length; ++index) {
        if ((byte(index) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(index) & 0x3F);
    }
    constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses a code that a shorter form could hold (E0 80 80 would give 0), one past the end of
    // Unicode, and the surrogates.
    if (code < Least[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return 0;
    return length;
}

void AppendCharacter(std::string& text, char32_t code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
        return;
    }
    const size_t length = code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    constexpr uint8_t Lead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    // U+00C9 has length 2: the lead is 0xC0 | 3 and the byte after it 0x80 | 9, so C3 89.
    text += static_cast<char>(Lead[length] | code >> (6 * (length - 1)));
    for (size_t index = length - 1; index > 0; --index) {
        text += static_cast<char>(0x80 | ((code >> (6 * (index - 1))) & 0x3F));
    }
}

} // namespace

std::optional<std::vector<std::string>> ReadFolder(std::string_view folder)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> search(opendir(NativePath(folder).c_str()), closedir);
    if (!search) return std::nullopt;

    std::vector<std::string> names;
    // readdir returns null both at the end and on an error, and only errno tells them apart. It is
    // cleared before each call because the calls in the body may set it.
    for (errno = 0; const dirent* entry = readdir(search.get()); errno = 0) {
        // No POSIX name holds '/'. One with '\' or ':' is not a file of the folder as a Windows path: "..\G\x.pkcs8"
        // on E: would lead to a file of G:.
        if (std::strpbrk(entry->d_name, "\\:")) continue;
        struct stat status {};
        // With flags 0 a link counts as what it leads to: one to a regular file is listed, one
        // that leads nowhere is not. "." and ".." drop out as folders.
        if (fstatat(dirfd(search.get()), entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode)) {
            names.emplace_back(entry->d_name);
        }
    }
    if (errno != 0) return std::nullopt;
    return names;
}

std::optional<std::vector<FolderEntry>> ReadEntries(std::string_view folder)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> search(opendir(NativePath(folder).c_str()), closedir);
    if (!search) return std::nullopt;

    std::vector<FolderEntry> entries;
    for (errno = 0; const dirent* entry = readdir(search.get()); errno = 0) {
        struct stat status {};
        // An entry that cannot be examined, such as one removed since it was read, is passed over
        // without failing the listing.
        if (fstatat(dirfd(search.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) continue;
        entries.push_back({entry->d_name, S_ISLNK(status.st_mode), !std::strpbrk(entry->d_name, "\\:")});
    }
    if (errno != 0) return std::nullopt;
    return entries;
}

const bool NamesOfDevicesOpenDevices = false;

bool IsShortNameOfAnother(std::string_view /*path*/)
{
    return false;
}

std::string CaseFoldedName(std::string_view name)
{
    // The capitals of Unicode, whatever locale the host has set; where the C library has none, those of ASCII.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    std::string folded;
    for (size_t index = 0; index < name.size();) {
        char32_t code = 0;
        const size_t length = DecodeCharacter(name.substr(index), code);
        // A byte that begins no valid character is kept as it is, and decoding starts again at the
        // next byte, so no input fails.
        if (length == 0 || code < 0x80 || !unicode) {
            const char character = name[index++];
            folded += character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
            continue;
        }
        AppendCharacter(folded, static_cast<char32_t>(towupper_l(static_cast<wint_t>(code), unicode)));
        // Moves by the length read, since the capital may take another number of bytes.
        index += length;
    }
    return folded;
}

} // namespace Platform
