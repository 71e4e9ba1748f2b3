/*
 * Holds the numbers of an RSA-type key and converts them to and from DER. A public key built from
 * values or from DER passes CheckPublicValues at once. A private key is read whole from DER or
 * completed by SetComponents, and the relations between its numbers are tested in CheckKey. The
 * private decoder and encoder list the same eight fields, so their order must change in both
 * together.
 */
#include "Cryptography/PublicKey/IFKey.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Cryptography/PublicKey/NumberTheory.h"
#include "Cryptography/PublicKey/Primes.h"

namespace ZARNBase {
namespace {

constexpr uint32_t TwoPrimeVersion = 0;

// The LCM is even for odd primes, so an even e has no inverse modulo it, and half of it is used
// instead. For p = 7 and q = 11 the LCM is 30: e = 7 gives 13, while e = 2 gives 8, modulo 15.
BigInteger PrivateExponent(const BigInteger& p, const BigInteger& q, const BigInteger& e)
{
    const BigInteger order = LCM(p - 1, q - 1);
    return InverseMod(e, e.IsEven() ? order >> 1 : order);
}

} // namespace

IFPublicKey::IFPublicKey(const BigInteger& n, const BigInteger& e) : m_n(n), m_e(e)
{
    CheckPublicValues();
}

IFPublicKey::IFPublicKey(ByteSpan keyBits)
{
    BERDecoder(keyBits)
        .BeginConstructed(ASN1Tag::Sequence)
        .DecodeInteger(m_n)
        .DecodeInteger(m_e)
        .ExpectEnd()
        .EndConstructed();
    CheckPublicValues();
}

void IFPublicKey::CheckPublicValues() const
{
    // RFC 8017, 3.1. With e = 1 a signature would be its own padded digest, which anyone can compute.
    if (m_e < 3 || m_e.IsEven() || m_n <= m_e || m_n.IsEven()) {
        // Not AlgorithmName: the key is still being built.
        throw std::invalid_argument("RSA - invalid public Key");
    }
}

bool IFPublicKey::CheckKey(RandomNumberGenerator&, bool) const
{
    return m_n >= 35 && m_n.IsOdd() && m_e >= 2;
}

// One bit less than n has, so that every value of this length is below n: n = 3233 has 12 bits,
// and 11 bits reach only 2047. The test for zero keeps the subtraction from wrapping.
size_t IFPublicKey::MaxInputBits() const
{
    return m_n.IsZero() ? 0 : m_n.Bits() - 1;
}

AlgorithmIdentifier IFPublicKey::AlgorithmIdentifier() const
{
    // The type is qualified because the method of the same name hides it here.
    return {AlgorithmOID(), ZARNBase::AlgorithmIdentifier::ParameterEncoding::NullParameters};
}

SecureBuffer IFPublicKey::KeyBits() const
{
    return WrapInSequence(DEREncoder().EncodeInteger(m_n).EncodeInteger(m_e).TakeContents());
}

IFPrivateKey::IFPrivateKey(ByteSpan keyBits)
{
    BERDecoder decoder(keyBits);
    BERDecoder fields = decoder.BeginConstructed(ASN1Tag::Sequence);
    fields.DecodeAndCheck(TwoPrimeVersion, "Unknown PKCS#1 key format Version");
    for (BigInteger* value : {&m_n, &m_e, &m_d, &m_p, &m_q, &m_d1, &m_d2, &m_c}) fields.DecodeInteger(*value);
    fields.EndConstructed();
}

void IFPrivateKey::SetComponents(const BigInteger& p, const BigInteger& q, const BigInteger& e, const BigInteger& d,
                                 const BigInteger& n)
{
    m_n = n.IsZero() ? p * q : n;
    m_e = e;
    m_d = d.IsZero() ? PrivateExponent(p, q, e) : d;
    m_p = p;
    m_q = q;
    // These remainders need the final m_d, given or computed. With p = 7, q = 11 and d = 13 they
    // are 1 and 3, and the inverse of q below is 2.
    m_d1 = m_d % (p - 1);
    m_d2 = m_d % (q - 1);
    m_c = InverseMod(q, p);
}

bool IFPrivateKey::CheckKey(RandomNumberGenerator& rng, bool strong) const
{
    // The cheap tests come first. The lower limits on p and q also keep the divisors p - 1 and q -
    // 1 of the strong test above zero.
    if (!IFPublicKey::CheckKey(rng, strong) || m_d < 2 || m_p < 3 || m_q < 3 || m_p * m_q != m_n) return false;
    if (!strong) return true;

    if (m_d1 != m_d % (m_p - 1) || m_d2 != m_d % (m_q - 1) || m_c != InverseMod(m_q, m_p)) return false;
    return IsPrime(m_p, rng) && IsPrime(m_q, rng);
}

SecureBuffer IFPrivateKey::PKCS8KeyBits() const
{
    DEREncoder encoder;
    encoder.BeginConstructed(ASN1Tag::Sequence).EncodeUInt32(TwoPrimeVersion);
    for (const BigInteger* value : {&m_n, &m_e, &m_d, &m_p, &m_q, &m_d1, &m_d2, &m_c}) encoder.EncodeInteger(*value);
    return encoder.EndConstructed().TakeContents();
}

} // namespace ZARNBase
