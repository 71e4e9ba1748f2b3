/*
 * Builds both convenience calls on the virtual Randomize, so a derived generator's own output
 * serves them.
 */
#include "Common/Runtime/RandomNumberGenerator.h"

namespace ZARNBase {

uint8_t RandomNumberGenerator::NextByte()
{
    uint8_t byte = 0;
    Randomize({&byte, 1});
    return byte;
}

SecureBuffer RandomNumberGenerator::Generate(size_t size)
{
    SecureBuffer bytes(size);
    Randomize(bytes);
    return bytes;
}

} // namespace ZARNBase
