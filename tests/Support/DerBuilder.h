#pragma once

#include "Support/Hex.h"

#include <initializer_list>

// DER written by hand, so that tests can make exactly the structure, or the fault, that they need.

/// One item with these identifier octets, such as 7F 21, and the definite length of X.690, 8.1.3.
inline ByteVector Tlv(ByteView identifier, ByteView value)
{
    ByteVector item(identifier.begin(), identifier.end());
    const size_t size = value.size();
    if (size < 0x80) {
        item.push_back(static_cast<uint8_t>(size));
    } else {
        ByteVector length;
        for (size_t rest = size; rest != 0; rest >>= 8) length.insert(length.begin(), static_cast<uint8_t>(rest));
        item.push_back(static_cast<uint8_t>(0x80 | length.size()));
        item.insert(item.end(), length.begin(), length.end());
    }
    item.insert(item.end(), value.begin(), value.end());
    return item;
}

/// The same with a one-byte identifier, such as 0x30.
inline ByteVector Tlv(uint8_t identifier, ByteView value)
{
    const uint8_t octets[] = {identifier};
    return Tlv(ByteView(octets), value);
}

/// The same with the identifier in hex, such as "7F21".
inline ByteVector Tlv(const char* identifier, ByteView value)
{
    return Tlv(ByteView(FromHex(identifier)), value);
}

inline ByteVector Join(std::initializer_list<ByteVector> pieces)
{
    ByteVector whole;
    for (const ByteVector& piece : pieces) whole.insert(whole.end(), piece.begin(), piece.end());
    return whole;
}

inline ByteVector Tlv(uint8_t identifier, std::initializer_list<ByteVector> items)
{
    return Tlv(identifier, Join(items));
}

inline ByteVector Sequence(std::initializer_list<ByteVector> items)
{
    return Tlv(0x30, Join(items));
}

/// A small non-negative INTEGER.
inline ByteVector Integer(uint32_t value)
{
    ByteVector content;
    do {
        content.insert(content.begin(), static_cast<uint8_t>(value));
        value >>= 8;
    } while (value != 0);
    if (content.front() & 0x80) content.insert(content.begin(), 0);
    return Tlv(0x02, content);
}

inline ByteVector OctetString(ByteView bytes)
{
    return Tlv(0x04, bytes);
}

/// The OBJECT IDENTIFIER of a dotted text, as X.690, 8.19 writes it.
inline ByteVector ObjectIdentifier(std::string_view dotted)
{
    std::vector<uint64_t> arcs;
    uint64_t arc = 0;
    for (const char c : dotted) {
        if (c == '.') {
            arcs.push_back(arc);
            arc = 0;
        } else {
            arc = arc * 10 + static_cast<uint64_t>(c - '0');
        }
    }
    arcs.push_back(arc);
    arcs[1] += arcs[0] * 40;
    ByteVector content;
    for (size_t i = 1; i < arcs.size(); ++i) {
        ByteVector group{static_cast<uint8_t>(arcs[i] & 0x7F)};
        for (uint64_t rest = arcs[i] >> 7; rest != 0; rest >>= 7)
            group.insert(group.begin(), static_cast<uint8_t>(0x80 | (rest & 0x7F)));
        content.insert(content.end(), group.begin(), group.end());
    }
    return Tlv(0x06, content);
}

inline const ByteVector Null{0x05, 0x00};

/// The whole items inside a constructed item of definite lengths, such as the three parts of a certificate.
inline std::vector<ByteVector> ItemsOf(ByteView item)
{
    const auto lengthAt = [&](size_t& at) {
        const uint8_t first = item[at++];
        if (first < 0x80) return size_t{first};
        size_t length = 0;
        for (uint8_t octets = first & 0x7F; octets != 0; --octets) length = length << 8 | item[at++];
        return length;
    };
    size_t at = 1;
    const size_t end = lengthAt(at) + at;
    std::vector<ByteVector> items;
    while (at < end) {
        const size_t start = at++;
        const size_t length = lengthAt(at);
        items.emplace_back(item.begin() + static_cast<ptrdiff_t>(start),
                           item.begin() + static_cast<ptrdiff_t>(at + length));
        at += length;
    }
    return items;
}

/// The same with another last item, such as the signature of a certificate, and the length that this makes.
inline ByteVector WithLastItem(ByteView item, ByteView last)
{
    std::vector<ByteVector> items = ItemsOf(item);
    items.back() = ToVector(last);
    ByteVector body;
    for (const ByteVector& part : items) body.insert(body.end(), part.begin(), part.end());
    return Tlv(item[0], body);
}

struct NamedBytes {
    const char* name;
    ByteVector bytes;
};

/// A DER ECDSA-Sig-Value or Dss-Sig-Value, SEQUENCE { INTEGER r, INTEGER s } of fewer than 128 bytes, in the BER
/// forms with the same r and s that DER excludes (X.690, 8.1.3, 8.3.2 and 10.1), as Wycheproof's vectors write them.
inline std::vector<NamedBytes> NonDERForms(ByteView signature)
{
    const ByteVector body(signature.begin() + 2, signature.end());
    const std::vector<ByteVector> parts = ItemsOf(signature);
    const ByteVector& r = parts[0];
    const ByteVector& s = parts[1];
    const auto padded = [](const ByteVector& integer) {
        return Tlv(0x02, Join({{0x00}, ByteVector(integer.begin() + 2, integer.end())}));
    };
    const auto longLength = [](const ByteVector& integer) {
        return Join({{0x02, 0x81, integer[1]}, ByteVector(integer.begin() + 2, integer.end())});
    };
    const uint8_t length = signature[1];
    return {
        {"SEQUENCE length in long form", Join({{0x30, 0x81, length}, body})},
        {"SEQUENCE length with a leading zero", Join({{0x30, 0x82, 0x00, length}, body})},
        {"SEQUENCE of indefinite length", Join({{0x30, 0x80}, body, {0x00, 0x00}})},
        {"a zero byte after the SEQUENCE", Join({ToVector(signature), {0x00}})},
        {"r with a needless leading zero", Sequence({padded(r), s})},
        {"s with a needless leading zero", Sequence({r, padded(s)})},
        {"r's length in long form", Sequence({longLength(r), s})},
        {"s's length in long form", Sequence({r, longLength(s)})},
    };
}
