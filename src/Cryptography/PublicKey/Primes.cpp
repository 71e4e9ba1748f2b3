/*
 * Tests numbers for primality and generates random primes. RandomPrime draws a candidate and walks
 * up from it in strides that keep its residue, while Sieve follows along and rejects most values
 * cheaply. Survivors go through GCD and then IsPrime. A walk that outgrows the size or runs too
 * long starts again from a new candidate.
 */
#include "Cryptography/PublicKey/Primes.h"

#include "Common/Runtime/RandomNumberGenerator.h"
#include "Common/Runtime/Text.h"
#include "Cryptography/PublicKey/MillerRabinTest.h"
#include "Cryptography/PublicKey/NumberTheory.h"
#include "Cryptography/PublicKey/SmallPrimes.h"

namespace ZARNBase {
namespace {

constexpr size_t MaxNonceBits = 64;
constexpr size_t MaxSieveSteps = 4096;

/// The residues of a candidate modulo the first small primes. They are as secret as the prime that it becomes.
class Sieve {
public:
    Sieve(const BigInteger& candidate, size_t size) : m_residues(std::min(size, SmallPrimeCount))
    {
        for (size_t i = 0; i < m_residues.size(); ++i) m_residues[i] = candidate % SmallPrimes[i];
    }

    /// Follows the candidate by a step; returns whether it is then free of these factors.
    bool Advance(uint32_t step)
    {
        // Every residue is updated, even after one reaches zero, because the next step builds on
        // them all.
        for (size_t i = 0; i < m_residues.size(); ++i)
            m_residues[i] = (m_residues[i] + step % SmallPrimes[i]) % SmallPrimes[i];
        return std::ranges::find(m_residues, 0U) == m_residues.end();
    }

private:
    WordBuffer m_residues;
};

BigInteger RandomTinyPrime(RandomNumberGenerator& rng, size_t bits)
{
    // Rows are for 2, 3 and 4 bits, so `bits` must lie in that range.
    constexpr uint8_t Primes[][2] = {{3, 2}, {7, 5}, {13, 11}};
    return Primes[bits - 2][rng.NextByte() % 2];
}

BigInteger RandomCandidate(RandomNumberGenerator& rng, size_t bits, uint32_t equivalent, uint32_t modulus)
{
    BigInteger candidate(rng, bits);
    // With two top bits, the product of two such primes has all the bits of both.
    for (const size_t bit : {bits - 1, bits - 2, size_t{0}}) candidate.SetBit(bit);
    const uint32_t residue = candidate % modulus;
    // Adding the modulus keeps the difference positive, and 64 bits keep it from wrapping. For 3
    // (mod 4) and residue 1, it adds 3 + 4 - 1 = 6. The sum may outgrow `bits`, which the caller
    // checks.
    if (residue != equivalent) candidate += uint64_t{equivalent} + modulus - residue;
    return candidate;
}

} // namespace

bool IsPrime(const BigInteger& n, RandomNumberGenerator& rng, uint32_t level)
{
    if (n <= 2 || n.IsEven()) return n == 2;
    // The table holds the odd primes below 2^16 in order, so within its range the answer is exact
    // and one word holds n.
    if (n <= SmallPrimes.back()) return std::ranges::binary_search(SmallPrimes, n.WordAt(0));

    MillerRabinTest test(n);
    // Two bits fewer than n keep the nonce below n - 1; the loop below skips 0 and 1, which would
    // tell nothing.
    const size_t nonceBits = std::min(n.Bits() - 2, MaxNonceBits);
    for (size_t round = MillerRabinRounds(n.Bits(), level); round > 0; --round) {
        BigInteger nonce;
        while (nonce < 2) nonce.Randomize(rng, nonceBits);
        if (!test.PassesTest(nonce)) return false;
    }
    return true;
}

BigInteger RandomPrime(RandomNumberGenerator& rng, size_t bits, const BigInteger& coprime, uint32_t equivalent,
                       uint32_t modulus)
{
    if (bits <= 1) throw std::invalid_argument(Join({"Can't make a prime of ", ToString(bits), " bits"}));
    // Returns before the other arguments are checked, as they do not apply to such small primes.
    if (bits <= 4) return RandomTinyPrime(rng, bits);
    if (coprime <= 0) throw std::invalid_argument("Co-prime must be more then 0");
    if (modulus == 0 || modulus % 2 == 1) throw std::invalid_argument("Invalid modulus value");
    // An odd start and an even stride keep each candidate odd.
    if (equivalent >= modulus || equivalent % 2 == 0)
        throw std::invalid_argument("Equivalent must be less then modulus and odd");

    const BigInteger stride = modulus;
    for (;;) {
        BigInteger p = RandomCandidate(rng, bits, equivalent, modulus);
        Sieve sieve(p, bits / 2);
        for (size_t step = 0; step < MaxSieveSteps; ++step) {
            p += stride;
            if (p.Bits() > bits) break;
            // Cheapest test first. Advance must also run on every step, or its residues would fall
            // behind p.
            if (sieve.Advance(modulus) && GCD(p - 1, coprime) == 1 && IsPrime(p, rng)) return p;
        }
    }
}

} // namespace ZARNBase
