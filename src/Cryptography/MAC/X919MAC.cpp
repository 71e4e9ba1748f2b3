/*
 * Chains the message through one DES object, then uses a second one, keyed with the other half, on
 * the final block only. Both share the state, which is reset after each MAC while the keys stay.
 */
#include "Cryptography/MAC/X919MAC.h"

#include "Cryptography/MAC/CBCMAC.h"

namespace ZARNBase {

X919MAC::X919MAC(std::unique_ptr<BlockCipher> des)
    : m_first(std::move(des)), m_second(m_first->Clone()), m_state(m_first->BlockSize())
{
    if (m_first->Name() != "DES") throw std::invalid_argument("X9.19 MAC only supports DES");
}

void X919MAC::KeySchedule(ByteSpan key)
{
    // With an 8-byte key both spans cover the same bytes, so the decryption in WriteResult cancels
    // an encryption.
    m_first->SetKey(key.first(8));
    m_second->SetKey(key.last(8));
}

void X919MAC::Update(ByteSpan bytes)
{
    ChainCBC(*m_first, m_state, m_position, bytes);
}

void X919MAC::WriteResult(MutableByteSpan out)
{
    if (m_position != 0) m_first->EncryptBlocks(m_state, m_state);
    m_second->DecryptBlocks(m_state, out);
    m_first->EncryptBlocks(out, out);
    m_state.Zeroize();
    m_position = 0;
}

void X919MAC::Clear()
{
    m_first->Clear();
    m_second->Clear();
    m_state.Zeroize();
    m_position = 0;
}

std::unique_ptr<MessageAuthenticationCode> X919MAC::Clone() const
{
    return std::make_unique<X919MAC>(m_first->Clone());
}

} // namespace ZARNBase
