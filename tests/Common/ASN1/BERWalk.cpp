/*
 * Turns a BER encoding into lines of text, once through BERDecoder and once through
 * ASN1_get_object, so that tests can compare two independent readings as plain vectors. Both walks
 * go depth first, put a constructed item before its children and format through Line. They part on
 * an indefinite length whose end-of-contents octets are missing: the OpenSSL walk throws there.
 */
#include "BERWalk.h"

#include <gtest/gtest.h>
#include <openssl/asn1.h>

#include <stdexcept>

using namespace ZARNBase;

namespace {

std::string Line(int depth, int tagClass, uint32_t type, bool constructed, ByteView content)
{
    std::string line = std::to_string(depth) + " " + std::to_string(tagClass) + " " + std::to_string(type);
    // A constructed item shows only a brace, since its content follows as deeper lines; a
    // primitive one looks like "1 128 0 0102".
    return constructed ? line + " {" : line + " " + ToHex(content);
}

/// Inside an indefinite length the items end with the end-of-contents octets, before `end`.
void WalkWithOpenSSL(const uint8_t*& in, const uint8_t* end, bool indefinite, int depth, std::vector<std::string>& out)
{
    while (in < end) {
        long length = 0;
        int tag = 0;
        int tagClass = 0;
        // The call moves the pointer behind the header. In its result, 0x80 marks an error and the
        // lowest bit an indefinite length.
        const int result = ASN1_get_object(&in, &length, &tag, &tagClass, end - in);
        if ((result & 0x80) != 0) throw std::runtime_error("OpenSSL refuses the item");
        const bool constructed = (result & V_ASN1_CONSTRUCTED) != 0;
        // The pointer is already behind 00 00 here, so the caller resumes at the next sibling.
        if (indefinite && tag == V_ASN1_EOC && tagClass == V_ASN1_UNIVERSAL && !constructed) return;
        out.push_back(Line(depth, tagClass, static_cast<uint32_t>(tag), constructed,
                           ByteView(in, constructed ? 0 : static_cast<size_t>(length))));
        // The length is unknown in this case, so the recursion gets the outer end and relies on
        // the end-of-contents octets to stop.
        if (result == (V_ASN1_CONSTRUCTED | 1)) {
            WalkWithOpenSSL(in, end, true, depth + 1, out);
        } else if (constructed) {
            WalkWithOpenSSL(in, in + length, false, depth + 1, out);
        } else {
            in += length;
        }
    }
    if (indefinite) throw std::runtime_error("OpenSSL finds no end-of-contents octets");
}

} // namespace

std::vector<std::string> WalkItems(BERDecoder& decoder, int depth)
{
    std::vector<std::string> items;
    while (decoder.HasMoreItems()) {
        const BERObject next = decoder.PeekObject();
        // Where the decoder says that more follows, an item must follow.
        EXPECT_TRUE(next.Exists()) << "at depth " << depth;
        if (!next.Exists()) break;
        const bool constructed = (next.tagClass & ASN1Class::Constructed) != 0;
        // Masking with 0xC0 drops the constructed bit and leaves 0, 64, 128 or 192, the class
        // values that OpenSSL reports.
        items.push_back(Line(depth, static_cast<int>(next.tagClass & 0xC0), next.type, constructed, next.value));
        if (constructed) {
            BERDecoder child = decoder.BeginConstructed(next.type, next.tagClass);
            const std::vector<std::string> inner = WalkItems(child, depth + 1);
            items.insert(items.end(), inner.begin(), inner.end());
            EXPECT_EQ(&child.EndConstructed(), &decoder);
        } else {
            decoder.NextObject();
        }
    }
    decoder.ExpectEnd();
    return items;
}

std::vector<std::string> WalkItems(ByteView der)
{
    BERDecoder decoder(der);
    return WalkItems(decoder);
}

std::vector<std::string> OpenSSLItems(ByteView der)
{
    std::vector<std::string> items;
    const uint8_t* in = der.data();
    WalkWithOpenSSL(in, der.data() + der.size(), false, 0, items);
    return items;
}
