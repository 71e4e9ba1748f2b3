/*
 * Turns byte strings into numbers, puts them through RSA's public or private function and encodes
 * the results. Both directions refuse an input that is not below the modulus before any powering.
 * The private direction runs between a blinding and an unblinding step, and decryption also raises
 * its result back to e and compares it with the input.
 */
#include "Cryptography/Signature/RSAOperations.h"

#include "Common/Runtime/PseudoRNG.h"

namespace ZARNBase {
namespace {

// Gives the blinder k^e and the inverse of k, since (x*k^e)^d = x^d*k. With n = 33, e = 3, d = 7
// and k = 2 these are 8 and 17: x = 4 becomes 32, its power is 32, and 32*17 mod 33 is 16, which
// is 4^7 mod 33.
Blinder MakeBlinder(const BigInteger& n, const BigInteger& e)
{
    for (;;) {
        // One bit shorter than n, which keeps k below n as Apply requires.
        const BigInteger k(GlobalPseudoRNG, n.Bits() - 1);
        // Only a key with a tiny prime ever needs a second draw.
        if (const std::optional<BigInteger> inverse = InvertSecret(k, n)) {
            return Blinder(RSAPublicFunction(n, e).Apply(k), *inverse, n);
        }
    }
}

} // namespace

SecureBuffer RSAPublicOperation::VerifyMessageRecovery(ByteSpan signature)
{
    return BigInteger::Encode(PublicOperation(BigInteger(signature)));
}

SecureBuffer RSAPublicOperation::Encrypt(ByteSpan message, RandomNumberGenerator&)
{
    return BigInteger::EncodeFixed(PublicOperation(BigInteger(message)), m_key.N().Bytes());
}

BigInteger RSAPublicOperation::PublicOperation(const BigInteger& x)
{
    if (x >= m_key.N()) throw std::invalid_argument("RSA public operation - input is too large");
    if (std::max(m_key.N().Bits(), m_key.E().Bits()) > MaxKeyBits) {
        throw std::invalid_argument("RSA public operation - key is too large");
    }
    return m_function.Apply(x);
}

// Keeps a reference to the key, which must outlive the operation.
RSAPrivateOperation::RSAPrivateOperation(const RSAPrivateKey& key)
    : m_key(key), m_function(key), m_powerE(ModularPowering::WithFixedExponent(key.E(), key.N())),
      m_blinder(MakeBlinder(key.N(), key.E()))
{
}

SecureBuffer RSAPrivateOperation::Sign(ByteSpan message, RandomNumberGenerator&)
{
    return BigInteger::EncodeFixed(PrivateOperation(BigInteger(message)), m_key.N().Bytes());
}

SecureBuffer RSAPrivateOperation::Decrypt(ByteSpan message)
{
    const BigInteger x(message);
    const BigInteger m = PrivateOperation(x);
    // A fault in one half of the computation would give a prime away.
    ZARN_ASSERT(x == m_powerE.ComputeForBase(m), "RSA private operation - failed consistency check");
    return BigInteger::Encode(m);
}

BigInteger RSAPrivateOperation::PrivateOperation(const BigInteger& x)
{
    if (x >= m_key.N()) throw std::invalid_argument("RSA private operation - input is too large");
    return m_blinder.Unblind(m_function.Apply(m_blinder.Blind(x)));
}

} // namespace ZARNBase
