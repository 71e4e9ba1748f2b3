/*
 * Compares the encoder's output, as hex, with literals or with the DER that OpenSSL writes for the
 * same value. Items are added by chained calls: each BeginConstructed needs its EndConstructed
 * before TakeContents, which hands over the bytes and leaves the encoder empty for further use.
 * For integers, OpenSSLInteger and FromDecimal start from the same decimal text, so neither side
 * takes its value from the other.
 */
#include "Common/ASN1/DEREncoder.h"

#include "Common/BigInteger/BigInteger.h"
#include "Support/OpenSSL.h"
#include "Support/Throws.h"

#include <openssl/asn1.h>

using namespace ZARNBase;

namespace {

std::string Hex(const SecureBuffer& bytes)
{
    return ToHex(bytes);
}

/// OpenSSL's DER for an INTEGER that it reads from decimal text.
ByteVector OpenSSLInteger(const std::string& decimal)
{
    BIGNUM* number = nullptr;
    // BN_dec2bn allocates the number because the pointer is null, and returns 0 on failure. The
    // number and the ASN1_INTEGER made from it are separate objects, and each is released on its
    // own.
    OpenSSL::Check(BN_dec2bn(&number, decimal.c_str()));
    const OpenSSL::Ptr<BIGNUM> owned(number);
    ASN1_INTEGER* integer = BN_to_ASN1_INTEGER(number, nullptr);
    OpenSSL::Check(integer != nullptr);
    const ByteVector der = OpenSSL::Encode(i2d_ASN1_INTEGER, integer);
    ASN1_INTEGER_free(integer);
    return der;
}

BigInteger FromDecimal(const std::string& text)
{
    // The sign is taken off first, so the constructor gets digits only: "-129" becomes 129 and is
    // then negated. The text must not be empty, as front() needs a character.
    const bool negative = text.front() == '-';
    BigInteger value(AsBytes(negative ? text.substr(1) : text), BigInteger::Base::Decimal);
    return negative ? -value : value;
}

} // namespace

TEST(DEREncoder, WritesIdentifiersInTheShortAndTheLongForm)
{
    struct Row {
        uint32_t type;
        uint32_t tagClass;
        const char* identifier;
    };
    // X.690, 8.1.2: class and form in the top three bits, types above 30 in base 128 after 1F.
    const Row rows[] = {
        {2, 0x00, "02"},          {30, 0x80, "9E"},           {31, 0xA0, "BF1F"},
        {33, 0x60, "7F21"},       {78, 0x60, "7F4E"},         {128, 0x00, "1F8100"},
        {0x3FFF, 0x40, "5FFF7F"}, {0x4000, 0xC0, "DF818000"}, {0xFFFFFFFF, 0x00, "1F8FFFFFFF7F"},
    };
    // 0x3FFF is the largest type that fits two octets of seven bits, and 0x4000 = 1 * 128^2 needs
    // a third: 81 80 00. The largest 32-bit type takes five, with its top four bits in 8F.
    for (const Row& row : rows) EXPECT_EQ(Hex(DEREncoder::EncodeIdentifier(row.type, row.tagClass)), row.identifier);

    DEREncoder encoder;
    encoder.BeginConstructed(33, ASN1Class::Application).EndConstructed();
    // No class is passed, yet the identifier is 30 = 0x20 + 16: BeginConstructed sets the
    // constructed bit itself.
    encoder.BeginConstructed(ASN1Tag::Sequence).EndConstructed();
    EXPECT_EQ(Hex(encoder.TakeContents()), "7F21003000");

    // 0x10 lies outside the top three bits and would run into the type number, so it is refused.
    EXPECT_THROW_TEXT(DEREncoder::EncodeIdentifier(1, 0x10), EncodingError,
                      "Encoding error - DEREncoder - invalid class Tag 16");
}

TEST(DEREncoder, WritesTheShortestDefiniteLength)
{
    // Up to 127 the octet is the length itself. Beyond that, the first octet is 0x80 plus the
    // number of length octets: 256 becomes 82 01 00.
    const std::pair<size_t, const char*> rows[] = {
        {0, "00"},       {127, "7F"},       {128, "8180"},       {255, "81FF"},
        {256, "820100"}, {65535, "82FFFF"}, {65536, "83010000"}, {0xFFFFFFFF, "84FFFFFFFF"},
    };
    for (const auto& [length, octets] : rows) EXPECT_EQ(Hex(DEREncoder::EncodeLength(length)), octets) << length;

    // The sizes 127 and 128 lie on both sides of the short form, and 70000 = 0x11170 takes three
    // length octets.
    for (const size_t size : {127, 128, 256, 70000}) {
        const SecureBuffer body(size);
        const SecureBuffer der = DEREncoder().EncodeString(body, ASN1Tag::OctetString).TakeContents();
        ASN1_OCTET_STRING* reference = ASN1_OCTET_STRING_new();
        OpenSSL::Check(ASN1_OCTET_STRING_set(reference, body.data(), static_cast<int>(size)));
        EXPECT_EQ(Hex(der), ToHex(OpenSSL::Encode(i2d_ASN1_OCTET_STRING, reference))) << size;
        ASN1_OCTET_STRING_free(reference);
    }
}

TEST(DEREncoder, WritesIntegersInTheirShortestTwosComplementAsOpenSSLDoes)
{
    // Most values sit where the number of octets changes: 127 is 7F but 128 is 00 80, -128 is 80
    // but -129 is FF 7F. A superfluous 00 or FF in front would break DER.
    for (const std::string value : {"0",
                                    "1",
                                    "127",
                                    "128",
                                    "255",
                                    "256",
                                    "32767",
                                    "32768",
                                    "-1",
                                    "-127",
                                    "-128",
                                    "-129",
                                    "-255",
                                    "-256",
                                    "-257",
                                    "-32768",
                                    "-32769",
                                    "4294967295",
                                    "-4294967296",
                                    "-4294967297",
                                    "18446744073709551616",
                                    "-340282366920938463463374607431768211456",
                                    "340282366920938463463374607431768211455"}) {
        EXPECT_EQ(Hex(DEREncoder().EncodeInteger(FromDecimal(value)).TakeContents()), ToHex(OpenSSLInteger(value)))
            << value;
    }
    EXPECT_EQ(Hex(DEREncoder().EncodeUInt32(0).EncodeUInt32(128).TakeContents()), "020100020200"
                                                                                  "80");
    // The given tag replaces that of the INTEGER, so 82 stands where 02 would be, and nothing is
    // wrapped around it.
    EXPECT_EQ(Hex(DEREncoder().EncodeUInt32(5, 2, ASN1Class::ContextSpecific).TakeContents()), "820105");
}

TEST(DEREncoder, WritesStringsNullAndBooleans)
{
    const SecureBuffer bytes{0xAB, 0xCD};
    DEREncoder encoder;
    // Only the BIT STRING gets a leading 00, the count of unused bits, so its length is 3 for two
    // bytes. The type chooses this form, while the optional number and class change just the tag.
    encoder.EncodeString(bytes, ASN1Tag::BitString).EncodeString(bytes, ASN1Tag::OctetString, 1, 0x80);
    encoder.EncodeNull().EncodeBoolean(true).EncodeBoolean(false).AddObject(ASN1Tag::IA5String, 0, "ab");
    EXPECT_EQ(Hex(encoder.TakeContents()), "03030"
                                           "0ABCD"
                                           "8102ABCD"
                                           "0500"
                                           "0101FF"
                                           "010100"
                                           "16026162");

    EXPECT_THROW_TEXT(DEREncoder().EncodeString(bytes, ASN1Tag::Null), std::invalid_argument,
                      "DER encoder - invalid tag for string");
}

TEST(DEREncoder, NestsItemsAndSortsTheElementsOfASet)
{
    DEREncoder encoder;
    encoder.BeginConstructed(ASN1Tag::Sequence).BeginExplicit(0).EncodeUInt32(2).EndExplicit();
    // The order in a SET follows the encoded octets, not the calls: 01 01 FF goes before 02 01 05
    // although it was added later.
    encoder.BeginConstructed(ASN1Tag::Set).EncodeUInt32(5).EncodeBoolean(true).EndConstructed();
    // X.690, 11.6: a prefix comes before what it begins; each addition, also of raw bytes, is one element.
    encoder.BeginConstructed(ASN1Tag::Set)
        .AddRawBytes(SecureBuffer{0x04, 0x01, 0x00})
        .AddRawBytes(SecureBuffer{0x04})
        .BeginConstructed(ASN1Tag::Sequence)
        .EndConstructed()
        .EndConstructed();
    // Only the items directly in a SET are sorted, whatever the class of the SET.
    encoder.BeginConstructed(ASN1Tag::Set, ASN1Class::ContextSpecific)
        .BeginConstructed(ASN1Tag::Sequence)
        .EncodeUInt32(5)
        .EncodeBoolean(true)
        .EndConstructed()
        .EncodeNull()
        .EndConstructed();
    encoder.EndConstructed();
    // The parts have 5, 8, 8 and 12 octets, in all 33 = 0x21. In the last one NULL moves ahead of
    // the SEQUENCE, whose own 02 and 01 items keep the order in which they were added.
    EXPECT_EQ(Hex(encoder.TakeContents()), "3021"
                                           "A003020102"
                                           "31060101FF020105"
                                           "310604040100"
                                           "3000"
                                           "B10A0500"
                                           "3006020105"
                                           "0101FF");
}

TEST(DEREncoder, BuildsLongSequencesLikeOpenSSL)
{
    // A SEQUENCE OF 300 INTEGERs, which needs a two-byte length, against OpenSSL's encoding of the same.
    DEREncoder encoder;
    encoder.BeginConstructed(ASN1Tag::Sequence);
    ByteVector body;
    // The numbers run to 299000, so their contents take one, two and three octets: 0, then up to
    // 32000, then from 33000 on, where the sign bit needs a 00 in front.
    for (uint32_t i = 0; i < 300; ++i) {
        encoder.EncodeUInt32(i * 1000);
        const ByteVector item = OpenSSLInteger(std::to_string(i * 1000));
        body.insert(body.end(), item.begin(), item.end());
    }
    const SecureBuffer der = encoder.EndConstructed().TakeContents();
    // This fixed 82 form is the shortest only for bodies of 256 to 65535 octets. Here there are 3
    // + 32 * 4 + 267 * 5 = 1466, or 05 BA.
    const ByteVector header{0x30, 0x82, static_cast<uint8_t>(body.size() >> 8), static_cast<uint8_t>(body.size())};
    EXPECT_EQ(Hex(der), ToHex(header) + ToHex(body));
    EXPECT_EQ(Hex(WrapInSequence(SecureBuffer{0x05, 0x00})), "30020500");
}

TEST(DEREncoder, RefusesUnbalancedItems)
{
    DEREncoder encoder;
    EXPECT_THROW_TEXT(encoder.EndConstructed(), InvalidState, "DER encoder - no such sequence");
    encoder.BeginConstructed(ASN1Tag::Sequence);
    // An item still open has no final length, so its bytes cannot be handed out yet.
    EXPECT_THROW_TEXT(encoder.TakeContents(), InvalidState, "DER encoder - sequence hasn't been marked done");
    EXPECT_THROW_TEXT(DEREncoder().BeginExplicit(17), InternalError,
                      "Internal error. DER encoder - can't perform explicit");

    DEREncoder inner;
    inner.EncodeNull();
    DEREncoder outer;
    // Appending moves the content out of the inner encoder. The false condition leaves it alone,
    // the first true one takes the NULL, and the second finds nothing, so 05 00 appears once.
    outer.AppendEncoderIf(false, inner).EncodeBoolean(true).AppendEncoderIf(true, inner).AppendEncoderIf(true, inner);
    EXPECT_EQ(Hex(outer.TakeContents()), "0101FF0500");
    // TakeContents has emptied the encoder: only the new NULL comes out, without the earlier
    // BOOLEAN.
    EXPECT_EQ(Hex(outer.EncodeNull().TakeContents()), "0500");
}
