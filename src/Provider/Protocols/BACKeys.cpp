/*
 * Derives one BAC key from a seed; the counter alone decides which key it is.
 */
#include "Provider/Protocols/BACKeys.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/HashFunction.h"

ZARNBase::SecureBuffer DeriveBACKey(ZARNBase::ByteSpan seed, uint32_t counter)
{
    const auto sha1 = ZARNBase::GetHashFunction("SHA-1");
    sha1->Update(seed);
    sha1->UpdateBigEndian(counter);
    ZARNBase::SecureBuffer key = sha1->Final();
    // Drops the last four of the 20 hash bytes.
    key.Resize(BACKeyLength);
    ZARNBase::AdjustDESParity(key);
    return key;
}
