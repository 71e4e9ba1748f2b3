#include "Certificates/X509/X509DN.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Codecs/Charset.h"
#include "Common/Runtime/Text.h"

#include <algorithm>

namespace ZARNBase {
namespace {

struct Alias {
    std::string_view name;
    std::string_view target;
};

constexpr Alias Aliases[] = {
    {"Name", "X520.CommonName"},
    {"CommonName", "X520.CommonName"},
    {"SerialNumber", "X520.SerialNumber"},
    {"Country", "X520.Country"},
    {"Organization", "X520.Organization"},
    {"Organizational Unit", "X520.OrganizationalUnit"},
    {"OrgUnit", "X520.OrganizationalUnit"},
    {"Locality", "X520.Locality"},
    {"State", "X520.State"},
    {"Province", "X520.State"},
    {"EMail", "RFC822"},
};

/// The attributes that a name made from its parts has, in the order and with the string types that it writes.
struct WrittenAttribute {
    std::string_view name;
    uint32_t stringType;
};

constexpr WrittenAttribute WrittenAttributes[] = {
    {"X520.Country", ASN1Tag::PrintableString},
    {"X520.State", ASN1Tag::DirectoryString},
    {"X520.Locality", ASN1Tag::DirectoryString},
    {"X520.Organization", ASN1Tag::DirectoryString},
    {"X520.OrganizationalUnit", ASN1Tag::DirectoryString},
    {"X520.CommonName", ASN1Tag::DirectoryString},
    {"X520.SerialNumber", ASN1Tag::PrintableString},
};

bool IsX520Name(std::string_view name)
{
    return name.find("X520.") != std::string_view::npos;
}

bool HoldsCharacters(const ASN1String& text)
{
    return text.Type() == ASN1Tag::UTF8String || text.Type() == ASN1Tag::BMPString;
}

/// The characters of a value in UTF-8, so that a name compares the same in any string type (RFC 5280, 7.1, and
/// RFC 4518, 2.1). There is no agreed mapping of T61String to characters: like the strings of other one-byte types, and
/// like the host's texts, its bytes are taken as UTF-8 if they are that, and as Latin-1 otherwise. Equal bytes thus
/// compare equal, whatever their types.
std::string ComparedText(const ASN1String& text, const std::string& shown)
{
    if (text.Type() == ASN1Tag::BMPString || IsUTF8(shown)) return shown;
    return Latin1ToUTF8(shown);
}

} // namespace

std::string NameText(const ASN1String& text)
{
    // The base layer holds these as their content read as Latin-1, in UTF-8; undoing that gives UTF-8 characters.
    return HoldsCharacters(text) ? UTF8ToLatin1(text.Value()) : text.Value();
}

void X509DN::Insert(const OID& oid, const ASN1String& text)
{
    std::string shown = NameText(text);
    if (shown.empty()) return;
    const auto [first, last] = m_attributes.equal_range(oid);
    if (std::any_of(first, last, [&](const auto& held) { return held.second.shown == shown; })) return;
    std::string looseName = LooseName(ComparedText(text, shown));
    m_attributes.emplace(oid, Value{text, std::move(shown), std::move(looseName)});
}

void X509DN::AddAttribute(const OID& oid, std::string_view value)
{
    if (value.empty()) return;
    const size_t count = m_attributes.size();
    Insert(oid, ASN1String(value));
    if (m_attributes.size() != count) m_encoding = {};
}

void X509DN::AddAttribute(std::string_view name, std::string_view value)
{
    AddAttribute(StringToOID(name), value);
}

std::vector<std::string> X509DN::GetAttribute(std::string_view name) const
{
    std::vector<std::string> values;
    const auto [first, last] = m_attributes.equal_range(StringToOID(DerefAttributeName(name)));
    for (auto attribute = first; attribute != last; ++attribute) values.push_back(attribute->second.shown);
    return values;
}

std::multimap<OID, std::string> X509DN::GetAttributes() const
{
    std::multimap<OID, std::string> attributes;
    for (const auto& [oid, value] : m_attributes) attributes.emplace_hint(attributes.end(), oid, value.shown);
    return attributes;
}

TextMultimap X509DN::Contents() const
{
    TextMultimap contents;
    const OID* lastOID = nullptr;
    std::string name;
    for (const auto& [oid, value] : m_attributes) {
        if (!lastOID || !(*lastOID == oid)) name = OIDToString(oid);
        lastOID = &oid;
        contents.emplace(name, value.shown);
    }
    return contents;
}

void X509DN::KeepX520Attributes()
{
    std::erase_if(m_attributes, [](const auto& attribute) { return !IsX520Name(OIDToString(attribute.first)); });
}

bool X509DN::operator<(const X509DN& other) const
{
    // The same key as operator== compares, so that names that are equal are also equivalent.
    if (m_attributes.size() != other.m_attributes.size()) return m_attributes.size() < other.m_attributes.size();
    return std::lexicographical_compare(m_attributes.begin(), m_attributes.end(), other.m_attributes.begin(),
                                        other.m_attributes.end(), [](const auto& a, const auto& b) {
                                            if (!(a.first == b.first)) return a.first < b.first;
                                            return a.second < b.second;
                                        });
}

void X509DN::EncodeRDN(DEREncoder& encoder, uint32_t stringType, std::string_view name) const
{
    const auto [first, last] = m_attributes.equal_range(StringToOID(name));
    for (auto attribute = first; attribute != last; ++attribute) {
        const Value& value = attribute->second;
        encoder.BeginConstructed(ASN1Tag::Set).BeginConstructed(ASN1Tag::Sequence).Encode(attribute->first);
        // A decoded value keeps characters that a PrintableString or T61String could not hold.
        if (stringType == ASN1Tag::DirectoryString && HoldsCharacters(value.text)) {
            encoder.Encode(value.text);
        } else {
            encoder.Encode(ASN1String(value.shown, stringType));
        }
        encoder.EndConstructed().EndConstructed();
    }
}

void X509DN::Encode(DEREncoder& encoder) const
{
    encoder.BeginConstructed(ASN1Tag::Sequence);
    if (!m_encoding.empty()) {
        encoder.AddRawBytes(m_encoding);
    } else {
        for (const auto& [name, stringType] : WrittenAttributes) EncodeRDN(encoder, stringType, name);
    }
    encoder.EndConstructed();
}

void X509DN::Decode(BERDecoder& decoder)
{
    const BERObject sequence = decoder.NextObject();
    X509DN name;
    BERDecoder names(sequence);
    while (names.HasMoreItems()) {
        BERDecoder relativeName = names.BeginConstructed(ASN1Tag::Set);
        while (relativeName.HasMoreItems()) {
            BERDecoder typeAndValue = relativeName.BeginConstructed(ASN1Tag::Sequence);
            OID oid;
            ASN1String text;
            typeAndValue.Decode(oid).Decode(text).ExpectEnd();
            typeAndValue.EndConstructed();
            name.Insert(oid, text);
        }
        relativeName.EndConstructed();
    }
    name.m_encoding.Set(sequence.value);
    *this = std::move(name);
}

std::string_view DerefAttributeName(std::string_view name)
{
    for (const auto& alias : Aliases) {
        if (alias.name == name) return alias.target;
    }
    return name;
}

X509DN MakeDN(const DataHolder& holder)
{
    class DNMatcher final : public DataHolder::Matcher {
    public:
        bool Matches(std::string_view key, std::string_view /*value*/) const override { return IsX520Name(key); }
    };

    X509DN name;
    for (const auto& [key, value] : holder.Search(DNMatcher())) name.AddAttribute(key, value);
    return name;
}

} // namespace ZARNBase
