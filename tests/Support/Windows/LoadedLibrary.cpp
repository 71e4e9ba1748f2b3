/*
 * Looks up exports by name in a DLL loaded on the first call; an unknown name gives null.
 */
#include "Support/LoadedLibrary.h"

#include <windows.h>

#include <stdexcept>

void* FindExport(const char* name)
{
    // It lies beside the program.
    static const HMODULE library = LoadLibraryA("zarn.dll");
    // A failed load is remembered too, so later calls throw without retrying.
    if (!library) throw std::runtime_error("Cannot load zarn.dll");
    return reinterpret_cast<void*>(GetProcAddress(library, name));
}
