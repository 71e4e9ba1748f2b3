#pragma once

#include "Common/ASN1/BERDecoder.h"
#include "Common/BigInteger/BigInteger.h"
#include "Common/Runtime/Exceptions.h"

/// A decoder over the next item, which must be there and be a SEQUENCE; check its end with ExpectEnd.
inline ZARNBase::BERDecoder NextSequence(ZARNBase::BERDecoder& decoder)
{
    return ZARNBase::BERDecoder(decoder.ExpectObject(ZARNBase::ASN1Tag::Sequence, ZARNBase::ASN1Class::Constructed));
}

/// The next item, an INTEGER of 0 to 2^32 - 1, as the properties records write their numbers.
/// \throws DecodingError for a negative one, which such a record never holds and which would be read as its magnitude.
inline uint32_t NextUnsigned(ZARNBase::BERDecoder& decoder)
{
    ZARNBase::BigInteger value;
    decoder.DecodeInteger(value);
    if (value.IsNegative() || value.Bits() > 32) throw ZARNBase::DecodingError("Properties - number out of range");
    return value.WordAt(0);
}
