#pragma once

#include "Common/Algorithms/MessageAuthenticationCode.h"

#include <memory>

namespace ZARNBase {

class AlgorithmFactory;
class SCANName;

/// The default provider's MAC for a request, or null. Inner algorithms come from `factory`. \throws AlgorithmNotFound
/// for an inner name nobody offers.
std::unique_ptr<MessageAuthenticationCode> FindBaseMAC(const SCANName& request, AlgorithmFactory& factory);

} // namespace ZARNBase
