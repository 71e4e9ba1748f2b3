#include "Common/ASN1/DEREncoder.h"

#include "Common/BigInteger/BigInteger.h"
#include "Common/Runtime/Text.h"

namespace ZARNBase {
namespace {

constexpr uint32_t ClassBits = 0xE0;
constexpr uint8_t LongFormTag = 0x1F;
constexpr uint32_t LastShortFormTag = 30;

size_t SignificantBytes(size_t value)
{
    size_t count = 0;
    for (; value != 0; value >>= 8) ++count;
    return count;
}

/// X.690, 8.3: the shortest two's complement form.
SecureBuffer IntegerBody(const BigInteger& value)
{
    if (value.IsZero()) return {0x00};
    const size_t size = value.Bytes();
    SecureBuffer body(size + 1); // A leading zero keeps a positive number's top bit clear.
    value.BinaryEncode(body.Span().subspan(1));
    if (value.IsNegative()) {
        for (uint8_t& byte : body) byte = static_cast<uint8_t>(~byte);
        for (size_t i = body.size(); i-- > 0 && ++body[i] == 0;) {
        }
    }
    // A leading byte is redundant when it only repeats the sign of the next one.
    size_t redundant = 0;
    while (redundant + 1 < body.size() && ((body[redundant] == 0x00 && body[redundant + 1] < 0x80) ||
                                           (body[redundant] == 0xFF && body[redundant + 1] >= 0x80)))
        ++redundant;
    return SecureBuffer(body.Span().subspan(redundant));
}

} // namespace

DEREncoder& DEREncoder::BeginConstructed(uint32_t type, uint32_t tagClass)
{
    BeginElement();
    m_open.push_back({type, tagClass, m_contents.size(), {}});
    return *this;
}

DEREncoder& DEREncoder::EndConstructed()
{
    if (m_open.empty()) throw InvalidState("DER encoder - no such sequence");
    PendingSequence item = std::move(m_open.back());
    m_open.pop_back();
    if (item.type == ASN1Tag::Set) SortElements(item);

    const size_t bodySize = m_contents.size() - item.start;
    const SecureBuffer header =
        Concatenate({EncodeIdentifier(item.type, item.tagClass | ASN1Class::Constructed), EncodeLength(bodySize)});
    // The body moves once, to make room for its header in front.
    m_contents.Append(header);
    uint8_t* body = m_contents.data() + item.start;
    std::memmove(body + header.size(), body, bodySize);
    m_contents.CopyAt(item.start, header);
    return *this;
}

DEREncoder& DEREncoder::BeginExplicit(uint16_t tag)
{
    if (tag == ASN1Tag::Set) throw InternalError("DER encoder - can't perform explicit");
    return BeginConstructed(tag, ASN1Class::ContextSpecific);
}

DEREncoder& DEREncoder::AddRawBytes(ByteSpan encoded)
{
    BeginElement();
    m_contents.Append(encoded);
    return *this;
}

DEREncoder& DEREncoder::AddObject(uint32_t type, uint32_t tagClass, ByteSpan value)
{
    const SecureBuffer identifier = EncodeIdentifier(type, tagClass);
    BeginElement();
    m_contents.Append(identifier);
    m_contents.Append(EncodeLength(value.size()));
    m_contents.Append(value);
    return *this;
}

DEREncoder& DEREncoder::AddObject(uint32_t type, uint32_t tagClass, std::string_view value)
{
    return AddObject(type, tagClass, AsBytes(value));
}

DEREncoder& DEREncoder::Encode(const ASN1Object& object)
{
    object.Encode(*this);
    return *this;
}

DEREncoder& DEREncoder::EncodeNull()
{
    return AddObject(ASN1Tag::Null, ASN1Class::Universal, ByteSpan());
}

DEREncoder& DEREncoder::EncodeBoolean(bool value)
{
    const uint8_t content = value ? 0xFF : 0x00;
    return AddObject(ASN1Tag::Boolean, ASN1Class::Universal, ByteSpan(&content, 1));
}

DEREncoder& DEREncoder::EncodeInteger(const BigInteger& value, uint32_t type, uint32_t tagClass)
{
    return AddObject(type, tagClass, IntegerBody(value));
}

DEREncoder& DEREncoder::EncodeUInt32(uint32_t value, uint32_t type, uint32_t tagClass)
{
    return EncodeInteger(BigInteger(value), type, tagClass);
}

DEREncoder& DEREncoder::EncodeString(ByteSpan value, uint32_t realType)
{
    return EncodeString(value, realType, realType, ASN1Class::Universal);
}

DEREncoder& DEREncoder::EncodeString(ByteSpan value, uint32_t realType, uint32_t type, uint32_t tagClass)
{
    switch (realType) {
    case ASN1Tag::OctetString: return AddObject(type, tagClass, value);
    case ASN1Tag::BitString: return AddObject(type, tagClass, Concatenate({SecureBuffer{0x00}, value}));
    default: throw std::invalid_argument("DER encoder - invalid tag for string");
    }
}

DEREncoder& DEREncoder::AppendEncoderIf(bool condition, DEREncoder& other)
{
    if (condition) AddRawBytes(other.TakeContents());
    return *this;
}

SecureBuffer DEREncoder::TakeContents()
{
    if (!m_open.empty()) throw InvalidState("DER encoder - sequence hasn't been marked done");
    SecureBuffer contents;
    contents.Swap(m_contents);
    return contents;
}

SecureBuffer DEREncoder::EncodeIdentifier(uint32_t type, uint32_t tagClass)
{
    if ((tagClass & ~ClassBits) != 0)
        throw EncodingError(Join({"DEREncoder - invalid class Tag ", ToString(tagClass)}));
    if (type <= LastShortFormTag) return {static_cast<uint8_t>(tagClass | type)};

    SecureBuffer identifier{static_cast<uint8_t>(tagClass | LongFormTag)};
    int shift = 28; // The highest group of seven bits that a 32-bit type can have.
    while (shift > 0 && (type >> shift) == 0) shift -= 7;
    for (; shift > 0; shift -= 7) identifier.Append(static_cast<uint8_t>(0x80 | (type >> shift & 0x7F)));
    identifier.Append(static_cast<uint8_t>(type & 0x7F));
    return identifier;
}

SecureBuffer DEREncoder::EncodeLength(size_t length)
{
    if (length < 0x80) return {static_cast<uint8_t>(length)};
    const size_t count = SignificantBytes(length);
    SecureBuffer octets{static_cast<uint8_t>(0x80 | count)};
    for (size_t i = count; i-- > 0;) octets.Append(static_cast<uint8_t>(length >> 8 * i));
    return octets;
}

void DEREncoder::BeginElement()
{
    if (!m_open.empty() && m_open.back().type == ASN1Tag::Set) m_open.back().elementStarts.push_back(m_contents.size());
}

void DEREncoder::SortElements(const PendingSequence& set)
{
    std::vector<ByteSpan> elements;
    const ByteSpan body = m_contents.Span().subspan(set.start);
    for (size_t i = 0; i < set.elementStarts.size(); ++i) {
        const size_t end = i + 1 < set.elementStarts.size() ? set.elementStarts[i + 1] : m_contents.size();
        elements.push_back(m_contents.Span().subspan(set.elementStarts[i], end - set.elementStarts[i]));
    }
    // X.690, 11.6: SET OF components in the order of their encodings, a prefix before what it begins.
    std::ranges::stable_sort(elements,
                             [](ByteSpan a, ByteSpan b) { return std::ranges::lexicographical_compare(a, b); });

    SecureBuffer sorted;
    sorted.Resize(body.size());
    size_t offset = 0;
    for (const ByteSpan element : elements) {
        sorted.CopyAt(offset, element);
        offset += element.size();
    }
    m_contents.CopyAt(set.start, sorted);
}

SecureBuffer WrapInSequence(ByteSpan body)
{
    return DEREncoder().BeginConstructed(ASN1Tag::Sequence).AddRawBytes(body).EndConstructed().TakeContents();
}

} // namespace ZARNBase
