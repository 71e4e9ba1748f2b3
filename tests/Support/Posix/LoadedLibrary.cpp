#include "Support/LoadedLibrary.h"

#include <dlfcn.h>

#include <stdexcept>

void* FindExport(const char* name)
{
    static void* const library = dlopen(ZARN_LIBRARY, RTLD_NOW);
    if (!library) throw std::runtime_error("Cannot load " ZARN_LIBRARY);
    return dlsym(library, name);
}
