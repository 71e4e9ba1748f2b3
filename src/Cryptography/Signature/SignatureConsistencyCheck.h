#pragma once

#include "Cryptography/PublicKey/PublicKey.h"

#include <string_view>

namespace ZARNBase {

/// Whether the key signs a random message so that its public part accepts that message and refuses a changed one.
bool SignatureConsistencyCheck(RandomNumberGenerator& rng, const PrivateKey& key, std::string_view encoding);

} // namespace ZARNBase
