#pragma once

#include <memory>

namespace Platform {

/// A lock that its owning thread may enter again; each Enter needs its Leave.
class CriticalSection {
public:
    CriticalSection();
    ~CriticalSection();

    void Enter() noexcept;
    void Leave() noexcept;

private:
    struct Native;
    std::unique_ptr<Native> m_native;
};

} // namespace Platform
