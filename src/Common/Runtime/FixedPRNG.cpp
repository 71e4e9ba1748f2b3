#include "Common/Runtime/FixedPRNG.h"

namespace ZARNBase {

void FixedPRNG::Randomize(MutableByteSpan out)
{
    const size_t count = std::min(out.size(), m_bytes.size() - m_used);
    std::ranges::copy(m_bytes.Span().subspan(m_used, count), out.begin());
    m_used += count;
    if (count < out.size()) throw std::runtime_error("Fixed PRNG - out of bytes");
}

} // namespace ZARNBase
