#pragma once

#include <ZARN/ZARN.h>

#include <cstddef>

// An interface as a host in C or another language sees it: a table of functions at the object's start, each called
// with the object as its first argument, in the calling convention of the exports. The slot numbers are the contract.

/// The function at `slot` of the object's table. The arguments pass with exactly the types given.
template <class Result, class... Arguments>
Result CallSlot(void* object, size_t slot, Arguments... arguments)
{
    using Function = Result(ZARN_CALL*)(void*, Arguments...);
    void* const* table = *static_cast<void* const* const*>(object);
    return reinterpret_cast<Function>(table[slot])(object, arguments...);
}
