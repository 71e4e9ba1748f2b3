#include "Common/BigInteger/BigInteger.h"
#include "Common/Runtime/RandomNumberGenerator.h"

namespace ZARNBase {
namespace {

/// Uniform in [0, 2^bits).
BigInteger RandomBits(RandomNumberGenerator& rng, size_t bits)
{
    BigInteger value(rng.Generate((bits + 7) / 8));
    value.MaskBits(bits);
    return value;
}

} // namespace

BigInteger::BigInteger(RandomNumberGenerator& rng, size_t bits)
{
    Randomize(rng, bits);
}

void BigInteger::Randomize(RandomNumberGenerator& rng, size_t bits)
{
    *this = bits == 0 ? BigInteger() : RandomBits(rng, bits);
    if (bits != 0 && rng.Name() != "FixedPRNG") SetBit(bits - 1);
}

BigInteger RandomInteger(RandomNumberGenerator& rng, const BigInteger& min, const BigInteger& max)
{
    const BigInteger range = max - min;
    if (range <= 0) throw std::invalid_argument("Invalid minimum/maximum values");
    return min + BigInteger(rng, range.Bits() + 2) % range;
}

// By rejection (FIPS 186-4, B.2.2): the slightest bias in the nonces of many signatures gives the private key away.
BigInteger RandomNonce(RandomNumberGenerator& rng, const BigInteger& order)
{
    if (order < 2) throw std::invalid_argument("Invalid minimum/maximum values");
    for (;;) {
        BigInteger nonce = RandomBits(rng, order.Bits());
        if (nonce.IsNonZero() && nonce < order) return nonce;
    }
}

} // namespace ZARNBase
