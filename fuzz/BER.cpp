// BER and DER as every parser of the library reads them: each item walked, and each primitive of a universal type
// decoded as that type.

#include "Common/ASN1/ASN1String.h"
#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/OID.h"
#include "Common/BigInteger/BigInteger.h"
#include "Common/Pipes/MemoryDataSource.h"
#include "Common/Runtime/Exceptions.h"
#include "Fuzzing.h"

using namespace ZARNBase;

namespace {

// Deeper than any document nests; the decoder's own limits are what is under test, not this walk's stack.
constexpr int MaxDepth = 64;

void DecodePrimitive(const BERObject& object)
{
    BERDecoder decoder(object.encoding);
    switch (object.type) {
    case ASN1Tag::Integer: {
        BigInteger number;
        uint32_t small = 0;
        decoder.DecodeInteger(number);
        BERDecoder(object.encoding).DecodeUInt32(small);
        break;
    }
    case ASN1Tag::ObjectIdentifier: {
        OID oid;
        decoder.Decode(oid);
        static_cast<void>(oid.AsString());
        break;
    }
    case ASN1Tag::BitString:
    case ASN1Tag::OctetString: {
        SecureBuffer bytes;
        decoder.DecodeString(bytes, object.type);
        break;
    }
    case ASN1Tag::Boolean: {
        bool flag = false;
        decoder.DecodeBoolean(flag);
        break;
    }
    case ASN1Tag::UTF8String:
    case ASN1Tag::NumericString:
    case ASN1Tag::PrintableString:
    case ASN1Tag::T61String:
    case ASN1Tag::IA5String:
    case ASN1Tag::VisibleString:
    case ASN1Tag::BMPString: {
        ASN1String text;
        decoder.Decode(text);
        break;
    }
    default: break;
    }
}

void Walk(BERDecoder decoder, int depth)
{
    for (BERObject object = decoder.NextObject(); object.Exists(); object = decoder.NextObject()) {
        if (object.tagClass & ASN1Class::Constructed) {
            if (depth < MaxDepth) Walk(BERDecoder(object), depth + 1);
        } else if ((object.tagClass & ~ASN1Class::Constructed) == ASN1Class::Universal) {
            try {
                DecodePrimitive(object);
            } catch (const DecodingError&) {
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ByteSpan input(data, size);
    try {
        Walk(BERDecoder(input), 0);
    } catch (const DecodingError&) {
    } catch (const InvalidState&) {
    }
    // The same through a source, which hands the decoder one item at a time.
    try {
        MemoryDataSource source(input);
        Walk(BERDecoder(source), 0);
    } catch (const DecodingError&) {
    } catch (const InvalidState&) {
    } catch (const StreamError&) {
    }
    return 0;
}
