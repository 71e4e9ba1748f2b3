#include "Common/Algorithms/BufferedComputation.h"

namespace ZARNBase {

void BufferedComputation::UpdateBigEndian(uint32_t value)
{
    std::array<uint8_t, sizeof value> bytes{};
    StoreBigEndian(value, bytes.data());
    Update(bytes);
}

void BufferedComputation::Final(MutableByteSpan out)
{
    const size_t length = OutputLength();
    ZARN_ASSERT(out.size() >= length, "The result fits the buffer");
    WriteResult(out.first(length));
}

SecureBuffer BufferedComputation::Final()
{
    SecureBuffer result(OutputLength());
    WriteResult(result);
    return result;
}

SecureBuffer BufferedComputation::Process(ByteSpan bytes)
{
    Update(bytes);
    return Final();
}

} // namespace ZARNBase
