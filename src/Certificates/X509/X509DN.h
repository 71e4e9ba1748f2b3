#pragma once

#include "Certificates/DataHolder.h"
#include "Common/ASN1/ASN1String.h"
#include "Common/ASN1/OID.h"

namespace ZARNBase {

/// A distinguished name (RFC 5280, 4.1.2.4).
///
/// A decoded name is written back exactly as it was read. Any other is written from its country, state, locality,
/// organization, unit, common name and serial number alone, in this order.
/// Values are read and given as NameText has them.
class X509DN final : public ASN1Object {
public:
    /// Ignores an empty value and one that the attribute has already; otherwise the decoded encoding is forgotten.
    void AddAttribute(const OID& oid, std::string_view value);
    /// \param name  An OID's name, not an alias. \throws SearchError
    void AddAttribute(std::string_view name, std::string_view value);

    bool IsEmpty() const { return m_attributes.empty(); }
    /// \param name  An OID's name, or an alias of DerefAttributeName. \throws SearchError
    std::vector<std::string> GetAttribute(std::string_view name) const;
    std::multimap<OID, std::string> GetAttributes() const;
    /// The attributes under the names of their OIDs.
    TextMultimap Contents() const;

    /// Leaves only the attributes that are named "X520." to be read and compared. The decoded encoding stays.
    void KeepX520Attributes();
    /// Has the name written from its attributes, as if it had not been decoded.
    void ForgetEncoding() { m_encoding = {}; }

    /// Compares the characters of the values, whatever their string types, and ignores the order of different
    /// attributes, ASCII case and the amount of white space.
    bool operator==(const X509DN& other) const { return m_attributes == other.m_attributes; }
    /// A strict weak order in which just the equal names are equivalent; fewer attributes come first.
    bool operator<(const X509DN& other) const;

    void Encode(DEREncoder& encoder) const override;
    void Decode(BERDecoder& decoder) override;

private:
    struct Value {
        ASN1String text;
        std::string shown;     // NameText of the string.
        std::string looseName; // What comparisons see: the characters in UTF-8, in the loose form.

        bool operator==(const Value& other) const { return looseName == other.looseName; }
        bool operator<(const Value& other) const { return looseName < other.looseName; }
    };

    void Insert(const OID& oid, const ASN1String& text);
    void EncodeRDN(DEREncoder& encoder, uint32_t stringType, std::string_view name) const;

    std::multimap<OID, Value> m_attributes;
    SecureBuffer m_encoding; // The content of the SEQUENCE as it was decoded.
};

/// The characters of a decoded UTF8String or BMPString in UTF-8; the bytes of any other string as they are, which is
/// how text from the host, taken as Latin-1, comes back unchanged.
std::string NameText(const ASN1String& text);

/// The OID's name, or the holder's key, for a short name such as "CommonName" or "EMail"; any other is unchanged.
std::string_view DerefAttributeName(std::string_view name);

/// The name made of the pairs whose keys contain "X520.". \throws SearchError if such a key names no OID.
X509DN MakeDN(const DataHolder& holder);

} // namespace ZARNBase
