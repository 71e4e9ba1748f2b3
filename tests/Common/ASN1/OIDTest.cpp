/*
 * Checks parsing, printing, ordering and coding of OIDs, with OpenSSL as the reference for the
 * bytes. Dotted text becomes an OID, DEREncoder writes it, the bytes are compared with those of
 * OpenSSL, and BERDecoder reads them back. Malformed bytes and malformed text are checked for both
 * the exception type and its exact message, so a changed wording in the library fails here too.
 */
#include "Common/ASN1/OID.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Support/OpenSSL.h"
#include "Support/Throws.h"

#include <openssl/objects.h>

using namespace ZARNBase;

namespace {

/// OpenSSL's DER for a dotted OID.
ByteVector OpenSSLEncoding(const std::string& dotted)
{
    // The argument 1 makes OpenSSL read dotted numbers only, so a name from its object table is
    // never looked up.
    ASN1_OBJECT* object = OBJ_txt2obj(dotted.c_str(), 1);
    OpenSSL::Check(object != nullptr);
    const ByteVector der = OpenSSL::Encode(i2d_ASN1_OBJECT, object);
    ASN1_OBJECT_free(object);
    return der;
}

bool OpenSSLAccepts(const ByteVector& der)
{
    // d2i_ASN1_OBJECT advances the pointer it is given, hence a local copy of it.
    const uint8_t* in = der.data();
    ASN1_OBJECT* object = d2i_ASN1_OBJECT(nullptr, &in, static_cast<long>(der.size()));
    ASN1_OBJECT_free(object);
    return object != nullptr;
}

OID Decoded(const ByteVector& der)
{
    OID oid;
    BERDecoder decoder(der);
    decoder.Decode(oid).ExpectEnd();
    return oid;
}

} // namespace

TEST(OID, EncodesAndDecodesAsOpenSSLDoes)
{
    // The first two arcs share one subidentifier, 40 * first + second. Thus 2.48 gives 128, the
    // first value that takes two bytes, and 2.4294967215 gives 2^32 - 1. 2.4294967295 gives
    // 4294967375, beyond 32 bits, yet must come back exact. The other long arcs stand on both
    // sides of the steps from one to two, three, four and five bytes of seven bits.
    for (const std::string dotted :
         {"0.0", "2.48", "1.2.0", "2.999.3", "1.2.840.113549", "0.4.0.127.0.7", "1.2.840.10045.3.1.7",
          "0.4.0.127.0.7.2.2.4.2.2", "1.3.6.1.4.1.311.21.20", "1.2.4294967295", "2.4294967215",
          "2.4294967295.127.128.16383.16384.2097151.2097152.268435455.268435456"}) {
        SCOPED_TRACE(dotted);
        const OID oid(dotted);
        EXPECT_EQ(oid.AsString(), dotted);
        const SecureBuffer der = DEREncoder().Encode(oid).TakeContents();
        EXPECT_EQ(ToHex(der), ToHex(OpenSSLEncoding(dotted)));
        EXPECT_EQ(Decoded(ToVector(der)), oid);
    }
    // Worked by hand: 2 * 40 + 999 = 1079 = 8 * 128 + 55, so the content is 88 37, then 03 for the
    // last arc.
    EXPECT_EQ(ToHex(DEREncoder().Encode(OID("2.999.3")).TakeContents()), "0603883703");

    // A content of one byte other than 00 is refused on reading, although X.690 allows it.
    for (const std::string dotted : {"0.39", "1.0", "1.39", "2.0", "2.40", "2.47"}) {
        // Encoding still has to work for these. Their single subidentifier runs from 39 for 0.39
        // to 127 for 2.47, the largest that fits in one byte.
        const SecureBuffer der = DEREncoder().Encode(OID(dotted)).TakeContents();
        EXPECT_EQ(ToHex(der), ToHex(OpenSSLEncoding(dotted)));
        EXPECT_THROW_TEXT(Decoded(ToVector(der)), BERDecodingError, "Decoding error - BER - OID encoding is too short");
    }
    EXPECT_EQ(Decoded(FromHex("060100")).AsString(), "0.0");
    EXPECT_EQ(OID(OID("1.2"), 840).AsString(), "1.2.840");
}

TEST(OID, ReadsAnArcBeyond32BitsAsTheLargestAndNeverAsAnother)
{
    // 2^32 + 1 would wrap round to 1, 2^32 + 113549 to the arc of RSA Data Security.
    const std::pair<std::string, std::string> rows[] = {
        {"1.2.4294967297", "1.2.4294967295"},
        {"1.2.840.4295080845", "1.2.840.4294967295"},
        {"1.2.18446744073709551617", "1.2.4294967295"},
        {"2.4294967296", "2.4294967295"},
        {"2.79228162514264337593543950336", "2.4294967295"},
    };
    for (const auto& [wide, read] : rows) {
        SCOPED_TRACE(wide);
        // OpenSSL has to write these bytes, because OID refuses text with an arc above 4294967295.
        const OID oid = Decoded(OpenSSLEncoding(wide));
        EXPECT_EQ(oid.AsString(), read);
        EXPECT_NE(oid, OID("1.2.1"));
    }
}

TEST(OID, RefusesMalformedEncodings)
{
    // The high bit of a byte says that the subidentifier goes on. In 2A86 the content ends after
    // such a byte, so it is truncated; an 80 at the start of a subidentifier adds only leading
    // zero bits, so it is padded.
    const std::pair<const char*, const char*> rows[] = {
        {"0600", "OID encoding is too short"},          {"06012A", "OID encoding is too short"},
        {"06022A86", "OID subidentifier is truncated"}, {"06062A864886F78D", "OID subidentifier is truncated"},
        {"0603802A01", "OID subidentifier is padded"},  {"06042A808648", "OID subidentifier is padded"},
    };
    for (const auto& [der, text] : rows) {
        SCOPED_TRACE(der);
        EXPECT_THROW_TEXT(Decoded(FromHex(der)), BERDecodingError, std::string("Decoding error - BER - ") + text);
        // OpenSSL refuses them too, except for the lone byte that it takes for an OID of one subidentifier.
        EXPECT_EQ(OpenSSLAccepts(FromHex(der)), std::string_view(der) == "06012A");
    }
    EXPECT_THROW_TEXT(Decoded(FromHex("020100")), BERBadTag,
                      "Decoding error - BER - Error decoding OID - unknown tag - 2/0");
    // 26 is tag 6 with the constructed bit 20 set, which the message shows as 32. An OID wrapped
    // in a constructed tag is not unpacked.
    EXPECT_THROW_TEXT(Decoded(FromHex("2603060100")), BERBadTag,
                      "Decoding error - BER - Error decoding OID - unknown tag - 6/32");
    EXPECT_THROW_TEXT(Decoded(ByteVector()), BERBadTag,
                      "Decoding error - BER - Error decoding OID - unknown tag - 65280/65280");
}

TEST(OID, TakesOnlyValidDottedText)
{
    // Below 0 and 1 the second arc ends at 39: 1.40 would give 40 + 40 = 80, the same
    // subidentifier as 2.0.
    for (const std::string text : {"1.40", "3.1", "1", "1..2", "1.2.", "1.a", "1.2.4294967296", "-1.2", ".1.2"}) {
        EXPECT_THROW_TEXT(OID{text}, InvalidOID, "Decoding error - Invalid OID - " + text);
    }
    EXPECT_EQ(OID("2.40").AsString(), "2.40");
    EXPECT_EQ(OID("0.39.4294967295").AsString(), "0.39.4294967295");

    // An OID without arcs can be held, compared and printed, but there is no encoding for it, so
    // the encoder throws.
    const OID empty("");
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.AsString(), "");
    EXPECT_EQ(empty, OID());
    EXPECT_THROW_TEXT(DEREncoder().Encode(empty), std::invalid_argument, "OID is invalid");
}

TEST(OID, OrdersByLengthThenArcByArc)
{
    // The number of arcs decides first: 1.3 comes before 1.2.840 although 3 is greater than 2.
    EXPECT_LT(OID("1.3"), OID("1.2.840"));
    EXPECT_LT(OID("1.2.840"), OID("1.2.841"));
    // Arcs compare as numbers; as text, "10" would come before "9".
    EXPECT_LT(OID("1.2.9"), OID("1.2.10"));
    EXPECT_LT(OID("1.2.2147483648"), OID("1.2.4294967295"));
    EXPECT_FALSE(OID("1.2.840") < OID("1.2.840"));
    EXPECT_NE(OID("1.2.840"), OID("1.2.840.1"));
}
