#pragma once

#include "Common/ASN1/BERDecoder.h"

/// A decoder over the next item, which must be there and be a SEQUENCE; check its end with ExpectEnd.
inline ZARNBase::BERDecoder NextSequence(ZARNBase::BERDecoder& decoder)
{
    using namespace ZARNBase;
    return BERDecoder(decoder.ExpectObject(ASN1Tag::Sequence, ASN1Class::Constructed));
}
