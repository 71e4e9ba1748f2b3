/*
 * Fills the output block by block, each the XOR of a chain of MACs keyed with the passphrase.
 */
#include "Cryptography/Cipher/PKCS52PBKDF.h"

#include "Common/Runtime/Text.h"

namespace ZARNBase {

SecureBuffer PKCS52PBKDF::Derive(size_t outputLength, std::string_view passphrase, ByteSpan salt, uint32_t iterations)
{
    if (iterations == 0) throw std::invalid_argument("PBKDF PKCS#5 - invalid iteration count");
    // Some MACs take few key lengths: CMAC(AES-128) needs a passphrase of 16 bytes.
    try {
        m_mac->SetKey(AsBytes(passphrase));
    } catch (const InvalidKeyLength&) {
        throw std::runtime_error("PBKDF PKCS#5 - can't accept passphrases of length " + ToString(passphrase.size()));
    }

    SecureBuffer output(outputLength);
    SecureBuffer block(m_mac->OutputLength()); // U
    MutableByteSpan missing = output;
    for (uint32_t index = 1; !missing.empty(); ++index) {
        // The last block may be cut: 32 bytes from HMAC(SHA-1) are 20 and then 12. The chain still
        // runs on the whole MAC output.
        const MutableByteSpan part = missing.first(std::min(block.size(), missing.size()));
        const ByteSpan used = block.Span().first(part.size());
        m_mac->Update(salt);
        m_mac->UpdateBigEndian(index);
        m_mac->Final(block);
        // The output starts as zeros, so this first XOR copies.
        XorBuffers(part, used);
        for (uint32_t iteration = 1; iteration < iterations; ++iteration) {
            m_mac->Update(block);
            m_mac->Final(block);
            XorBuffers(part, used);
        }
        missing = missing.subspan(part.size());
    }
    return output;
}

} // namespace ZARNBase
