/*
 * Supplies the shared behaviour of key classes: AlgorithmName leads to the OID, and a failed
 * CheckKey becomes an exception.
 */
#include "Cryptography/PublicKey/PublicKey.h"

#include "Common/ASN1/OIDNames.h"

namespace ZARNBase {

OID PublicKey::AlgorithmOID() const
{
    try {
        return StringToOID(AlgorithmName());
    } catch (const SearchError&) {
        // Replaces the lookup's message with one that names the algorithm.
        throw SearchError("Pulic key algorithm " + AlgorithmName() + " has no defined OIDs");
    }
}

void PublicKey::LoadCheck(RandomNumberGenerator& rng) const
{
    if (!CheckKey(rng, true)) throw std::invalid_argument(AlgorithmName() + " - invalid public Key");
}

void PrivateKey::LoadCheck(RandomNumberGenerator& rng) const
{
    if (!CheckKey(rng, true)) throw std::invalid_argument(AlgorithmName() + " - invalid private Key");
}

void PrivateKey::GenerationCheck(RandomNumberGenerator& rng) const
{
    // A new key that fails points to the generator, not to bad input.
    if (!CheckKey(rng, true)) throw SelftestFailure(AlgorithmName() + " private key generation failed");
}

} // namespace ZARNBase
