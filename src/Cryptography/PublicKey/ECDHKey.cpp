/*
 * Creates an ECDH key pair by passing the global generator to ECPrivateKey.
 */
#include "Cryptography/PublicKey/ECDHKey.h"

#include "Common/Runtime/PseudoRNG.h"

namespace ZARNBase {

ECDHPrivateKey::ECDHPrivateKey(const ECParameters& domain) : ECPrivateKey(GlobalPseudoRNG, domain) {}

} // namespace ZARNBase
