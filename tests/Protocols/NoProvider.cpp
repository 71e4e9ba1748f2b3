#include "Provider/Entity.h"

// These tests make the protocol entities directly, with no top-level interface loaded to own them.
IZARN* CurrentProvider() noexcept
{
    return nullptr;
}
