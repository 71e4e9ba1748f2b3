#pragma once

#include "Common/Algorithms/PBKDF.h"

#include <memory>

namespace ZARNBase {

class AlgorithmFactory;
class SCANName;

/// The default provider's password-based key derivation for a request, or null. Inner algorithms come from `factory`.
std::unique_ptr<PBKDF> FindBasePBKDF(const SCANName& request, AlgorithmFactory& factory);

} // namespace ZARNBase
