/*
 * Parses BER-TLV objects with a cursor over borrowed bytes, and encodes single objects. ReadHeader
 * does the parsing and the bounds checks; Next turns its empty result into a Refusal with the
 * status word given to the reader, while NextTag answers 0 instead. Values are views into the
 * caller's buffer, which must outlive them.
 */
#include "Tlv.h"

namespace SampleChip {

namespace {

struct Header {
    uint32_t tag = 0;
    size_t headerLength = 0;
    size_t valueLength = 0;
};

std::optional<Header> ReadHeader(ByteView bytes)
{
    Header header;
    size_t at = 0;
    if (bytes.empty()) return std::nullopt;
    header.tag = bytes[at++];
    // Five low bits set announce further tag bytes, and bit 8 of each of those announces another:
    // 7F 21 reads as 0x7F21. A fourth byte is refused.
    if ((header.tag & 0x1F) == 0x1F) {
        do {
            if (at == bytes.size() || at == 3) return std::nullopt;
            header.tag = header.tag << 8 | bytes[at];
        } while (bytes[at++] & 0x80);
    }
    if (at == bytes.size()) return std::nullopt;
    const uint8_t first = bytes[at++];
    if (first < 0x80) {
        header.valueLength = first;
    } else {
        const size_t count = first & 0x7F;
        // Long form: 82 01 2C means 300 bytes. A count of zero, the indefinite length, is refused.
        if (count == 0 || count > 3 || bytes.size() - at < count) return std::nullopt;
        for (size_t i = 0; i < count; ++i) header.valueLength = header.valueLength << 8 | bytes[at++];
    }
    // Once this holds, Next can cut its views without further checks.
    if (bytes.size() - at < header.valueLength) return std::nullopt;
    header.headerLength = at;
    return header;
}

} // namespace

uint32_t TlvReader::NextTag() const
{
    const std::optional<Header> header = ReadHeader(m_rest);
    return header ? header->tag : 0;
}

DataObject TlvReader::Next()
{
    const std::optional<Header> header = ReadHeader(m_rest);
    if (!header) throw Refusal(m_error);
    const size_t length = header->headerLength + header->valueLength;
    DataObject object{header->tag, m_rest.subspan(header->headerLength, header->valueLength), m_rest.first(length)};
    m_rest = m_rest.subspan(length);
    return object;
}

ByteView TlvReader::Value(uint32_t tag)
{
    const DataObject object = Next();
    if (object.tag != tag) throw Refusal(m_error);
    return object.value;
}

std::optional<ByteView> TlvReader::OptionalValue(uint32_t tag)
{
    // A malformed object counts as absent here; a later Next or ExpectEnd refuses it.
    if (AtEnd() || NextTag() != tag) return std::nullopt;
    return Next().value;
}

void TlvReader::ExpectEnd() const
{
    if (!AtEnd()) throw Refusal(m_error);
}

ByteView SingleValue(ByteView bytes, uint32_t tag, uint16_t error)
{
    TlvReader reader(bytes, error);
    const ByteView value = reader.Value(tag);
    reader.ExpectEnd();
    return value;
}

Bytes EncodeObject(uint32_t tag, ByteView value)
{
    Bytes encoded;
    // Leading zero bytes of the tag are left out: 0x7F21 gives 7F 21, and 0x80 gives 80 alone.
    for (int shift = 16; shift > 0; shift -= 8) {
        if (tag >> shift) encoded.push_back(static_cast<uint8_t>(tag >> shift));
    }
    encoded.push_back(static_cast<uint8_t>(tag));
    const size_t length = value.size();
    // The shortest form that fits: 100 gives 64, 200 gives 81 C8, 300 gives 82 01 2C.
    if (length >= 0x100) {
        encoded.insert(encoded.end(), {0x82, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)});
    } else if (length >= 0x80) {
        encoded.insert(encoded.end(), {0x81, static_cast<uint8_t>(length)});
    } else {
        encoded.push_back(static_cast<uint8_t>(length));
    }
    encoded.insert(encoded.end(), value.begin(), value.end());
    return encoded;
}

} // namespace SampleChip
