/*
 * Builds RSA private keys from encoded fields, given numbers or fresh random primes, and puts each
 * through the strong CheckKey before the constructor returns.
 */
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

    // With the top two bits of each prime set, the first product has all its bits already.
    BigInteger p;
    BigInteger q;
    do {
        // Passing e as the co-prime keeps it free of common factors with p - 1 and q - 1, without
        // which no d exists. An odd size gives p the extra bit: 1025 splits into 513 and 512.
        p = RandomPrime(rng, (bits + 1) / 2, e);
        q = RandomPrime(rng, bits - p.Bits(), e);
    } while ((p * q).Bits() != bits);
    // The zeros ask for d and n to be computed.
    SetComponents(p, q, e, 0, 0);
    GenerationCheck(rng);
}

bool RSAPrivateKey::CheckKey(RandomNumberGenerator& rng, bool strong) const
{
    if (!IFPrivateKey::CheckKey(rng, strong)) return false;
    if (!strong) return true;
    // For p = 5, q = 11 and e = 3, the LCM of 4 and 10 is 20, and d = 7 passes as 21 % 20 = 1. A
    // trial signature follows.
    return E() * D() % LCM(P() - 1, Q() - 1) == 1 && SignatureConsistencyCheck(rng, *this, "EMSA4(SHA-1)");
}

} // namespace ZARNBase
