#pragma once

#include "Common/ASN1/OID.h"
#include "Common/Runtime/SecureBuffer.h"

namespace ZARNBase {

/// SEQUENCE { algorithm OBJECT IDENTIFIER, parameters ANY OPTIONAL } (RFC 5280, 4.1.1.2).
class AlgorithmIdentifier final : public ASN1Object {
public:
    enum class ParameterEncoding { NullParameters, NoParameters };

    AlgorithmIdentifier() = default;
    AlgorithmIdentifier(OID algorithm, ByteSpan encodedParameters);
    /// \throws SearchError as StringToOID does.
    AlgorithmIdentifier(std::string_view name, ByteSpan encodedParameters);
    AlgorithmIdentifier(OID algorithm, ParameterEncoding encoding);

    /// Absent parameters differ from NULL.
    bool operator==(const AlgorithmIdentifier& other) const
    {
        return oid == other.oid && parameters == other.parameters;
    }

    void Encode(DEREncoder& encoder) const override;
    void Decode(BERDecoder& decoder) override;

    OID oid;
    /// Their whole encoding, unchecked; empty if there are none.
    SecureBuffer parameters;
};

} // namespace ZARNBase
