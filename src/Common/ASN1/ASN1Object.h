#pragma once

namespace ZARNBase {

class BERDecoder;
class DEREncoder;

/// A value that knows its own encoding.
class ASN1Object {
public:
    virtual ~ASN1Object() = default;

    virtual void Encode(DEREncoder& encoder) const = 0;
    virtual void Decode(BERDecoder& decoder) = 0;

protected:
    ASN1Object() = default;
    ASN1Object(const ASN1Object&) = default;
    ASN1Object& operator=(const ASN1Object&) = default;
};

} // namespace ZARNBase
