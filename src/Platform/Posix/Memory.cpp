#include "Platform/Memory.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>

namespace Platform {
namespace {

// The kernel fetches the signal set before it looks at the operation. With an operation that does not exist, the call
// changes nothing, needs no descriptor and no privilege, and fails with EFAULT just when the set cannot be read.
bool IsPageReadable(uintptr_t page)
{
    constexpr int NoOperation = -1;
    constexpr size_t SignalSetSize = (NSIG - 1) / 8;
    // A null set is not fetched at all.
    return page != 0 && syscall(SYS_rt_sigprocmask, NoOperation, page, nullptr, SignalSetSize) != 0 && errno != EFAULT;
}

} // namespace

bool IsReadable(const void* start, size_t size) noexcept
{
    if (size == 0) return true;
    const auto first = reinterpret_cast<uintptr_t>(start);
    if (size - 1 > UINTPTR_MAX - first) return false;

    const auto pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    for (uintptr_t page = first / pageSize; page <= (first + size - 1) / pageSize; ++page) {
        if (!IsPageReadable(page * pageSize)) return false;
    }
    return true;
}

} // namespace Platform
