/*
 * Fills the keystream with successive counter values and encrypts them in place in one call,
 * leaving the state at the next unused counter.
 */
#include "Cryptography/Cipher/CTRBE.h"

namespace ZARNBase {

namespace {

void Increment(MutableByteSpan counter)
{
    for (auto byte = counter.rbegin(); byte != counter.rend(); ++byte) {
        // A byte that does not wrap to 0 ends the carry: 00 FF becomes 01 00.
        if (++*byte != 0) return;
    }
}

} // namespace

void CTRBE::Generate(MutableByteSpan state, MutableByteSpan keystream) const
{
    for (size_t offset = 0; offset < keystream.size(); offset += state.size()) {
        CopyWhatFits(keystream.subspan(offset), state);
        Increment(state);
    }
    Underlying().EncryptBlocks(keystream, keystream);
}

} // namespace ZARNBase
