#pragma once

#include "Common/Algorithms/HashFunction.h"

#include <memory>

namespace ZARNBase {

class AlgorithmFactory;
class SCANName;

/// The default provider's hash function or checksum for a request, or null for a name it does not offer.
std::unique_ptr<HashFunction> FindBaseHashFunction(const SCANName& request);

} // namespace ZARNBase
