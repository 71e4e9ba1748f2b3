/*
 * Keeps alternative names as text and converts them to and from the GeneralNames SEQUENCE. Text
 * names from the constructor, from decoding and from a DataHolder all pass through AddAttribute,
 * which drops empty and repeated ones; other names are kept apart, by OID. Encoding goes by kind
 * (e-mail, DNS, URI, IP, then other names), so names that were read in another order are written
 * back rearranged.
 */
#include "Certificates/X509/ASN1AlternativeName.h"

#include "Certificates/X509/X509DN.h"
#include "Certificates/X509/X509Keys.h"
#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Runtime/Text.h"

namespace ZARNBase {
namespace {

// The GeneralName choices of RFC 5280, 4.2.1.6, that are read.
constexpr uint32_t OtherNameTag = 0;
constexpr uint32_t EMailTag = 1;
constexpr uint32_t DNSTag = 2;
constexpr uint32_t URITag = 6;
constexpr uint32_t IPTag = 7;

// Ties the key of a name to its context tag. IP is not among them because its text has to be
// turned into bytes first.
struct TextName {
    std::string_view type;
    uint32_t tag;
};

// In the order in which they are written.
constexpr TextName TextNames[] = {{X509Key::EMail, EMailTag}, {X509Key::DNS, DNSTag}, {X509Key::URI, URITag}};

constexpr size_t IPv4Length = 4;

} // namespace

ASN1AlternativeName::ASN1AlternativeName(std::string_view email, std::string_view uri, std::string_view dns,
                                         std::string_view ip)
{
    // Callers pass the URI before the DNS name. An empty argument adds nothing.
    AddAttribute(X509Key::EMail, email);
    AddAttribute(X509Key::DNS, dns);
    AddAttribute(X509Key::URI, uri);
    AddAttribute(X509Key::IP, ip);
}

void ASN1AlternativeName::AddAttribute(std::string_view type, std::string_view value)
{
    if (type.empty() || value.empty()) return;
    // The set and `m_names` must grow together, as only the set is asked about duplicates. The
    // same value under another type is a different pair and is kept.
    if (!m_distinctNames.emplace(type, value).second) return;
    m_names.emplace(std::string(type), std::string(value));
}

void ASN1AlternativeName::AddOtherName(const OID& oid, std::string_view value, uint32_t stringType)
{
    if (value.empty()) return;
    // Unlike AddAttribute, this does not look for duplicates: the same OID and text added twice
    // are held and written twice.
    m_otherNames.emplace(oid, ASN1String(value, stringType));
}

TextMultimap ASN1AlternativeName::Contents() const
{
    TextMultimap contents = m_names;
    for (const auto& [oid, text] : m_otherNames) contents.emplace(OIDToString(oid), NameText(text));
    return contents;
}

void ASN1AlternativeName::Encode(DEREncoder& encoder) const
{
    encoder.BeginConstructed(ASN1Tag::Sequence);
    for (const auto& [type, tag] : TextNames) {
        // Names of equal type keep the order in which they were added.
        const auto [first, last] = m_names.equal_range(type);
        for (auto name = first; name != last; ++name) encoder.AddObject(tag, ASN1Class::ContextSpecific, name->second);
    }
    const auto [first, last] = m_names.equal_range(X509Key::IP);
    for (auto name = first; name != last; ++name) {
        uint8_t address[IPv4Length];
        StoreBigEndian(StringToIPv4(name->second), address);
        encoder.AddObject(IPTag, ASN1Class::ContextSpecific, ByteSpan(address));
    }
    for (const auto& [oid, text] : m_otherNames) {
        // The outer [0] stands in place of the SEQUENCE header of the other name, while the inner
        // [0] is a true explicit tag around the string.
        encoder.BeginExplicit(OtherNameTag).Encode(oid).BeginExplicit(0).Encode(text).EndExplicit().EndExplicit();
    }
    encoder.EndConstructed();
}

void ASN1AlternativeName::Decode(BERDecoder& decoder)
{
    // Names already held are not cleared; those read are added to them.
    BERDecoder names = decoder.BeginConstructed(ASN1Tag::Sequence);
    while (names.HasMoreItems()) {
        const BERObject item = names.NextObject();
        // The constructed bit is masked out because other names are constructed and the text names
        // primitive; both have to get through. Elements of another class are skipped.
        if ((item.tagClass & ~ASN1Class::Constructed) == ASN1Class::ContextSpecific) DecodeName(item);
    }
    names.EndConstructed();
}

void ASN1AlternativeName::DecodeName(const BERObject& item)
{
    switch (item.type) {
    case OtherNameTag: DecodeOtherName(item); break;
    case EMailTag: AddAttribute(X509Key::EMail, AsText(item.value)); break;
    case DNSTag: AddAttribute(X509Key::DNS, AsText(item.value)); break;
    case URITag: AddAttribute(X509Key::URI, AsText(item.value)); break;
    case IPTag:
        // An IPv6 address is passed over.
        if (item.value.size() == IPv4Length)
            AddAttribute(X509Key::IP, IPv4ToString(LoadBigEndian<uint32_t>(item.value.data())));
        break;
    default: break;
    }
}

void ASN1AlternativeName::DecodeOtherName(const BERObject& item)
{
    BERDecoder otherName(item);
    OID oid;
    otherName.Decode(oid);
    // An OID without a value is dropped silently, whereas a value under the wrong tag is an error.
    if (!otherName.HasMoreItems()) return;
    const BERObject value = otherName.NextObject();
    if (!value.Is(0, ASN1Class::Explicit)) throw DecodingError("Invalid tags on othen name value");
    otherName.ExpectEnd();

    BERDecoder inner(value);
    // Peeking shows the type before anything is decoded, so a structured value, such as a
    // SEQUENCE, is passed over instead of failing the whole extension.
    const BERObject& text = inner.PeekObject();
    if (text.tagClass != ASN1Class::Universal || !IsStringType(text.type)) return;
    ASN1String string;
    inner.Decode(string);
    if (!string.Value().empty()) m_otherNames.emplace(oid, std::move(string));
}

ASN1AlternativeName MakeAlternativeName(const DataHolder& holder)
{
    class AlternativeNameMatcher final : public DataHolder::Matcher {
    public:
        AlternativeNameMatcher() : m_types(SplitOn("RFC822/DNS/URI/IP", '/')) {}

        bool Matches(std::string_view key, std::string_view /*value*/) const override
        {
            // Keys are compared exactly, so a longer key that merely contains "DNS" does not
            // match.
            return std::find(m_types.begin(), m_types.end(), key) != m_types.end();
        }

    private:
        std::vector<std::string> m_types;
    };

    ASN1AlternativeName name;
    // The matcher lets only the four writable types through; empty and repeated values are left
    // for AddAttribute to drop.
    for (const auto& [type, value] : holder.Search(AlternativeNameMatcher())) name.AddAttribute(type, value);
    return name;
}

} // namespace ZARNBase
