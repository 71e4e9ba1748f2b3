#pragma once

#include "Common/Algorithms/BlockCipher.h"

#include <memory>

namespace ZARNBase {

class AlgorithmFactory;
class SCANName;

/// The default provider's block cipher for a request, or null for a name it does not offer.
std::unique_ptr<BlockCipher> FindBaseBlockCipher(const SCANName& request);

} // namespace ZARNBase
