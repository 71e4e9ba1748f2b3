#include "Cryptography/Cipher/BlockCipherLookup.h"

#include "Common/Algorithms/SCANName.h"

namespace ZARNBase {

std::unique_ptr<BlockCipher> FindBaseBlockCipher(const SCANName&)
{
    return nullptr;
}

} // namespace ZARNBase
