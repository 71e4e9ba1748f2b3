/*
 * Encodes a protocol OID and a public key as one DER object, the input that PACEAuthenticator's
 * tokens authenticate.
 */
#include "Provider/Protocols/PublicKeyDataObject.h"

#include "Common/ASN1/ASN1Tag.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OID.h"

ZARNBase::SecureBuffer PublicKeyDataObject(const ZARNBase::OID& protocol, PublicKeyTag tag, ZARNBase::ByteSpan key)
{
    if (key.empty()) return {};
    // A tag number above 30 takes a second byte: application class and constructed give 7F, then
    // 49.
    constexpr uint32_t PublicKeyTemplate = 0x49;
    return ZARNBase::DEREncoder()
        .BeginConstructed(PublicKeyTemplate, ZARNBase::ASN1Class::Application)
        .Encode(protocol)
        .AddObject(static_cast<uint32_t>(tag), ZARNBase::ASN1Class::ContextSpecific, key)
        .EndConstructed()
        .TakeContents();
}
