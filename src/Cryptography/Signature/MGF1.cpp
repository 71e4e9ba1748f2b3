/*
 * XORs a buffer with successive digests of seed and counter, so a second call with the same seed
 * restores it.
 */
#include "Cryptography/Signature/MGF1.h"

namespace ZARNBase {

MGF1::MGF1(std::unique_ptr<HashFunction> hash) : m_hash(std::move(hash))
{
    if (!m_hash) throw std::invalid_argument("MGF1 given null hash object");
}

void MGF1::Mask(ByteSpan seed, MutableByteSpan out)
{
    SecureBuffer block(m_hash->OutputLength());
    for (uint32_t counter = 0; !out.empty(); ++counter) {
        m_hash->Update(seed);
        m_hash->UpdateBigEndian(counter);
        m_hash->Final(block);

        // The last digest may be cut: 70 bytes take 32, 32 and 6.
        const size_t count = std::min(block.size(), out.size());
        XorBuffers(out, block.Span().first(count));
        out = out.subspan(count);
    }
}

} // namespace ZARNBase
