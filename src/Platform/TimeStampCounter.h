#pragma once

#include <cstdint>

namespace Platform {

/// The processor's cycle counter; on a processor without a known one, the finest clock that there is.
uint64_t ReadTimeStampCounter() noexcept;

} // namespace Platform
