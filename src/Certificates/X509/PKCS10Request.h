#pragma once

#include "Certificates/X509/ASN1AlternativeName.h"
#include "Certificates/X509/X509SubjectObject.h"

namespace ZARNBase {

class Attribute;

/// A certification request (RFC 2986) whose signature verifies under its own key; any other does not decode.
class PKCS10Request final : public X509SubjectObject {
public:
    explicit PKCS10Request(DataSource& source);
    explicit PKCS10Request(ByteSpan bytes);

    /// What the basic constraints ask for, whatever the key usage.
    bool IsCA() const;
    std::vector<OID> ExtendedKeyUsage() const;
    /// Includes the e-mail address attribute.
    ASN1AlternativeName SubjectAlternativeName() const;

private:
    explicit PKCS10Request(DataSource&& source) : PKCS10Request(source) {}

    void Decode(BERDecoder& tbs) override;
    void DecodeAttributes(BERDecoder& tbs);
    void HandleAttribute(const Attribute& attribute);
};

} // namespace ZARNBase
