#include "Cryptography/PublicKey/RSAKey.h"

#include "Common/Runtime/Text.h"
#include "Cryptography/PublicKey/NumberTheory.h"
#include "Cryptography/PublicKey/Primes.h"
#include "Cryptography/Signature/SignatureConsistencyCheck.h"

namespace ZARNBase {
namespace {

constexpr size_t MinGeneratedBits = 512;

} // namespace

RSAPrivateKey::RSAPrivateKey(const ZARNBase::AlgorithmIdentifier&, ByteSpan keyBits, RandomNumberGenerator& rng)
    : IFPrivateKey(keyBits)
{
    LoadCheck(rng);
}

RSAPrivateKey::RSAPrivateKey(RandomNumberGenerator& rng, const BigInteger& p, const BigInteger& q, const BigInteger& e,
                             const BigInteger& d, const BigInteger& n)
{
    SetComponents(p, q, e, d, n);
    LoadCheck(rng);
}

RSAPrivateKey::RSAPrivateKey(RandomNumberGenerator& rng, size_t bits, uint32_t e)
{
    if (bits < MinGeneratedBits) {
        throw std::invalid_argument(AlgorithmName() + " - can't make a key that is only " + ToString(bits) +
                                    " bits long");
    }
    if (e < 3 || e % 2 == 0) throw std::invalid_argument(AlgorithmName() + " - invalid encryption exponent");

    // With the top two bits of each prime set, the product has all its bits.
    const BigInteger p = RandomPrime(rng, bits - bits / 2, e);
    const BigInteger q = RandomPrime(rng, bits / 2, e);
    SetComponents(p, q, e, 0, 0);
    ZARN_ASSERT(N().Bits() == bits, "RSA - generated modulus of the wrong size");
    GenerationCheck(rng);
}

bool RSAPrivateKey::CheckKey(RandomNumberGenerator& rng, bool strong) const
{
    if (!IFPrivateKey::CheckKey(rng, strong)) return false;
    if (!strong) return true;
    return E() * D() % LCM(P() - 1, Q() - 1) == 1 && SignatureConsistencyCheck(rng, *this, "EMSA4(SHA-1)");
}

} // namespace ZARNBase
