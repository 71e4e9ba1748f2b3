/*
 * Generates ECDSA keys with the global generator and adds a signature test to the key check.
 */
#include "Cryptography/PublicKey/ECDSAKey.h"

#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/Signature/SignatureConsistencyCheck.h"

namespace ZARNBase {

ECDSAPrivateKey::ECDSAPrivateKey(const ECParameters& domain) : ECPrivateKey(GlobalPseudoRNG, domain) {}

bool ECDSAPrivateKey::CheckKey(RandomNumberGenerator& rng, bool strong) const
{
    // Signs only if strong is set and the point has passed the curve test.
    return ECPublicKey::CheckKey(rng, strong) && (!strong || SignatureConsistencyCheck(rng, *this, "EMSA1(SHA-1)"));
}

} // namespace ZARNBase
