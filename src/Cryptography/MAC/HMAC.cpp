/*
 * Computes HMAC with one hash object that serves the inner and the outer pass in turn. Once a key
 * is set, the hash has already absorbed the inner pad whenever a message begins, so Update can
 * pass bytes straight on.
 */
#include "Cryptography/MAC/HMAC.h"

namespace ZARNBase {

namespace {

std::unique_ptr<HashFunction> Checked(std::unique_ptr<HashFunction> hash)
{
    if (hash->HashBlockSize() == 0) throw std::invalid_argument("HMAC can't be used with " + hash->Name());
    return hash;
}

} // namespace

HMAC::HMAC(std::unique_ptr<HashFunction> hash)
    : m_hash(Checked(std::move(hash))), m_innerPad(m_hash->HashBlockSize()), m_outerPad(m_hash->HashBlockSize())
{
}

ZARNBase::KeyLengthSpecification HMAC::KeyLengthSpecification() const
{
    // With a hash of 64-byte blocks, this allows keys of 0 to 128 bytes.
    return {0, 2 * m_hash->HashBlockSize(), 1};
}

void HMAC::KeySchedule(ByteSpan key)
{
    m_hash->Clear();
    std::ranges::fill(m_innerPad, 0x36);
    std::ranges::fill(m_outerPad, 0x5C);
    // A key or digest shorter than the block counts as padded with zeros, since the XOR leaves the
    // remaining pad bytes as they are.
    const SecureBuffer hashedKey = key.size() > m_innerPad.size() ? m_hash->Process(key) : SecureBuffer(key);
    ZARN_ASSERT(hashedKey.size() <= m_innerPad.size(), "The hashed key fits the block");
    XorBuffers(m_innerPad, hashedKey);
    XorBuffers(m_outerPad, hashedKey);
    m_hash->Update(m_innerPad);
}

void HMAC::WriteResult(MutableByteSpan out)
{
    // The output buffer carries the inner digest into the outer pass before the MAC overwrites it.
    m_hash->Final(out);
    m_hash->Update(m_outerPad);
    m_hash->Update(out);
    m_hash->Final(out);
    // Prepares the next message under the same key.
    m_hash->Update(m_innerPad);
}

void HMAC::Clear()
{
    m_hash->Clear();
    m_innerPad.Zeroize();
    m_outerPad.Zeroize();
}

std::unique_ptr<MessageAuthenticationCode> HMAC::Clone() const
{
    return std::make_unique<HMAC>(m_hash->Clone());
}

} // namespace ZARNBase
