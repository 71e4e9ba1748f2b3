#pragma once

#include "Common/Pipes/DataSource.h"
#include "Common/Runtime/SecureBuffer.h"

// RFC 7468.

namespace ZARNBase {

inline constexpr size_t PEMLineWidth = 64;
inline constexpr size_t PEMSearchLimit = 4096;

/// Header line, Base64 body in lines of `width` characters, each ending in a line feed, and trailer line.
std::string PEMEncode(ByteSpan bytes, std::string_view label, size_t width = PEMLineWidth);
inline std::string PEMEncodeBytes(ByteSpan bytes, std::string_view label, size_t width = PEMLineWidth)
{
    return PEMEncode(bytes, label, width);
}

/// Consumes the source up to the end of its first PEM block and appends that block's label to `label`.
/// \throws DecodingError
SecureBuffer PEMDecode(DataSource& source, std::string& label);
/// The same, but any other label is a DecodingError.
SecureBuffer PEMDecodeWithLabel(DataSource& source, std::string_view expected);

/// Whether the next `limit` bytes hold a PEM header whose label starts with `label`.
bool PEMMatches(const DataSource& source, std::string_view label = {}, size_t limit = PEMSearchLimit);
/// Whether the next byte starts a SEQUENCE. \throws StreamError if there is none.
bool LooksLikeDER(const DataSource& source);

} // namespace ZARNBase
