#include "Cryptography/Hash/HashLookup.h"

#include "Common/Algorithms/SCANName.h"

namespace ZARNBase {

std::unique_ptr<HashFunction> FindBaseHashFunction(const SCANName&)
{
    return nullptr;
}

} // namespace ZARNBase
