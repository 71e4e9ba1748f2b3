#pragma once

#include "Certificates/DataHolder.h"
#include "Common/ASN1/ASN1String.h"
#include "Common/ASN1/OID.h"

#include <set>

namespace ZARNBase {

class BERObject;

/// GeneralNames (RFC 5280, 4.2.1.6): e-mail addresses, host names, URIs, IPv4 addresses, and other names that are
/// strings. Decoding passes over the remaining forms.
class ASN1AlternativeName final : public ASN1Object {
public:
    ASN1AlternativeName() = default;
    ASN1AlternativeName(std::string_view email, std::string_view uri, std::string_view dns, std::string_view ip);

    /// Ignores an empty type or value, and a pair that is held already.
    /// \param type  Only "RFC822", "DNS", "URI" and "IP" (a dotted quad) are written.
    void AddAttribute(std::string_view type, std::string_view value);
    /// Ignores an empty value. \throws std::invalid_argument for a type that is no string type.
    void AddOtherName(const OID& oid, std::string_view value, uint32_t stringType);

    bool HasItems() const { return !m_names.empty() || !m_otherNames.empty(); }
    /// The names under their types, and the other names under the names of their OIDs.
    TextMultimap Contents() const;

    /// \throws DecodingError for a malformed IP address.
    void Encode(DEREncoder& encoder) const override;
    void Decode(BERDecoder& decoder) override;

private:
    void DecodeName(const BERObject& item);
    void DecodeOtherName(const BERObject& item);

    TextMultimap m_names;
    std::set<std::pair<std::string, std::string>> m_distinctNames; // Spares a long list a quadratic search.
    std::multimap<OID, ASN1String> m_otherNames;
};

/// The holder's "RFC822", "DNS", "URI" and "IP" values; other names are left behind.
ASN1AlternativeName MakeAlternativeName(const DataHolder& holder);

} // namespace ZARNBase
