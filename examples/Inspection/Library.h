#pragma once

#include <ZARN/Exports.h>

#include <string>

/// The library's file, loaded as a host loads it at run time, with its five exports. ZARNInitialize is called here
/// and ZARNFinalize at the end, before the file is unloaded.
class Library {
public:
    /// \throws std::runtime_error if the file cannot be loaded, lacks an export or does not initialise.
    explicit Library(const std::string& path);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    /// Valid as long as this object.
    IZARN& Interface() const { return *m_interface; }

private:
    void* m_module = nullptr;
    decltype(&ZARNFinalize) m_finalize = nullptr;
    IZARN* m_interface = nullptr;
};
