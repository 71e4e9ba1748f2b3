/*
 * Writes and reads an attribute as a SEQUENCE of an OID and a SET whose content stays raw bytes,
 * so whoever uses the attribute encodes and parses the values itself.
 */
#include "Certificates/X509/Attribute.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"

namespace ZARNBase {

// The bytes are the SET's content without its header, which Encode adds; each value in them must
// already be completely encoded.
Attribute::Attribute(std::string_view name, ByteSpan encodedValues) : oid(StringToOID(name)), values(encodedValues) {}

void Attribute::Encode(DEREncoder& encoder) const
{
    // One addition to the SET, so that its values keep their order.
    encoder.BeginConstructed(ASN1Tag::Sequence)
        .Encode(oid)
        .BeginConstructed(ASN1Tag::Set)
        .AddRawBytes(values)
        .EndConstructed()
        .EndConstructed();
}

void Attribute::Decode(BERDecoder& decoder)
{
    BERDecoder attribute = decoder.BeginConstructed(ASN1Tag::Sequence);
    attribute.Decode(oid);
    attribute.BeginConstructed(ASN1Tag::Set).ReadRemainingBytes(values).EndConstructed();
    attribute.EndConstructed();
}

} // namespace ZARNBase
