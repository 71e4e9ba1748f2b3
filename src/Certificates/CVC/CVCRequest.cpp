/*
 * Decodes a certificate request in two steps: the constructor splits the outer object into body
 * and signature, then has the stored body parsed into its fields.
 */
#include "Certificates/CVC/CVCRequest.h"

#include "Certificates/CVC/CVCPublicKey.h"
#include "Common/ASN1/BERDecoder.h"

namespace ZARNBase {

CVCRequest::CVCRequest(ByteSpan bytes)
{
    DecodeFrom(bytes);
    m_selfIssued = true;
    DoDecode();
}

void CVCRequest::Decode()
{
    BERDecoder decoder(m_body);
    uint32_t profile = 0;
    decoder.DecodeUInt32(profile, CVCTags::ProfileIdentifier, ASN1Class::Application);
    BERDecoder key = decoder.BeginConstructed(CVCTags::PublicKey, ASN1Class::Application);
    key.ReadRemainingBytes(m_publicKey).EndConstructed();
    m_holderReference.Decode(decoder);
    decoder.ExpectEnd();

    // Tested after ExpectEnd, so that a malformed body is reported ahead of a wrong profile.
    if (profile != 0) throw DecodingError("CVC - request's CPI is not 0");
    m_signatureAlgorithm = DecodeCVCKeyAlgorithm(m_publicKey);
}

} // namespace ZARNBase
