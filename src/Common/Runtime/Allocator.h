#pragma once

#include <cstddef>
#include <string>

namespace ZARNBase {

/// The source of the memory of secure buffers.
class Allocator {
public:
    virtual ~Allocator() = default;

    /// Returns zeroed memory. \throws MemoryExhaustion
    virtual void* Allocate(size_t size) = 0;
    /// Wipes and releases a block from Allocate.
    virtual void Deallocate(void* block, size_t size) noexcept = 0;
    /// The name under which the library state registers the allocator.
    virtual std::string TypeName() const = 0;

    /// Called when the allocator joins the library state.
    virtual void Init() {}
    /// Called when the library state goes.
    virtual void Destroy() noexcept {}
};

class MallocAllocator final : public Allocator {
public:
    /// The library state's own. It is never destroyed, so a buffer may outlive the state.
    static MallocAllocator& Instance();

    void* Allocate(size_t size) override;
    void Deallocate(void* block, size_t size) noexcept override;
    std::string TypeName() const override { return "Malloc"; }
};

/// The global state's default allocator, or the one named "Malloc".
Allocator& GetAllocator(bool useDefault);

} // namespace ZARNBase
