#pragma once

#include "Common/ASN1/BERDecoder.h"

/// A decoder over the next item, which must be there and be a SEQUENCE; check its end with ExpectEnd.
inline ZARNBase::BERDecoder NextSequence(ZARNBase::BERDecoder& decoder)
{
    return ZARNBase::BERDecoder(decoder.ExpectObject(ZARNBase::ASN1Tag::Sequence, ZARNBase::ASN1Class::Constructed));
}
