/*
 * Creates or loads a DSA private key and has it checked before the constructor returns.
 */
#include "Cryptography/PublicKey/DSAKey.h"

#include "Cryptography/Signature/SignatureConsistencyCheck.h"

namespace ZARNBase {

// A zero x asks for a random one, whose range depends on the group's q.
DSAPrivateKey::DSAPrivateKey(RandomNumberGenerator& rng, const FFGroup& group, const BigInteger& x)
    : FFPrivateKey(group, x.IsZero() ? RandomInteger(rng, 2, group.Q() - 1) : x)
{
    CheckNewKey(rng, x.IsZero());
}

DSAPrivateKey::DSAPrivateKey(const ZARNBase::AlgorithmIdentifier& algorithm, ByteSpan keyBits,
                             RandomNumberGenerator& rng)
    : FFPrivateKey(algorithm, keyBits, FFGroupFormat::X957)
{
    LoadCheck(rng);
}

bool DSAPrivateKey::CheckKey(RandomNumberGenerator& rng, bool strong) const
{
    // The test for q comes first because the last comparison relies on it. The signature check is
    // left for strong checks of keys that pass these tests.
    if (!Group().HasQ() || !FFPrivateKey::CheckKey(rng, strong) || X() >= Group().Q()) return false;
    return !strong || SignatureConsistencyCheck(rng, *this, "EMSA1(SHA-1)");
}

} // namespace ZARNBase
