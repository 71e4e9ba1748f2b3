/*
 * Encrypts the register in place repeatedly, each result being both the next keystream block and
 * the next input.
 */
#include "Cryptography/Cipher/OFB.h"

namespace ZARNBase {

void OFB::Generate(MutableByteSpan state, MutableByteSpan keystream) const
{
    for (size_t offset = 0; offset < keystream.size(); offset += state.size()) {
        Underlying().EncryptBlocks(state, state);
        CopyWhatFits(keystream.subspan(offset), state);
    }
}

} // namespace ZARNBase
