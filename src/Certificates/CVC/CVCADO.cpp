/*
 * Decodes an authenticated request into a body, made of the inner request and the outer reference,
 * and a separate outer signature, and encodes it back. The constructor splits the input and
 * rebuilds the body; Decode then reads only that body and parses the inner request.
 */
#include "Certificates/CVC/CVCADO.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"

namespace ZARNBase {

namespace {

// Reading the contents of the inner request drops its 7F21 header, which has to be put back
// because the outer signature covers it.
SecureBuffer EncodeRequest(ByteSpan contents)
{
    return DEREncoder()
        .BeginConstructed(CVCTags::CVCertificate, ASN1Class::Application)
        .AddRawBytes(contents)
        .EndConstructed()
        .TakeContents();
}

} // namespace

CVCADO::CVCADO(ByteSpan bytes)
{
    SecureBuffer request;
    try {
        BERDecoder source(bytes);
        BERDecoder object = source.BeginConstructed(CVCTags::AuthenticatedRequest, ASN1Class::Application);
        BERDecoder inner = object.BeginConstructed(CVCTags::CVCertificate, ASN1Class::Application);
        inner.ReadRemainingBytes(request).EndConstructed();
        m_outerReference.Decode(object);
        object.DecodeString(m_signature, ASN1Tag::OctetString, CVCTags::Signature, ASN1Class::Application);
        object.EndConstructed();
    } catch (const DecodingError&) {
        throw DecodingError(" decoding failed");
    }
    m_body = DEREncoder().AddRawBytes(EncodeRequest(request)).Encode(m_outerReference).TakeContents();
    DoDecode();
}

SecureBuffer CVCADO::Encode(uint32_t format) const
{
    // The format 1 asks for PEM; other values give DER.
    if (format == 1) throw std::invalid_argument("CVC ADO - can't PEM encode");
    return DEREncoder()
        .BeginConstructed(CVCTags::AuthenticatedRequest, ASN1Class::Application)
        .AddRawBytes(m_body)
        .AddObject(CVCTags::Signature, ASN1Class::Application, m_signature)
        .EndConstructed()
        .TakeContents();
}

void CVCADO::Decode()
{
    BERDecoder decoder(m_body);
    SecureBuffer request;
    BERDecoder inner = decoder.BeginConstructed(CVCTags::CVCertificate, ASN1Class::Application);
    inner.ReadRemainingBytes(request).EndConstructed();
    m_outerReference.Decode(decoder);
    decoder.ExpectEnd();

    m_request.emplace(EncodeRequest(request));
    // This is the scheme of the request's own key. The outer signature may use another, since
    // MakeCVCADO signs in the scheme of the signer's certificate.
    m_signatureAlgorithm = m_request->SignatureAlgorithm();
}

} // namespace ZARNBase
