/*
 * Both derivations hash the secret ahead of the parameter. KDF1 does so once and ignores the
 * requested length; KDF2 puts a 32-bit counter between them and repeats until there are enough
 * bytes.
 */
#include "Cryptography/KeyAgreement/HashKDF.h"

namespace ZARNBase {

SecureBuffer KDF1::Derive(size_t, ByteSpan secret, ByteSpan parameter)
{
    m_hash->Update(secret);
    return m_hash->Process(parameter);
}

SecureBuffer KDF2::Derive(size_t keyLength, ByteSpan secret, ByteSpan parameter)
{
    return ConcatenateBlocks(keyLength, [&](uint32_t counter) {
        m_hash->Update(secret);
        m_hash->UpdateBigEndian(counter);
        return m_hash->Process(parameter);
    });
}

} // namespace ZARNBase
