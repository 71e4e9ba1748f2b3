/*
 * Loads the library from a file at run time and binds its exports by name, with one set of Load,
 * Find and Unload for Windows and one built on dlopen. The constructor resolves the exports,
 * initialises the library and fetches the interface pointer; the destructor finalises and then
 * unloads. When the constructor fails after loading, it unloads the file before the exception
 * leaves.
 */
#include "Library.h"

#include <ZARN/IZARN.h>

#include <stdexcept>

#ifdef _WIN32
#include <windows.h>

static void* Load(const std::string& path)
{
    return LoadLibraryA(path.c_str());
}
static void* Find(void* module, const char* name)
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}
static void Unload(void* module)
{
    FreeLibrary(static_cast<HMODULE>(module));
}
#else
#include <dlfcn.h>

static void* Load(const std::string& path)
{
    // RTLD_NOW makes an unresolved symbol fail here and not in a later call.
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}
static void* Find(void* module, const char* name)
{
    return dlsym(module, name);
}
static void Unload(void* module)
{
    dlclose(module);
}
#endif

namespace {

template <class Function>
Function Export(void* module, const char* name)
{
    void* address = Find(module, name);
    if (!address) throw std::runtime_error(std::string("the library has no export ") + name);
    return reinterpret_cast<Function>(address);
}

} // namespace

Library::Library(const std::string& path) : m_module(Load(path))
{
    // Thrown outside the try block, so the handler below never unloads a null module.
    if (!m_module) throw std::runtime_error("cannot load " + path);
    try {
        // The five exports; ZARNGetDescription and ZARNSetHostCryptoProvider are looked up so that a library without
        // them is refused, though this host has no use for them.
        Export<decltype(&ZARNGetDescription)>(m_module, "ZARNGetDescription");
        Export<decltype(&ZARNSetHostCryptoProvider)>(m_module, "ZARNSetHostCryptoProvider");
        const auto initialize = Export<decltype(&ZARNInitialize)>(m_module, "ZARNInitialize");
        const auto getInterface = Export<decltype(&ZARNGetInterface)>(m_module, "ZARNGetInterface");
        // Looked up before initialize runs, so a missing export is found while there is nothing to
        // finalise.
        m_finalize = Export<decltype(&ZARNFinalize)>(m_module, "ZARNFinalize");
        if (const StatusCode status = initialize(); status != Status::Ok)
            throw std::runtime_error("ZARNInitialize answered " + std::to_string(status));
        if (getInterface(&m_interface) != Status::Ok) {
            // Initialisation has succeeded by now and must be paired here, as the handler below
            // only unloads.
            m_finalize();
            throw std::runtime_error("ZARNGetInterface failed");
        }
    } catch (...) {
        // The destructor does not run for an object whose constructor throws.
        Unload(m_module);
        throw;
    }
}

Library::~Library()
{
    // The pointer leads into the module, so this call must come before the unloading.
    m_finalize();
    Unload(m_module);
}
