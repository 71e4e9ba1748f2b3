#pragma once

#include "Common/ASN1/OID.h"
#include "Common/Runtime/SecureBuffer.h"

namespace ZARNBase {

/// SEQUENCE { type OBJECT IDENTIFIER, values SET OF ANY }, as PKCS #10 and CMS use it.
class Attribute final : public ASN1Object {
public:
    Attribute() = default;
    /// \throws SearchError as StringToOID does.
    Attribute(std::string_view name, ByteSpan encodedValues);

    void Encode(DEREncoder& encoder) const override;
    void Decode(BERDecoder& decoder) override;

    OID oid;
    /// The content of the SET, undecoded; it is written in this order.
    SecureBuffer values;
};

} // namespace ZARNBase
