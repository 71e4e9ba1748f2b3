#include "Common/ASN1/BERDecoder.h"

#include "Common/BigInteger/BigInteger.h"
#include "Common/Pipes/DataSource.h"
#include "Common/Runtime/Bytes.h"

#include <utility>

namespace ZARNBase {
namespace {

enum class Fault {
    None,
    TagTruncated,
    TagOverflow,
    LengthMissing,
    LengthCorrupted,
    LengthTooLarge,
    ValueTruncated,
    NestedTooDeep,
};

/// The faults that more input could remove.
bool IsTruncation(Fault fault)
{
    return fault == Fault::TagTruncated || fault == Fault::LengthMissing || fault == Fault::LengthCorrupted ||
           fault == Fault::ValueTruncated;
}

[[noreturn]] void Raise(Fault fault)
{
    switch (fault) {
    case Fault::TagTruncated: throw BERDecodingError("Long form tag truncated");
    case Fault::TagOverflow: throw BERDecodingError("Long form tag overflowed 32 bits");
    case Fault::LengthMissing: throw BERDecodingError("Length field not found");
    case Fault::LengthCorrupted: throw BERDecodingError("Corrupted length field");
    case Fault::LengthTooLarge: throw BERDecodingError("Length field is too large");
    case Fault::ValueTruncated: throw BERDecodingError("Value truncated");
    case Fault::NestedTooDeep: throw BERDecodingError("Indefinite lengths nested too deeply");
    case Fault::None: break;
    }
    throw InternalError("BER decoder - unknown fault");
}

struct Item {
    uint32_t type = ASN1Tag::NoObject;
    uint32_t tagClass = ASN1Tag::NoObject;
    size_t headerSize = 0;     // The identifier and length octets.
    size_t contentSize = 0;    // Of an indefinite length, without the end-of-contents octets.
    size_t trailerSize = 0;    // The end-of-contents octets of an indefinite length.
    bool unterminated = false; // An indefinite length ran to the end of the data.

    size_t Size() const { return headerSize + contentSize + trailerSize; }
    bool IsEndOfContents() const { return type == ASN1Tag::EndOfContents && tagClass == ASN1Class::Universal; }
};

Fault Measure(ByteSpan input, Item& item, unsigned depth);

/// Finds the end-of-contents octets of an indefinite length whose identifier and length octets are measured already.
/// Each level is scanned once for each level around it, so the nesting bound keeps the work linear.
Fault MeasureIndefinite(ByteSpan input, Item& item, unsigned depth)
{
    if (depth == BERDecoder::MaxIndefiniteNesting) return Fault::NestedTooDeep;
    size_t offset = item.headerSize;
    while (offset < input.size()) {
        Item inner;
        if (const Fault fault = Measure(input.subspan(offset), inner, depth + 1); fault != Fault::None) return fault;
        // Only the identifier octet 00 ends the contents: [0] in another class is an ordinary item.
        if (inner.IsEndOfContents()) {
            item.contentSize = offset - item.headerSize;
            item.trailerSize = inner.Size();
            return Fault::None;
        }
        offset += inner.Size();
    }
    // Data that ends before the end-of-contents octets is taken as if they followed.
    item.contentSize = offset - item.headerSize;
    item.unterminated = true;
    return Fault::None;
}

/// The item at the start of `input`, which is not empty. Every length is checked against what `input` holds.
Fault Measure(ByteSpan input, Item& item, unsigned depth)
{
    size_t offset = 0;
    const uint8_t identifier = input[offset++];
    item.tagClass = identifier & 0xE0;
    item.type = identifier & 0x1F;
    if (item.type == 0x1F) {
        item.type = 0;
        for (;;) {
            if (offset == input.size()) return Fault::TagTruncated;
            const uint8_t byte = input[offset++];
            if (item.type > 0xFFFFFF) return Fault::TagOverflow;
            item.type = item.type << 7 | (byte & 0x7F);
            if ((byte & 0x80) == 0) break;
        }
    }

    if (offset == input.size()) return Fault::LengthMissing;
    const uint8_t first = input[offset++];
    item.headerSize = offset;
    if (first == 0x80) return MeasureIndefinite(input, item, depth);

    uint32_t length = first;
    if (first > 0x80) {
        const size_t count = first & 0x7F;
        if (count > 4) return Fault::LengthTooLarge;
        if (count > input.size() - offset) return Fault::LengthCorrupted;
        length = 0;
        for (size_t i = 0; i < count; ++i) length = length << 8 | input[offset++];
        item.headerSize = offset;
    }
    if (length > input.size() - offset) return Fault::ValueTruncated;
    item.contentSize = length;
    return Fault::None;
}

void CheckTag(const BERObject& object, uint32_t type, uint32_t tagClass)
{
    if (!object.Is(type, tagClass)) throw BERDecodingError("Tag mismatch when decoding");
}

/// X.690, 8.3: two's complement, most significant byte first.
BigInteger IntegerOf(ByteSpan content)
{
    if (content.empty() || content[0] < 0x80) return BigInteger(content);
    SecureBuffer magnitude(content);
    NegateBigEndian(magnitude);
    BigInteger value(magnitude);
    value.SetSign(BigInteger::Sign::Negative);
    return value;
}

} // namespace

BERDecoder::BERDecoder(ByteSpan bytes) : m_input(std::make_shared<const SecureBuffer>(bytes)), m_rest(*m_input) {}

BERDecoder::BERDecoder(const BERObject& object) : m_input(object.m_input), m_rest(object.value) {}

BERDecoder::BERDecoder(DataSource& source) : m_source(&source) {}

BERObject BERDecoder::NextObject()
{
    if (m_pushedBack.Exists()) return std::exchange(m_pushedBack, BERObject());
    for (unsigned run = 0;; ++run) {
        BERObject object = ReadObject();
        if (!object.Is(ASN1Tag::EndOfContents, ASN1Class::Universal)) return object;
        if (run == MaxEndOfContentsRun) throw BERDecodingError("Too many end-of-contents octets");
    }
}

BERObject BERDecoder::ExpectObject(uint32_t type, uint32_t tagClass)
{
    BERObject object = NextObject();
    CheckTag(object, type, tagClass);
    return object;
}

const BERObject& BERDecoder::PeekObject()
{
    PushBack(NextObject());
    return m_pushedBack;
}

void BERDecoder::PushBack(BERObject object)
{
    if (m_pushedBack.Exists()) throw InvalidState("BER decoder - only one push back is allowed");
    m_pushedBack = std::move(object);
}

bool BERDecoder::HasMoreItems() const
{
    return m_pushedBack.Exists() || !EndOfData();
}

BERDecoder& BERDecoder::ExpectEnd()
{
    if (HasMoreItems()) throw InvalidState("BER decoder - but data remains");
    return *this;
}

BERDecoder& BERDecoder::SkipRemaining()
{
    m_rest = {};
    if (m_source) {
        while (!m_source->EndOfData()) m_source->Discard(4096);
    }
    return *this;
}

BERDecoder& BERDecoder::ReadRemainingBytes(SecureBuffer& out)
{
    SecureBuffer bytes(m_rest);
    if (m_source) {
        SecureArray<uint8_t, 4096> chunk;
        while (const size_t count = m_source->Read(chunk)) bytes.Append(ByteSpan(chunk).first(count));
    }
    m_rest = {};
    out.Swap(bytes);
    return *this;
}

BERDecoder BERDecoder::BeginConstructed(uint32_t, uint32_t)
{
    BERDecoder child(NextObject());
    child.m_parent = this;
    return child;
}

BERDecoder& BERDecoder::EndConstructed()
{
    if (!m_parent) throw InvalidState("BER decoder - end structure without begin");
    if (!EndOfData()) throw DecodingError("BER decoder - end structure with data left");
    return *m_parent;
}

BERDecoder BERDecoder::BeginExplicit(uint16_t tag)
{
    if (tag == ASN1Tag::Set) throw InternalError("BER decoder - can't perform explicit");
    return BeginConstructed(tag, ASN1Class::ContextSpecific);
}

BERDecoder& BERDecoder::Decode(ASN1Object& object)
{
    object.Decode(*this);
    return *this;
}

BERDecoder& BERDecoder::DecodeBoolean(bool& out, uint32_t type, uint32_t tagClass)
{
    const BERObject object = ExpectObject(type, tagClass);
    if (object.value.size() != 1) throw BERDecodingError("Boolean value had invalid size");
    out = object.value[0] != 0;
    return *this;
}

BERDecoder& BERDecoder::DecodeInteger(BigInteger& out, uint32_t type, uint32_t tagClass)
{
    const BERObject object = ExpectObject(type, tagClass);
    // X.690, 8.3.1: an INTEGER has at least one content octet; no value of zero length stands for 0.
    if (object.value.empty()) throw BERDecodingError("Integer without content");
    out = IntegerOf(object.value);
    return *this;
}

BERDecoder& BERDecoder::DecodeUInt32(uint32_t& out, uint32_t type, uint32_t tagClass)
{
    BigInteger value;
    DecodeInteger(value, type, tagClass);
    if (value.Bits() > 32) throw BERDecodingError("Decoded integer value larger than expected");
    out = value.WordAt(0);
    return *this;
}

BERDecoder& BERDecoder::DecodeString(SecureBuffer& out, uint32_t realType)
{
    return DecodeString(out, realType, realType, ASN1Class::Universal);
}

BERDecoder& BERDecoder::DecodeString(SecureBuffer& out, uint32_t realType, uint32_t type, uint32_t tagClass)
{
    if (realType != ASN1Tag::OctetString && realType != ASN1Tag::BitString)
        throw BERBadTag("Bad tag for string", realType);
    const BERObject object = ExpectObject(type, tagClass);
    ByteSpan content = object.value;
    if (realType == ASN1Tag::BitString) {
        // The first octet counts the unused bits of the last; without it there is no BIT STRING.
        if (content.empty() || content[0] > 7) throw BERDecodingError("Bad number of unused bits in string");
        content = content.subspan(1);
    }
    out.Set(content);
    return *this;
}

BERDecoder& BERDecoder::DecodeOctetStringInteger(BigInteger& out)
{
    out = BigInteger(ExpectObject(ASN1Tag::OctetString, ASN1Class::Universal).value);
    return *this;
}

BERDecoder& BERDecoder::DecodeAndCheck(uint32_t expected, std::string_view message)
{
    uint32_t value = 0;
    DecodeUInt32(value);
    if (value != expected) throw DecodingError(message);
    return *this;
}

BERDecoder& BERDecoder::DecodeOptionalString(SecureBuffer& out, uint32_t realType, uint16_t type)
{
    out.Resize(0);
    const BERObject& next = PeekObject();
    if (next.Exists() && next.type == type) DecodeString(out, realType, type, next.tagClass);
    return *this;
}

BERDecoder& BERDecoder::DecodeOptionalInteger(uint32_t& out, uint32_t type, uint32_t tagClass, uint32_t defaultValue)
{
    BERObject object = NextObject();
    if (!object.Exists() || !object.Is(type, tagClass)) {
        out = defaultValue;
        PushBack(std::move(object));
    } else if ((tagClass & ASN1Class::Constructed) != 0) {
        BERDecoder(object).DecodeUInt32(out).ExpectEnd();
    } else {
        PushBack(std::move(object));
        DecodeUInt32(out, type, tagClass);
    }
    return *this;
}

BERObject BERDecoder::ReadObject()
{
    if (m_rest.empty() && !(m_source && TakeItemFromSource())) return {};
    Item item;
    if (const Fault fault = Measure(m_rest, item, 0); fault != Fault::None) Raise(fault);

    BERObject object;
    object.type = item.type;
    object.tagClass = item.tagClass;
    object.encoding = m_rest.first(item.Size());
    object.value = m_rest.subspan(item.headerSize, item.contentSize);
    object.m_input = m_input;
    m_rest = m_rest.subspan(item.Size());
    return object;
}

bool BERDecoder::TakeItemFromSource()
{
    // The source is peeked in growing steps, so that what is allocated is bounded by what is there.
    auto bytes = std::make_shared<SecureBuffer>();
    for (size_t step = 64;; step = bytes->size()) {
        const size_t had = bytes->size();
        bytes->Resize(had + step);
        const size_t got = m_source->Peek(bytes->Span().subspan(had), had);
        bytes->Resize(had + got);
        if (bytes->empty()) return false;

        Item item;
        const Fault fault = Measure(*bytes, item, 0);
        const bool complete = fault == Fault::None && !item.unterminated;
        if (complete || got < step || (fault != Fault::None && !IsTruncation(fault))) {
            if (fault != Fault::None) Raise(fault);
            bytes->Resize(item.Size());
            m_source->Discard(item.Size());
            m_input = std::move(bytes);
            m_rest = *m_input;
            return true;
        }
    }
}

bool BERDecoder::EndOfData() const
{
    return m_rest.empty() && (!m_source || m_source->EndOfData());
}

size_t EncodedObjectLength(uint32_t type, ByteSpan bytes)
{
    Item item;
    const Fault fault = bytes.empty() ? Fault::None : Measure(bytes, item, 0);
    const bool tagRead = fault != Fault::TagTruncated && fault != Fault::TagOverflow;
    if (bytes.empty() || (tagRead && item.type != type)) throw BERDecodingError("Bad type tag");
    if (fault != Fault::None) Raise(fault);
    return item.Size();
}

} // namespace ZARNBase
