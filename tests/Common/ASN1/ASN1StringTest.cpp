#include "Common/ASN1/ASN1String.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Support/OpenSSL.h"
#include "Support/Throws.h"

#include <openssl/asn1.h>

using namespace ZARNBase;

namespace {

ASN1String Decoded(const ByteVector& der)
{
    ASN1String text;
    BERDecoder(der).Decode(text).ExpectEnd();
    return text;
}

std::string Encoded(const ASN1String& text)
{
    return ToHex(DEREncoder().Encode(text).TakeContents());
}

/// The characters of a string as OpenSSL reads them, in UTF-8.
std::string OpenSSLUTF8(const ByteVector& der)
{
    const uint8_t* in = der.data();
    ASN1_STRING* string = d2i_ASN1_PRINTABLE(nullptr, &in, static_cast<long>(der.size()));
    OpenSSL::Check(string != nullptr);
    unsigned char* utf8 = nullptr;
    const int length = ASN1_STRING_to_UTF8(&utf8, string);
    ASN1_STRING_free(string);
    OpenSSL::Check(length >= 0);
    std::string text(reinterpret_cast<const char*>(utf8), static_cast<size_t>(length));
    OPENSSL_free(utf8);
    return text;
}

} // namespace

TEST(ASN1String, ChoosesPrintableStringWhenItCanHoldTheText)
{
    const std::pair<std::string_view, uint32_t> rows[] = {
        {"Country Signing CA", ASN1Tag::PrintableString},
        {"", ASN1Tag::PrintableString},
        {" ()+,-./0189:=?AZaz", ASN1Tag::PrintableString},
        {"O'Brien", ASN1Tag::T61String},
        {"a*b", ASN1Tag::T61String},
        {"M\xFC"
         "nchen",
         ASN1Tag::T61String},
        {"a@b", ASN1Tag::T61String},
    };
    for (const auto& [text, type] : rows) {
        EXPECT_EQ(ASN1String(text).Type(), type) << text;
        EXPECT_EQ(ASN1String(text, ASN1Tag::DirectoryString).Type(), type) << text;
        EXPECT_EQ(ASN1String(text).Value(), text);
    }
    EXPECT_EQ(ChooseStringType("a_b", "UTF8"), ASN1Tag::UTF8String);
    EXPECT_EQ(ChooseStringType("ab", "UTF8"), ASN1Tag::PrintableString);
    EXPECT_THROW_TEXT(ChooseStringType("a_b", "utf8"), std::invalid_argument, "Bad string type utf8");
    EXPECT_EQ(ASN1String("x", ASN1Tag::IA5String).Type(), ASN1Tag::IA5String);
    EXPECT_THROW_TEXT(ASN1String("x", ASN1Tag::UTCTime), std::invalid_argument, "Unknown ASN1 string type 23");
}

TEST(ASN1String, HoldsADecodedUTF8StringConvertedAndWritesItBackUnchanged)
{
    const ASN1String text = Decoded(FromHex("0C02C3A9"));
    EXPECT_EQ(text.Type(), ASN1Tag::UTF8String);
    EXPECT_EQ(ToHex(AsBytes(text.Value())), "C383C2A9");
    EXPECT_EQ(Encoded(text), "0C02C3A9");

    // Whatever bytes it held, also those that are no UTF-8.
    EXPECT_EQ(Encoded(Decoded(FromHex("0C03FF00C0"))), "0C03FF00C0");

    EXPECT_EQ(Encoded(ASN1String("abc", ASN1Tag::UTF8String)), "0C03616263");
    EXPECT_THROW_TEXT(Encoded(ASN1String("\xE9", ASN1Tag::UTF8String)), DecodingError,
                      "Decoding error - UTF-8 - unicode chars not in latin1 used");
}

TEST(ASN1String, HoldsADecodedBMPStringAsTheUTF8StringOfItsCharactersAndWritesItBackUnchanged)
{
    // "A", "é", "Ж" and "€": one, two and three bytes in UTF-8.
    for (const std::string_view characters : {"0041", "00E9", "0416", "20AC", "00410416005A20AC"}) {
        SCOPED_TRACE(characters);
        const ByteVector bmp =
            FromHex("1E" + ToHex(ByteVector{static_cast<uint8_t>(characters.size() / 2)}) + std::string(characters));
        const std::string utf8 = OpenSSLUTF8(bmp);
        const ByteVector utf8String =
            FromHex("0C" + ToHex(ByteVector{static_cast<uint8_t>(utf8.size())}) + ToHex(AsBytes(utf8)));

        const ASN1String text = Decoded(bmp);
        EXPECT_EQ(text.Type(), ASN1Tag::BMPString);
        EXPECT_EQ(ToHex(AsBytes(text.Value())), ToHex(AsBytes(Decoded(utf8String).Value())));
        EXPECT_EQ(Encoded(text), ToHex(bmp));
        EXPECT_EQ(Encoded(ASN1String(text)), ToHex(bmp));
    }
    EXPECT_EQ(Decoded(FromHex("1E020041")).Value(), "A");
    EXPECT_THROW_TEXT(Decoded(FromHex("1E03004100")), DecodingError,
                      "Decoding error - UCS-2 string has an odd number of bytes");
}

TEST(ASN1String, DecodesTheOtherTypesAsTheyAre)
{
    const ASN1String text = Decoded(FromHex("1303414243"));
    EXPECT_EQ(text.Value(), "ABC");
    EXPECT_EQ(text.Type(), ASN1Tag::PrintableString);
    EXPECT_EQ(Encoded(text), "1303414243");
    // The class is not looked at; what is written is universal.
    EXPECT_EQ(Encoded(Decoded(FromHex("9602E9FF"))), "1602E9FF");
    EXPECT_EQ(Decoded(FromHex("1402E9FF")).LocalValue(), "\xE9\xFF");
}

TEST(ASN1String, RefusesOtherTypesAndLeavesItselfAsItWas)
{
    ASN1String text("kept", ASN1Tag::IA5String);
    const std::pair<const char*, const char*> rows[] = {
        {"020105", "Unknown ASN1 string type 2"},
        {"", "Unknown ASN1 string type 65280"},
        {"1F83FE0100", "Unknown ASN1 string type 65281"},
    };
    for (const auto& [der, message] : rows) {
        BERDecoder decoder(FromHex(der));
        EXPECT_THROW_TEXT(decoder.Decode(text), std::invalid_argument, message);
    }
    BERDecoder decoder(FromHex("1E0100"));
    EXPECT_THROW(decoder.Decode(text), DecodingError);
    EXPECT_EQ(text.Value(), "kept");
    EXPECT_EQ(Encoded(text), "16046B657074");
}
