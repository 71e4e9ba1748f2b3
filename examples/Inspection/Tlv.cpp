/*
 * Writes and reads tag-length-value objects in memory. Tlv and Join build byte strings; FindValue
 * and ObjectLength both rest on ReadHeader, which parses the tag and length alone and does not
 * check that the value is present. FindValue makes that check itself before it takes a value or
 * steps past one.
 */
#include "Tlv.h"

namespace {

struct Header {
    uint32_t tag;
    size_t headerLength;
    size_t valueLength;
};

/// Reads a tag of up to three bytes and a length of up to three.
std::optional<Header> ReadHeader(ByteView bytes)
{
    size_t at = 0;
    const auto next = [&]() -> std::optional<uint8_t> {
        if (at == bytes.size()) return std::nullopt;
        return bytes[at++];
    };
    auto byte = next();
    if (!byte) return std::nullopt;
    uint32_t tag = *byte;
    // Five low bits set mean that the tag goes on, until a byte with its high bit clear. 7F 21
    // gives 0x7F21.
    if ((*byte & 0x1F) == 0x1F) {
        do {
            // A tag above 0xFFFF already has three bytes, so a fourth is refused and the shift
            // cannot overflow.
            if (!(byte = next()) || tag > 0xFFFF) return std::nullopt;
            tag = tag << 8 | *byte;
        } while (*byte & 0x80);
    }
    if (!(byte = next())) return std::nullopt;
    size_t length = *byte;
    if (length > 0x80) {
        // The low bits count the length bytes that follow: 82 01 2C has two and gives 300.
        const size_t count = length & 0x7F;
        if (count > 3) return std::nullopt;
        length = 0;
        for (size_t i = 0; i < count; ++i) {
            if (!(byte = next())) return std::nullopt;
            length = length << 8 | *byte;
        }
    } else if (length == 0x80) {
        return std::nullopt; // The indefinite form has no place in these objects.
    }
    return Header{tag, at, length};
}

} // namespace

Bytes Tlv(uint32_t tag, ByteView value)
{
    Bytes out;
    // Leading zero bytes are left out: 0x7F21 yields 7F here and 21 below, while 0x80 yields one
    // byte.
    for (int shift = 16; shift > 0; shift -= 8)
        if (tag >> shift) out.push_back(static_cast<uint8_t>(tag >> shift));
    out.push_back(static_cast<uint8_t>(tag));
    const size_t length = value.size();
    // A length of 200 is written as 81 C8, and 300 as 82 01 2C; the last byte is common to all
    // forms.
    if (length >= 0x100)
        out.insert(out.end(), {0x82, static_cast<uint8_t>(length >> 8)});
    else if (length >= 0x80)
        out.push_back(0x81);
    out.push_back(static_cast<uint8_t>(length));
    out.insert(out.end(), value.begin(), value.end());
    return out;
}

Bytes Join(std::initializer_list<ByteView> parts)
{
    Bytes out;
    for (ByteView part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

std::optional<Bytes> FindValue(ByteView objects, uint32_t tag)
{
    while (!objects.empty()) {
        const auto header = ReadHeader(objects);
        // The header was read from these bytes, so the subtraction cannot wrap.
        if (!header || header->valueLength > objects.size() - header->headerLength) return std::nullopt;
        const ByteView value = objects.subspan(header->headerLength, header->valueLength);
        if (header->tag == tag) return Bytes(value.begin(), value.end());
        // Steps over the whole value, so objects nested inside it are not searched.
        objects = objects.subspan(header->headerLength + header->valueLength);
    }
    return std::nullopt;
}

std::optional<size_t> ObjectLength(ByteView header)
{
    const auto read = ReadHeader(header);
    if (!read) return std::nullopt;
    // The value need not be there yet: 7F 21 81 C8 alone gives 4 + 200 = 204.
    return read->headerLength + read->valueLength;
}
