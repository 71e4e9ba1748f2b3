/*
 * Splits a plain signature into two equal halves, reads each as a number and writes the pair as a
 * DER SEQUENCE.
 */
#include "Cryptography/Signature/ECDSASignature.h"

#include "Common/ASN1/DEREncoder.h"

namespace ZARNBase {

ECDSASignature::ECDSASignature(ByteSpan plainSignature)
    : m_r(plainSignature.first(plainSignature.size() / 2)), m_s(plainSignature.last(plainSignature.size() / 2))
{
    // Both halves are already read here; of 5 bytes each took 2 and the middle one belongs to
    // neither.
    if (plainSignature.size() % 2 != 0) throw std::invalid_argument("ECDSA - wrong length of signature");
}

PlainBuffer ECDSASignature::DEREncode() const
{
    DEREncoder encoder;
    encoder.BeginConstructed(ASN1Tag::Sequence).EncodeInteger(m_r).EncodeInteger(m_s).EndConstructed();
    return PlainBuffer(encoder.TakeContents());
}

} // namespace ZARNBase
