#include "Cryptography/Signature/DSAOperations.h"

#include "Cryptography/PublicKey/NumberTheory.h"

namespace ZARNBase {
namespace {

/// In a sound group a second attempt is all but unheard of; in a made-up one every attempt may fail.
constexpr size_t MaxSigningAttempts = 64;

/// The nonce plus q or 2q, whichever has one bit more than q: the same power of g, in a time that does not tell how
/// many leading zeros the nonce has.
BigInteger WithFixedLength(const BigInteger& nonce, const BigInteger& q)
{
    const BigInteger once = nonce + q;
    return nonce + q * (2 - uint64_t{once.GetBit(q.Bits())});
}

} // namespace

DSASignatureOperation::DSASignatureOperation(const DSAPrivateKey& key)
    : m_key(key), m_reducerQ(key.Group().Q()),
      m_powerG(ModularPowering::WithFixedBase(key.Group().G(), key.Group().P()))
{
}

SecureBuffer DSASignatureOperation::Sign(ByteSpan message, RandomNumberGenerator& rng)
{
    rng.AddEntropy(message);
    const BigInteger& q = m_reducerQ.Modulus();
    const BigInteger digest(message);

    for (size_t attempt = 0; attempt < MaxSigningAttempts; ++attempt) {
        const BigInteger k = RandomNonce(rng, q);
        const BigInteger r = m_reducerQ.Reduce(m_powerG.ComputeForExponent(WithFixedLength(k, q)));
        const BigInteger s = m_reducerQ.Multiply(InverseMod(k, q), MulAdd(m_key.X(), r, digest));
        if (r.IsNonZero() && s.IsNonZero())
            return Concatenate({BigInteger::EncodeFixed(r, q.Bytes()), BigInteger::EncodeFixed(s, q.Bytes())});
    }
    throw std::invalid_argument("FF subgroup is invalid");
}

DSAVerificationOperation::DSAVerificationOperation(const DSAPublicKey& key)
    : m_key(key), m_reducerQ(key.Group().Q()), m_reducerP(key.Group().P()),
      m_powerG(ModularPowering::WithFixedBase(key.Group().G(), key.Group().P())),
      m_powerY(ModularPowering::WithFixedBase(key.Y(), key.Group().P()))
{
}

bool DSAVerificationOperation::Verify(ByteSpan message, ByteSpan signature)
{
    const BigInteger& q = m_reducerQ.Modulus();
    const size_t size = q.Bytes();
    if (signature.size() != 2 * size || message.size() > size) return false;

    const BigInteger r(signature.first(size));
    const BigInteger s(signature.last(size));
    if (r.IsZero() || r >= q || s >= q) return false;
    const BigInteger w = InverseMod(s, q);
    if (w.IsZero()) return false;

    const BigInteger fromDigest = m_powerG.ComputeForExponent(m_reducerQ.Multiply(BigInteger(message), w));
    const BigInteger fromKey = m_powerY.ComputeForExponent(m_reducerQ.Multiply(r, w));
    return m_reducerQ.Reduce(m_reducerP.Multiply(fromDigest, fromKey)) == r;
}

} // namespace ZARNBase
