#include "Cryptography/Cipher/PBKDFLookup.h"

#include "Common/Algorithms/SCANName.h"

namespace ZARNBase {

std::unique_ptr<PBKDF> FindBasePBKDF(const SCANName&, AlgorithmFactory&)
{
    return nullptr;
}

} // namespace ZARNBase
