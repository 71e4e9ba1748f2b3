#pragma once

#include "Handles.h"

#include <initializer_list>
#include <optional>

// BER-TLV data objects (ISO/IEC 7816-4, 5.2), as commands, responses and files carry them. Tags are written as their
// bytes read as one number: 0x7F21, 0x5F1F, 0x80.

/// A data object with a DER length.
Bytes Tlv(uint32_t tag, ByteView value);

Bytes Join(std::initializer_list<ByteView> parts);

/// The value of the first object with the tag among the objects that follow one another in `objects`; nothing if
/// there is none before the bytes end or stop being well formed.
std::optional<Bytes> FindValue(ByteView objects, uint32_t tag);

/// The whole length, header included, of the object that `header` starts with; nothing if the header is incomplete.
std::optional<size_t> ObjectLength(ByteView header);
