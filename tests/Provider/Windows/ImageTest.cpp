/*
 * Reads the headers of the loaded zarn.dll and checks what it exports and what it imports.
 * LoadedDLL gives the base address, Directory finds a table through the headers, and InImage turns
 * each offset found there into a pointer. Both tests stop at once if the module isn't loaded,
 * because every later read starts from its address.
 */
#include "Support/Host.h"

#include <gmock/gmock.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

// The DLL as the Windows loader sees it, read from its image in memory (Microsoft PE/COFF specification).

namespace {

HMODULE LoadedDLL()
{
    // GetModuleHandleA only finds a module that is already in the process, so this call has to
    // come first. The handle adds no reference and must not be freed.
    FindExport("ZARNInitialize");
    return GetModuleHandleA("zarn.dll");
}

template <class T>
const T* InImage(HMODULE module, DWORD rva)
{
    // A module handle is the base address of the image, and an RVA is an offset from it.
    return reinterpret_cast<const T*>(reinterpret_cast<const BYTE*>(module) + rva);
}

const IMAGE_DATA_DIRECTORY& Directory(HMODULE module, int entry)
{
    // The DOS header stands at offset 0, and its e_lfanew gives the offset of the NT headers.
    const auto* dos = InImage<IMAGE_DOS_HEADER>(module, 0);
    return InImage<IMAGE_NT_HEADERS>(module, static_cast<DWORD>(dos->e_lfanew))->OptionalHeader.DataDirectory[entry];
}

std::string Lower(std::string text)
{
    // The parameter is unsigned because std::tolower is undefined for negative values other than
    // EOF.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

TEST(Image, ExportsFiveUndecoratedNamesWithTheOrdinalsOneToFive)
{
    const HMODULE module = LoadedDLL();
    ASSERT_NE(module, nullptr);
    const auto* exports =
        InImage<IMAGE_EXPORT_DIRECTORY>(module, Directory(module, IMAGE_DIRECTORY_ENTRY_EXPORT).VirtualAddress);
    EXPECT_EQ(exports->Base, 1U);
    EXPECT_EQ(exports->NumberOfFunctions, 5U);

    std::vector<std::string> names;
    const auto* nameRVAs = InImage<DWORD>(module, exports->AddressOfNames);
    // The name table is sorted, as the loader searches it by halves, so the expected order is
    // alphabetical.
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) names.emplace_back(InImage<char>(module, nameRVAs[i]));
    EXPECT_THAT(names, testing::ElementsAre("ZARNFinalize", "ZARNGetDescription", "ZARNGetInterface", "ZARNInitialize",
                                            "ZARNSetHostCryptoProvider"));

    // The ordinals follow the same order, so the first name has to lead to the same address as the
    // ordinal 1.
    WORD ordinal = 1;
    for (const std::string& name : names) {
        EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal++))),
                  FindExport(name.c_str()))
            << name;
    }
}

TEST(Image, ImportsOnlyWindowsOwnDLLs)
{
    const HMODULE module = LoadedDLL();
    ASSERT_NE(module, nullptr);
    std::vector<std::string> imported;
    // A descriptor without a name ends the table; no count is stored.
    for (const auto* entry =
             InImage<IMAGE_IMPORT_DESCRIPTOR>(module, Directory(module, IMAGE_DIRECTORY_ENTRY_IMPORT).VirtualAddress);
         entry->Name != 0; ++entry) {
        imported.push_back(Lower(InImage<char>(module, entry->Name)));
    }
    // Without this check an empty list would pass the next one.
    EXPECT_THAT(imported, testing::Contains("kernel32.dll"));
    // Those of the compiler's runtime, such as libstdc++-6.dll and libwinpthread-1.dll, would have to be shipped.
    EXPECT_THAT(imported, testing::Each(testing::AnyOf("kernel32.dll", "msvcrt.dll", "advapi32.dll", "user32.dll",
                                                       "ws2_32.dll", "crypt32.dll", "bcrypt.dll")));
}
