#include "Cryptography/MAC/MACLookup.h"

#include "Common/Algorithms/SCANName.h"

namespace ZARNBase {

std::unique_ptr<MessageAuthenticationCode> FindBaseMAC(const SCANName&, AlgorithmFactory&)
{
    return nullptr;
}

} // namespace ZARNBase
