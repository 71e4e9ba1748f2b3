#include "Cryptography/KeyAgreement/DHKeyAgreeOperation.h"

#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/PublicKey/NumberTheory.h"

namespace ZARNBase {

DHKeyAgreeOperation::DHKeyAgreeOperation(const DHPrivateKey& key)
    : m_group(key.Group()), m_power(ModularPowering::WithFixedExponent(key.X(), m_group.P()))
{
    const BigInteger& p = m_group.P();
    const BigInteger k(GlobalPseudoRNG, p.Bits() - 1);
    m_blinder = Blinder(k, m_power.ComputeForBase(InverseMod(k, p)), p);
}

SecureBuffer DHKeyAgreeOperation::Agree(ByteSpan peerValue)
{
    const BigInteger peer(peerValue);
    // A multiple of p fails as its power would.
    if ((peer % m_group.P()).IsZero()) throw std::invalid_argument("To modular powering argument must be more then 0");
    // With 1, or an element of small order, a false chip would know the secret without knowing any key.
    if (!m_group.IsValidPublicValue(peer)) throw std::invalid_argument("DH - invalid public value");

    const BigInteger secret = m_blinder.Unblind(m_power.ComputeForBase(m_blinder.Blind(peer)));
    return BigInteger::EncodeFixed(secret, m_group.P().Bytes());
}

} // namespace ZARNBase
