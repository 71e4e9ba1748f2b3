#include "Platform/Memory.h"

#include <windows.h>

#include <cstdint>

namespace Platform {

bool IsReadable(const void* start, size_t size) noexcept
{
    constexpr DWORD Readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                               PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;

    for (const auto* next = static_cast<const char*>(start); size > 0;) {
        MEMORY_BASIC_INFORMATION region{};
        if (VirtualQuery(next, &region, sizeof region) == 0) return false;
        if (region.State != MEM_COMMIT || !(region.Protect & Readable) || (region.Protect & PAGE_GUARD)) return false;

        const size_t inRegion = region.RegionSize - static_cast<size_t>(next - static_cast<char*>(region.BaseAddress));
        if (inRegion >= size) break;
        next += inRegion;
        size -= inRegion;
    }
    return true;
}

} // namespace Platform
