#pragma once

#include <ZARN/Status.h>

#include <cstddef>
#include <optional>
#include <string_view>

// Texts of fixed limits, to and from the host.

/// The host's text, where null is the empty text; nothing for one of more than `limit` characters. Reads no further
/// than that takes.
std::optional<std::string_view> TextUpTo(const char* text, size_t limit) noexcept;

/// Writes a text and its terminator into a buffer of `limit` + 1 bytes; FieldTooLong, writing nothing, if it does not
/// fit.
StatusCode CopyTextUpTo(std::string_view text, size_t limit, char* out) noexcept;
