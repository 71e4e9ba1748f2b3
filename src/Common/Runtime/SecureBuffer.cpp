#include "Common/Runtime/SecureBuffer.h"

namespace ZARNBase {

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
