#include "Cryptography/PublicKey/DHKey.h"

#include "Cryptography/PublicKey/NumberTheory.h"

namespace ZARNBase {

// Finding a short exponent takes the square root of its range, so twice the strength of the field is enough.
DHPrivateKey::DHPrivateKey(RandomNumberGenerator& rng, const FFGroup& group, const BigInteger& x)
    : FFPrivateKey(group, x.IsZero() ? BigInteger(rng, 2 * DHExponentSize(group.P().Bits())) : x)
{
    CheckNewKey(rng, x.IsZero());
}

DHPrivateKey::DHPrivateKey(const ZARNBase::AlgorithmIdentifier& algorithm, ByteSpan keyBits, RandomNumberGenerator& rng)
    : FFPrivateKey(algorithm, keyBits, FFGroupFormat::X942)
{
    LoadCheck(rng);
}

SecureBuffer DHPrivateKey::PublicValue() const
{
    return BigInteger::EncodeFixed(Y(), Group().P().Bytes());
}

} // namespace ZARNBase
