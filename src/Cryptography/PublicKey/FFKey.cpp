#include "Cryptography/PublicKey/FFKey.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Cryptography/PublicKey/NumberTheory.h"

namespace ZARNBase {
namespace {

FFGroup DecodeGroup(const AlgorithmIdentifier& algorithm, FFGroupFormat format)
{
    FFGroup group;
    group.BERDecode(algorithm.parameters, format);
    return group;
}

BigInteger DecodeValue(ByteSpan keyBits)
{
    BigInteger value;
    BERDecoder(keyBits).DecodeInteger(value);
    return value;
}

BigInteger PublicValueOf(const BigInteger& x, const FFGroup& group)
{
    return PowerMod(group.G(), x, group.P());
}

} // namespace

FFPublicKey::FFPublicKey(const ZARNBase::AlgorithmIdentifier& algorithm, ByteSpan keyBits, FFGroupFormat format)
    : m_group(DecodeGroup(algorithm, format)), m_y(DecodeValue(keyBits))
{
}

bool FFPublicKey::CheckKey(RandomNumberGenerator& rng, bool strong) const
{
    return m_y >= 2 && m_y < m_group.P() && m_group.Verify(rng, strong);
}

AlgorithmIdentifier FFPublicKey::AlgorithmIdentifier() const
{
    return {AlgorithmOID(), m_group.DEREncode(GroupFormat())};
}

SecureBuffer FFPublicKey::KeyBits() const
{
    return DEREncoder().EncodeInteger(m_y).TakeContents();
}

FFPrivateKey::FFPrivateKey(const FFGroup& group, BigInteger x) : m_x(std::move(x))
{
    m_group = group;
    m_y = PublicValueOf(m_x, m_group);
}

FFPrivateKey::FFPrivateKey(const ZARNBase::AlgorithmIdentifier& algorithm, ByteSpan keyBits, FFGroupFormat format)
{
    m_group = DecodeGroup(algorithm, format);
    m_x = DecodeValue(keyBits);
    m_y = PublicValueOf(m_x, m_group);
}

bool FFPrivateKey::CheckKey(RandomNumberGenerator& rng, bool strong) const
{
    if (m_x < 2 || m_x >= m_group.P() || !FFPublicKey::CheckKey(rng, strong)) return false;
    return !strong || m_y == PublicValueOf(m_x, m_group);
}

SecureBuffer FFPrivateKey::PKCS8KeyBits() const
{
    return DEREncoder().EncodeInteger(m_x).TakeContents();
}

} // namespace ZARNBase
