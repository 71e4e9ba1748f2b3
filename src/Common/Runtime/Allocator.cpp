#include "Common/Runtime/Allocator.h"

#include "Common/Runtime/Bytes.h"
#include "Common/Runtime/Exceptions.h"
#include "Common/Runtime/LibraryState.h"

#include <cstdlib>

namespace ZARNBase {

MallocAllocator& MallocAllocator::Instance()
{
    // As a member of a union it is left alone at exit.
    static constinit union Lasting {
        constexpr Lasting() : allocator() {}
        ~Lasting() {} // NOLINT(modernize-use-equals-default): a defaulted one would be deleted.
        MallocAllocator allocator;
    } lasting;
    return lasting.allocator;
}

void* MallocAllocator::Allocate(size_t size)
{
    // Not calloc, which bypasses the C library's per-thread cache of small blocks.
    void* block = std::malloc(size);
    if (!block) throw MemoryExhaustion();
    Wipe(block, size);
    return block;
}

void MallocAllocator::Deallocate(void* block, size_t size) noexcept
{
    if (!block) return;
    Wipe(block, size);
    std::free(block);
}

Allocator& GetAllocator(bool useDefault)
{
    Allocator* allocator = GlobalState().GetAllocator(useDefault ? "" : "Malloc");
    if (!allocator) throw InternalError("Couldn't find an allocator to use");
    return *allocator;
}

} // namespace ZARNBase
