#include "Common/ASN1/AlgorithmIdentifier.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"

namespace ZARNBase {

AlgorithmIdentifier::AlgorithmIdentifier(OID algorithm, ByteSpan encodedParameters)
    : oid(std::move(algorithm)), parameters(encodedParameters)
{
}

AlgorithmIdentifier::AlgorithmIdentifier(std::string_view name, ByteSpan encodedParameters)
    : AlgorithmIdentifier(StringToOID(name), encodedParameters)
{
}

AlgorithmIdentifier::AlgorithmIdentifier(OID algorithm, ParameterEncoding encoding) : oid(std::move(algorithm))
{
    if (encoding == ParameterEncoding::NullParameters) parameters = DEREncoder().EncodeNull().TakeContents();
}

void AlgorithmIdentifier::Encode(DEREncoder& encoder) const
{
    encoder.BeginConstructed(ASN1Tag::Sequence).Encode(oid).AddRawBytes(parameters).EndConstructed();
}

void AlgorithmIdentifier::Decode(BERDecoder& decoder)
{
    OID algorithm;
    SecureBuffer encodedParameters;
    decoder.BeginConstructed(ASN1Tag::Sequence)
        .Decode(algorithm)
        .ReadRemainingBytes(encodedParameters)
        .EndConstructed();
    oid = std::move(algorithm);
    parameters = std::move(encodedParameters);
}

} // namespace ZARNBase
