#pragma once

// What the entities that sign new objects share.

#include "Common/Runtime/PseudoRNG.h"
#include "Provider/CodeTables.h"
#include "Provider/Entity.h"

#include <optional>
#include <string>
#include <utility>

/// The name of a HashAlgorithmId, or nothing for an id that is not one.
inline std::optional<std::string> HashNameOf(uint32_t hashId)
{
    if (!std::in_range<int32_t>(hashId) || !IsHashAlgorithmId(static_cast<int32_t>(hashId))) return std::nullopt;
    return std::string(HashAlgorithmName(static_cast<int32_t>(hashId)));
}

/// Makes the object, then the entity that holds it: TransformationFailed, CreationFailed.
template <class Class, class Interface, class Make>
StatusCode HandOutMade(Interface*& out, Make make) noexcept
{
    std::optional<decltype(make())> made;
    if (const StatusCode status = Guarded(Status::TransformationFailed, [&] {
            made.emplace(make());
            return Status::Ok;
        })) {
        return status;
    }
    return HandOutEntity<Class>(out, std::move(*made));
}
