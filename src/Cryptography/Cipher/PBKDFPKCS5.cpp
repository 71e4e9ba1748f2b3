/*
 * Hashes the passphrase followed by the salt, then hashes the result again until the count is
 * reached, and returns its first bytes.
 */
#include "Cryptography/Cipher/PBKDFPKCS5.h"

namespace ZARNBase {

SecureBuffer PBKDFPKCS5::Derive(size_t outputLength, std::string_view passphrase, ByteSpan salt, uint32_t iterations)
{
    if (iterations == 0) throw std::invalid_argument("PBKDF PKCS#5 - invalid iteration count");
    if (outputLength > m_hash->OutputLength()) throw std::invalid_argument("PBKDF PKCS#5 - key length too long");

    SecureBuffer chain(m_hash->OutputLength()); // T
    m_hash->Update(AsBytes(passphrase));
    m_hash->Update(salt);
    m_hash->Final(chain);
    // The hash above was the first iteration: a count of 3 runs this loop twice.
    for (uint32_t iteration = 1; iteration < iterations; ++iteration) {
        m_hash->Update(chain);
        m_hash->Final(chain);
    }
    // This can only shorten, as longer outputs were refused above.
    chain.Resize(outputLength);
    return chain;
}

} // namespace ZARNBase
