/*
 * Splits a signed card-verifiable object into body and signature octets and checks a signature
 * over such an object against a key. A derived class calls DecodeFrom first, which fills the body
 * and the signature, and then DoDecode, which has the class parse the stored body. The signature
 * check takes the signed octets from TBSData and the scheme from its caller.
 */
#include "Certificates/CVC/CVCSignedObject.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Runtime/Text.h"
#include "Cryptography/PublicKey/PublicKey.h"
#include "Cryptography/Signature/ECDSASignature.h"
#include "Cryptography/Signature/PublicKeyVerifier.h"

namespace ZARNBase {

std::vector<std::string> CVCSchemeParts(const OID& scheme)
{
    return SplitOn(OIDToString(scheme), '/');
}

void CVCSignedObject::DecodeFrom(ByteSpan bytes)
{
    try {
        BERDecoder source(bytes);
        BERDecoder object = source.BeginConstructed(CVCTags::CVCertificate, ASN1Class::Application);
        BERDecoder body = object.BeginConstructed(CVCTags::Body, ASN1Class::Application);
        body.ReadRemainingBytes(m_body).EndConstructed();
        object.DecodeString(m_signature, ASN1Tag::OctetString, CVCTags::Signature, ASN1Class::Application);
        object.EndConstructed();
    } catch (const DecodingError&) {
        throw DecodingError(" decoding failed");
    }
}

void CVCSignedObject::DoDecode()
{
    try {
        Decode();
    } catch (const std::invalid_argument& error) {
        throw DecodingError(std::string(" decoding failed (") + error.what() + ")");
    }
}

bool CVCSignedObject::CheckSignatureUnder(const PublicKey& key, const OID& scheme, ByteSpan signature) const noexcept
{
    // The function is noexcept, so an exception that left it would end the program; the block
    // therefore covers the OID lookup and the verifier alike.
    try {
        const std::vector<std::string> parts = CVCSchemeParts(scheme);
        if (parts.size() != 2 || parts[0] != key.AlgorithmName()) return false;
        SecureBuffer encoded(signature);
        if (parts[0] == "ECDSA") {
            // The plain format of BSI TR-03111 (5.2.1) gives r and s the order's length each: with zeros in front,
            // or without leading ones, the same pair would make other signatures.
            if (signature.size() != 2 * key.MessagePartSize()) return false;
            // With a 256-bit order each half has 32 octets, so a signature of 64 gets this far.
            encoded = SecureBuffer(ECDSASignature(signature).DEREncode().Span());
        }
        // An ECDSA signature has two parts and was turned into DER above; an RSA signature has one
        // and goes in as it came.
        PublicKeyVerifier verifier(key, parts[1],
                                   key.MessageParts() > 1 ? SignatureFormat::DER : SignatureFormat::Plain);
        return verifier.VerifyMessage(TBSData(), encoded);
    } catch (...) {
        return false;
    }
}

SecureBuffer EncodeCVCBody(ByteSpan body)
{
    return DEREncoder()
        .BeginConstructed(CVCTags::Body, ASN1Class::Application)
        .AddRawBytes(body)
        .EndConstructed()
        .TakeContents();
}

} // namespace ZARNBase
