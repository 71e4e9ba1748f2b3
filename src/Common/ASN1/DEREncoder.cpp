#include "Common/ASN1/DEREncoder.h"

#include "Common/BigInteger/BigInteger.h"
#include "Common/Runtime/Bytes.h"
#include "Common/Runtime/Text.h"

namespace ZARNBase {
namespace {

constexpr uint32_t ClassBits = 0xE0;
constexpr uint8_t LongFormTag = 0x1F;
constexpr uint32_t LastShortFormTag = 30;

/// Room for the identifier and the length octets of any item.
using Octets = std::array<uint8_t, 2 * (1 + sizeof(size_t) + 1)>;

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
    if (value.IsNegative()) NegateBigEndian(body);
    // A leading byte is redundant when it only repeats the sign of the next one.
    size_t redundant = 0;
    while (redundant + 1 < body.size() && ((body[redundant] == 0x00 && body[redundant + 1] < 0x80) ||
                                           (body[redundant] == 0xFF && body[redundant + 1] >= 0x80)))
        ++redundant;
    return SecureBuffer(body.Span().subspan(redundant));
}

/// X.690, 8.1.2. Returns the offset after the identifier octets.
size_t AppendIdentifier(Octets& out, size_t offset, uint32_t type, uint32_t tagClass)
{
    if ((tagClass & ~ClassBits) != 0)
        throw EncodingError(Join({"DEREncoder - invalid class Tag ", ToString(tagClass)}));
    if (type <= LastShortFormTag) {
        out[offset++] = static_cast<uint8_t>(tagClass | type);
        return offset;
    }
    out[offset++] = static_cast<uint8_t>(tagClass | LongFormTag);
    int shift = 28; // The highest group of seven bits that a 32-bit type can have.
    while (shift > 0 && (type >> shift) == 0) shift -= 7;
    for (; shift > 0; shift -= 7) out[offset++] = static_cast<uint8_t>(0x80 | (type >> shift & 0x7F));
    out[offset++] = static_cast<uint8_t>(type & 0x7F);
    return offset;
}

/// X.690, 8.1.3 and 10.1: definite, in the shortest form. Returns the offset after the length octets.
size_t AppendLength(Octets& out, size_t offset, size_t length)
{
    if (length < 0x80) {
        out[offset++] = static_cast<uint8_t>(length);
        return offset;
    }
    const size_t count = SignificantBytes(length);
    out[offset++] = static_cast<uint8_t>(0x80 | count);
    for (size_t i = count; i-- > 0;) out[offset++] = static_cast<uint8_t>(length >> 8 * i);
    return offset;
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
    Octets octets;
    const size_t headerSize =
        AppendLength(octets, AppendIdentifier(octets, 0, item.type, item.tagClass | ASN1Class::Constructed), bodySize);
    const ByteSpan header(octets.data(), headerSize);
    // The body moves once, to make room for its header in front.
    m_contents.Append(header);
    uint8_t* body = m_contents.data() + item.start;
    std::memmove(body + headerSize, body, bodySize);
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
    Octets octets;
    const size_t headerSize = AppendLength(octets, AppendIdentifier(octets, 0, type, tagClass), value.size());
    BeginElement();
    m_contents.Append(ByteSpan(octets.data(), headerSize));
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
    Octets octets;
    return SecureBuffer(ByteSpan(octets.data(), AppendIdentifier(octets, 0, type, tagClass)));
}

SecureBuffer DEREncoder::EncodeLength(size_t length)
{
    Octets octets;
    return SecureBuffer(ByteSpan(octets.data(), AppendLength(octets, 0, length)));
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
