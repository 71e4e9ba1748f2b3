/*
 * Decodes a card-verifiable certificate: the constructor takes in the bytes through the inherited
 * DecodeFrom, and Decode reads the body's fields in their fixed order before it checks their
 * values.
 */
#include "Certificates/CVC/CVCCertificate.h"

#include "Certificates/CVC/CVCPublicKey.h"
#include "Common/ASN1/BERDecoder.h"

namespace ZARNBase {

CVCCertificate::CVCCertificate(ByteSpan bytes)
{
    DecodeFrom(bytes);
    m_selfIssued = false;
    DoDecode();
}

void CVCCertificate::Decode()
{
    BERDecoder decoder(m_body);
    uint32_t profile = 0;
    decoder.DecodeUInt32(profile, CVCTags::ProfileIdentifier, ASN1Class::Application);
    m_authorityReference.Decode(decoder);
    BERDecoder key = decoder.BeginConstructed(CVCTags::PublicKey, ASN1Class::Application);
    key.ReadRemainingBytes(m_publicKey).EndConstructed();
    m_holderReference.Decode(decoder);

    SecureBuffer chat;
    BERDecoder authorization = decoder.BeginConstructed(CVCTags::AuthorizationTemplate, ASN1Class::Application);
    authorization.Decode(m_roleOID)
        .DecodeString(chat, ASN1Tag::OctetString, CVCTags::DiscretionaryData, ASN1Class::Application)
        .EndConstructed();
    m_effective.Decode(decoder);
    m_expiration.Decode(decoder);
    decoder.ExpectEnd();

    if (chat.size() != 1) throw DecodingError("CVC - CHAT value was not of length 1");
    if (profile != 0) throw DecodingError("CVC - CPI was not 0");
    // The algorithm comes from inside the public key, whose contents are held without the 7F49
    // header.
    m_signatureAlgorithm = DecodeCVCKeyAlgorithm(m_publicKey);
    m_chat = chat[0];
    // Compares the references alone and verifies no signature. MakeCVCertificateFromParameters
    // builds the holder reference from the authority reference, so its certificates give true.
    m_selfIssued = m_authorityReference.Value() == m_holderReference.Value();
}

} // namespace ZARNBase
