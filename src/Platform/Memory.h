#pragma once

#include <cstddef>

namespace Platform {

/// Whether every byte of a range can be read without a fault. Asking touches nothing.
bool IsReadable(const void* start, size_t size) noexcept;

} // namespace Platform
