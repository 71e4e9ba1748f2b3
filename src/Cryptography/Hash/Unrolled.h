#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace ZARNBase {

/// Calls step(std::integral_constant<size_t, I>{}) for I = 0 to Count - 1, written out at compile time, so that the
/// step can pick its constants and rotate its working variables by I at no cost.
template <size_t Count, class Step>
inline void Unrolled(Step&& step)
{
    [&]<size_t... I>(std::index_sequence<I...>)
    {
        (step(std::integral_constant<size_t, I>{}), ...);
    }
    (std::make_index_sequence<Count>{});
}

} // namespace ZARNBase
