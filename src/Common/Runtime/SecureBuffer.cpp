#include "Common/Runtime/SecureBuffer.h"

#include "Common/Codecs/Hex.h"

namespace ZARNBase {

template <std::unsigned_integral T, bool UseDefaultAllocator>
void BasicBuffer<T, UseDefaultAllocator>::AssignHex(std::string_view text) requires std::same_as<T, uint8_t>
{
    // The constraint alone does not keep every compiler from instantiating the body for the word buffers.
    if constexpr (std::same_as<T, uint8_t>) Set(HexDecodeString(text, true));
}

template class BasicBuffer<uint8_t, true>;
template class BasicBuffer<uint8_t, false>;
template class BasicBuffer<uint32_t, true>;

SecureBuffer Concatenate(std::initializer_list<ByteSpan> pieces)
{
    SecureBuffer whole;
    for (const ByteSpan piece : pieces) whole.Append(piece);
    return whole;
}

} // namespace ZARNBase
