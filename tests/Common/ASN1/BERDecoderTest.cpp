/*
 * Drives the BER decoder over hex literals, from single tags and lengths up to whole nested
 * encodings. Nested input goes through WalkItems, whose lines are compared with expected ones or
 * with OpenSSLItems, and WatchedSource records how much the decoder requests from a source. Two
 * rules about state run through the tests: a child from BeginConstructed has to be read to its end
 * before EndConstructed returns to the parent, and only one item can be pushed back at a time.
 */
#include "Common/ASN1/BERDecoder.h"

#include "BERWalk.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/BigInteger/BigInteger.h"
#include "Common/Pipes/MemoryDataSource.h"
#include "Support/Cases.h"
#include "Support/Throws.h"

#include <filesystem>

using namespace ZARNBase;
using testing::ElementsAre;

namespace {

std::string Repeated(std::string_view piece, size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i) text += piece;
    return text;
}

BERDecoder Over(std::string_view hex)
{
    return BERDecoder(FromHex(hex));
}

/// Remembers the most that it was asked for at once.
class WatchedSource final : public DataSource {
public:
    explicit WatchedSource(ByteView bytes) : m_source(bytes) {}

    // Read and Peek both record the size of the buffer offered, not the number of bytes delivered,
    // so a buffer sized from a false length shows up even when the source is short.
    size_t Read(MutableByteSpan out) override
    {
        Note(out.size());
        return m_source.Read(out);
    }
    size_t Peek(MutableByteSpan out, size_t offset) const override
    {
        Note(out.size());
        return m_source.Peek(out, offset);
    }
    bool EndOfData() const override { return m_source.EndOfData(); }

    // Peek is const and records too, so the counter has to be mutable.
    mutable size_t largestRequest = 0;

private:
    void Note(size_t size) const { largestRequest = std::max(largestRequest, size); }

    MemoryDataSource m_source;
};

} // namespace

TEST(BERDecoder, EntersSequencesAndChecksThatTheyEnd)
{
    BERDecoder decoder = Over("3003020105");
    uint32_t value = 0;
    BERDecoder child = decoder.BeginConstructed(ASN1Tag::Sequence);
    // EndConstructed returns a reference to the parent itself, not to a new decoder, which is why
    // addresses are compared.
    EXPECT_EQ(&child.DecodeUInt32(value).EndConstructed(), &decoder);
    EXPECT_EQ(value, 5U);
    decoder.ExpectEnd();
    EXPECT_FALSE(decoder.HasMoreItems());
    // Reading past the last item gives an object that does not exist; it does not throw.
    EXPECT_FALSE(decoder.NextObject().Exists());

    // The tag is not compared on entering: the card-verifiable certificates enter application items so.
    BERDecoder(FromHex("7F4E03020107")).BeginConstructed(78).DecodeUInt32(value).ExpectEnd();
    EXPECT_EQ(value, 7U);

    // The SEQUENCE holds the INTEGERs 5 and 6, and an empty SEQUENCE follows it. Only the 5 is
    // read, so the child still has the 6 left and the parent still has 30 00.
    BERDecoder unread = Over("30060201050201063000");
    BERDecoder items = unread.BeginConstructed(ASN1Tag::Sequence);
    items.DecodeUInt32(value);
    EXPECT_THROW_TEXT(items.EndConstructed(), DecodingError,
                      "Decoding error - BER decoder - end structure with data left");
    // A decoder without a parent reports misuse by the caller as InvalidState, whereas unread data
    // in the child above is a DecodingError about the input.
    EXPECT_THROW_TEXT(unread.EndConstructed(), InvalidState, "BER decoder - end structure without begin");
    EXPECT_THROW_TEXT(unread.ExpectEnd(), InvalidState, "BER decoder - but data remains");
    EXPECT_THROW_TEXT(unread.BeginExplicit(17), InternalError, "Internal error. BER decoder - can't perform explicit");
}

TEST(BERDecoder, ReadsTagsAndLengthsOfEveryForm)
{
    // The field tagClass holds the top three bits of the identifier octet, so it includes the
    // constructed bit 0x20 besides the class.
    struct Row {
        const char* input;
        uint32_t type;
        uint32_t tagClass;
        const char* value;
    };
    // Type numbers above 30 follow in base 128, seven bits an octet with the top bit set on all
    // but the last: 81 00 is 1 * 128 + 0 = 128, and 87 FF FF FF 7F is 3 + 28 bits, all set, or
    // 0x7FFFFFFF.
    const Row rows[] = {
        {"BF1F00", 31, 0xA0, ""},
        {"1F810000", 128, 0x00, ""},
        {"5F87FFFFFF7F00", 0x7FFFFFFF, 0x40, ""},
        {"DF838080800000", 0x30000000, 0xC0, ""},
        {"040100", 4, 0x00, "00"},
        {"0481020102", 4, 0x00, "0102"},
        {"04840000000101", 4, 0x00, "01"}, // Leading zeros in a long length are BER.
        {"2480040101040102"
         "0000",
         4, 0x20, "040101040102"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.input);
        BERDecoder decoder = Over(row.input);
        const BERObject object = decoder.NextObject();
        EXPECT_TRUE(object.Is(row.type, row.tagClass)) << object.type << "/" << object.tagClass;
        EXPECT_EQ(ToHex(object.value), row.value);
        // The encoding covers the header and, for the indefinite length in the last row, also the
        // end-of-contents octets that the value leaves out. The two segments of that constructed
        // string stay separate items in the value.
        EXPECT_EQ(ToHex(object.encoding), row.input);
        decoder.ExpectEnd();
    }
}

TEST(BERDecoder, RefusesMalformedItemsWithTheirTexts)
{
    // The bounds are tight in several rows. The type 88 80 80 80 00 would be 8 * 2^28 = 2^31 and
    // is refused, while 0x7FFFFFFF is read in the test above. In 30 03 02 02 05 the outer item is
    // complete and only the INTEGER inside runs short, so the error appears once the walk goes
    // down a level.
    const std::pair<std::string, std::string> rows[] = {
        {"1F", "Long form tag truncated"},
        {"1F8181", "Long form tag truncated"},
        {"1F888080800000", "Long form tag overflowed 32 bits"},
        {"04", "Length field not found"},
        {"048201", "Corrupted length field"},
        {"0485FFFFFFFFFF", "Length field is too large"},
        {"04050102", "Value truncated"},
        // A length that the input cannot hold is refused before anything is made of it.
        {"0484FFFFFFFF00", "Value truncated"},
        {"3084FFFFFFF80201", "Value truncated"},
        {"30800484FFFFFFFF", "Value truncated"},
        {"3003020205", "Value truncated"},
        // Each of these lengths, added to the bytes in front of it, is 2^32 or just above: a sum in 32 bits wraps.
        {"0484FFFFFFFA00", "Value truncated"},
        {"3084FFFFFFFB0500", "Value truncated"},
        {"30800484FFFFFFFA0000", "Value truncated"},
        {"3080"
         "3084FFFFFFFA"
         "0000",
         "Value truncated"},
        {"3080"
         "0203",
         "Value truncated"},
        {Repeated("3080", 33) + Repeated("0000", 33), "Indefinite lengths nested too deeply"},
        {Repeated("3080", 100'000), "Indefinite lengths nested too deeply"},
        {Repeated("0000", 33) + "020105", "Too many end-of-contents octets"},
        {Repeated("0000", 200'000), "Too many end-of-contents octets"},
    };
    for (const auto& [input, text] : rows) {
        // The trace shows only the beginning, since the longest input has 800,000 hex digits.
        SCOPED_TRACE(input.substr(0, 40));
        EXPECT_THROW_TEXT(WalkItems(FromHex(input)), BERDecodingError, "Decoding error - BER - " + text);
        MemoryDataSource source(FromHex(input));
        // Bytes in memory and a data source have to fail with the same text, so each row runs
        // through both.
        BERDecoder fromSource(source);
        EXPECT_THROW_TEXT(WalkItems(fromSource), BERDecodingError, "Decoding error - BER - " + text);
    }

    // The bounds leave room for what BER allows.
    EXPECT_EQ(WalkItems(FromHex(Repeated("3080", 32) + Repeated("0000", 32))).size(), 32U);
    // Up to 32 stray end-of-contents pairs are skipped without a line of their own, and the
    // INTEGER after them still counts as depth 0.
    EXPECT_THAT(WalkItems(FromHex(Repeated("0000", 32) + "020105")), ElementsAre("0 0 2 05"));
}

TEST(BERDecoder, AsksASourceForNoMoreThanTwiceWhatItHolds)
{
    // These inputs hold about a hundred or two hundred bytes at most but claim lengths close to
    // 2^32, the last one in items nested in an indefinite length.
    for (const std::string& input : {"0484FFFFFFFF" + Repeated("AB", 100), "3084FFFFFFF0" + Repeated("0500", 100),
                                     "3080" + Repeated("0484FFFFFF00", 10)}) {
        SCOPED_TRACE(input.substr(0, 16));
        const ByteVector bytes = FromHex(input);
        WatchedSource source(bytes);
        BERDecoder decoder(source);
        EXPECT_THROW_TEXT(decoder.NextObject(), BERDecodingError, "Decoding error - BER - Value truncated");
        // The limit depends on the bytes present, not on the length claimed. The first input has 6
        // + 100 = 106 bytes, so no request may exceed 2 * 106 + 64 = 276, although its length
        // field says 4,294,967,295.
        EXPECT_LE(source.largestRequest, 2 * bytes.size() + 64);
    }
}

TEST(BERDecoder, EndsAnIndefiniteLengthBeforeItsEndOfContents)
{
    const ByteVector ber = FromHex("3080020105"
                                   "0000");
    BERDecoder decoder(ber);
    // Peeking leaves the item in place, so BeginConstructed can enter the same SEQUENCE
    // afterwards.
    const BERObject sequence = decoder.PeekObject();
    EXPECT_EQ(ToHex(sequence.value), "020105");
    EXPECT_EQ(ToHex(sequence.encoding), "30800201050000");

    BERDecoder child = decoder.BeginConstructed(ASN1Tag::Sequence);
    uint32_t value = 0;
    child.DecodeUInt32(value);
    EXPECT_EQ(value, 5U);
    // The child must see its end in front of 00 00, and the parent must then continue behind them;
    // otherwise the two octets would surface as an item in one of them.
    EXPECT_FALSE(child.HasMoreItems());
    child.ExpectEnd().EndConstructed().ExpectEnd();
    // The measured length includes the end-of-contents octets but not the NULL behind them: 2 + 3
    // + 2 = 7.
    EXPECT_EQ(EncodedObjectLength(ASN1Tag::Sequence, FromHex("308002010500000500")), 7U);

    // Only the octet 00 ends the contents: [0] of another class is an item, and so is what nests in it.
    const ByteVector nested = FromHex("3080"
                                      "A080"
                                      "8000"
                                      "3080"
                                      "0101FF"
                                      "0000"
                                      "0000"
                                      "80020102"
                                      "0000"
                                      "0500");
    EXPECT_EQ(WalkItems(nested), OpenSSLItems(nested));
    // Agreement with OpenSSL alone would not show which structure both have read, so the lines are
    // spelled out as well. A trailing blank, as in "2 128 0 ", stands for empty content.
    EXPECT_THAT(WalkItems(nested),
                ElementsAre("0 0 16 {", "1 128 0 {", "2 128 0 ", "2 0 16 {", "3 0 1 FF", "1 128 0 0102", "0 0 5 "));

    // Data that ends before the end-of-contents octets is taken as if they followed.
    EXPECT_THAT(WalkItems(FromHex("3080020105")), ElementsAre("0 0 16 {", "1 0 2 05"));
}

TEST(BERDecoder, ReadsFromASourceOnlyTheItemsThatAreAskedFor)
{
    const ByteVector bytes = FromHex("3080" + Repeated("0482012C" + Repeated("AB", 300), 20) + "0000" + "020107");
    MemoryDataSource source(bytes);
    BERDecoder decoder(source);
    const BERObject sequence = decoder.NextObject();
    // An indefinite length can only be measured by reading through its items: 2 + 20 * 304 + 2 =
    // 6084 octets. The last three bytes belong to the INTEGER behind it and must not be taken
    // along.
    EXPECT_EQ(sequence.encoding.size(), bytes.size() - 3);
    EXPECT_TRUE(decoder.HasMoreItems());

    // This decoder reads the content of the object already fetched, so the position of the outer
    // decoder stays behind the SEQUENCE.
    BERDecoder items(sequence);
    for (int i = 0; i < 20; ++i) {
        SecureBuffer string;
        items.DecodeString(string, ASN1Tag::OctetString);
        EXPECT_EQ(string.size(), 300U);
    }
    items.ExpectEnd();

    SecureBuffer rest;
    // The HasMoreItems call above may not lose octets while looking ahead: the three that remain
    // come out whole, header included.
    decoder.ReadRemainingBytes(rest);
    EXPECT_EQ(ToHex(rest), "020107");
    EXPECT_TRUE(source.EndOfData());
    EXPECT_FALSE(decoder.HasMoreItems());
}

TEST(BERDecoder, DecodesIntegersAsOpenSSLWritesThem)
{
    // Values around the sign bit are the ones at risk: 128 needs a leading 00, or 80 would read as
    // -128, and -129 needs FF 7F because one octet ends at -128.
    const std::pair<const char*, int64_t> rows[] = {
        {"020100", 0},
        {"02017F", 127},
        {"02020080", 128},
        {"0201FF", -1},
        {"020180", -128},
        {"0202FF7F", -129},
        {"0202FF00", -256},
        {"020500FFFFFFFF", 0xFFFFFFFF},
        {"0205FF00000000", -0x100000000},
    };
    for (const auto& [der, expected] : rows) {
        BigInteger value;
        BERDecoder(FromHex(der)).DecodeInteger(value);
        // The magnitude is formed in unsigned arithmetic, which wraps without overflow: for -129
        // it is 0 - (2^64 - 129) = 129. The sign is put back on the BigInteger.
        const uint64_t magnitude = expected < 0 ? 0 - static_cast<uint64_t>(expected) : static_cast<uint64_t>(expected);
        EXPECT_EQ(value, expected < 0 ? -BigInteger(magnitude) : BigInteger(magnitude)) << der;
        // What is read is written back the same.
        EXPECT_EQ(ToHex(DEREncoder().EncodeInteger(value).TakeContents()), der);
    }
    // X.690, 8.3.1; OpenSSL refuses it too.
    BigInteger empty;
    EXPECT_THROW_TEXT(BERDecoder(FromHex("0200")).DecodeInteger(empty), BERDecodingError,
                      "Decoding error - BER - Integer without content");

    uint32_t small = 0;
    BERDecoder(FromHex("0201FB")).DecodeUInt32(small);
    // FB is -5 in two's complement, and DecodeUInt32 yields the magnitude 5.
    EXPECT_EQ(small, 5U);
    // The value is 2^32, one more than 32 bits hold; it is refused and not cut down to 0.
    EXPECT_THROW_TEXT(BERDecoder(FromHex("02050100000000")).DecodeUInt32(small), BERDecodingError,
                      "Decoding error - BER - Decoded integer value larger than expected");
    // A well-formed but unexpected number throws the general DecodingError with the caller's text,
    // not BERDecodingError.
    EXPECT_THROW_TEXT(BERDecoder(FromHex("020102")).DecodeAndCheck(1, "Unknown version"), DecodingError,
                      "Decoding error - Unknown version");
    BERDecoder(FromHex("020101")).DecodeAndCheck(1, "Unknown version").ExpectEnd();

    BigInteger unsignedValue;
    BERDecoder(FromHex("0402FF01")).DecodeOctetStringInteger(unsignedValue);
    // Octet string content is unsigned and big-endian, so FF 01 is 65281; as the content of an
    // INTEGER it would be -255.
    EXPECT_EQ(unsignedValue, BigInteger(0xFF01));
    EXPECT_THROW_TEXT(BERDecoder(FromHex("0202FF01")).DecodeOctetStringInteger(unsignedValue), BERDecodingError,
                      "Decoding error - BER - Tag mismatch when decoding");
}

TEST(BERDecoder, DecodesBooleansAndStrings)
{
    bool flag = false;
    // BER takes any nonzero octet as true, not only the FF that DER writes.
    BERDecoder(FromHex("010105")).DecodeBoolean(flag);
    EXPECT_TRUE(flag);
    BERDecoder(FromHex("810100")).DecodeBoolean(flag, 1, ASN1Class::ContextSpecific);
    EXPECT_FALSE(flag);
    EXPECT_THROW_TEXT(BERDecoder(FromHex("01020000")).DecodeBoolean(flag), BERDecodingError,
                      "Decoding error - BER - Boolean value had invalid size");
    EXPECT_THROW_TEXT(BERDecoder(FromHex("020100")).DecodeBoolean(flag), BERDecodingError,
                      "Decoding error - BER - Tag mismatch when decoding");
    // Empty input has no item to compare, and this is reported as a tag mismatch too.
    EXPECT_THROW_TEXT(BERDecoder(ByteVector()).DecodeBoolean(flag), BERDecodingError,
                      "Decoding error - BER - Tag mismatch when decoding");

    SecureBuffer bytes;
    // The first content octet of a BIT STRING counts the unused bits, here 7, and is not part of
    // the result.
    BERDecoder(FromHex("03020780")).DecodeString(bytes, ASN1Tag::BitString);
    EXPECT_EQ(ToHex(bytes), "80");
    // The second argument says how the content is read, the last two which tag it carries. Number
    // 3 is therefore no BIT STRING here, and AB is not taken for a count of unused bits.
    BERDecoder(FromHex("8302ABCD")).DecodeString(bytes, ASN1Tag::OctetString, 3, ASN1Class::ContextSpecific);
    EXPECT_EQ(ToHex(bytes), "ABCD");
    // At most 7 bits can be unused, so 8 is refused, as is a BIT STRING that lacks even the count.
    for (const char* bad : {"03020800", "0300"}) {
        EXPECT_THROW_TEXT(BERDecoder(FromHex(bad)).DecodeString(bytes, ASN1Tag::BitString), BERDecodingError,
                          "Decoding error - BER - Bad number of unused bits in string");
    }
    // The tag matches the input, but NULL is not a string type, so the request itself is refused.
    EXPECT_THROW_TEXT(BERDecoder(FromHex("0500")).DecodeString(bytes, ASN1Tag::Null), BERBadTag,
                      "Decoding error - BER - Bad tag for string - 5");
}

TEST(BERDecoder, FindsOptionalFieldsByPushingBack)
{
    BERDecoder decoder = Over("A003020107"
                              "820109"
                              "0401AA"
                              "8101BB"
                              "0500");
    uint32_t value = 0;
    decoder.DecodeOptionalInteger(value, 0, ASN1Class::Explicit, 99);
    EXPECT_EQ(value, 7U);
    // Field [1] is absent because the next item is [2]. The default 99 is given, and the item
    // stays for the next call.
    decoder.DecodeOptionalInteger(value, 1, ASN1Class::Explicit, 99);
    EXPECT_EQ(value, 99U);
    decoder.DecodeOptionalInteger(value, 2, ASN1Class::ContextSpecific, 99);
    EXPECT_EQ(value, 9U);

    // The buffer starts with a byte in it, to show that an absent string clears old content.
    SecureBuffer bytes{1};
    decoder.DecodeOptionalString(bytes, ASN1Tag::OctetString, 1);
    EXPECT_TRUE(bytes.empty());
    decoder.DecodeOptionalString(bytes, ASN1Tag::OctetString, 4);
    EXPECT_EQ(ToHex(bytes), "AA");
    // The class of an optional string is not compared.
    decoder.DecodeOptionalString(bytes, ASN1Tag::OctetString, 1);
    EXPECT_EQ(ToHex(bytes), "BB");

    const BERObject null = decoder.NextObject();
    // There is room for one pushed-back object. A second must throw, or the first would be lost,
    // and while one is held the decoder does not count as at its end.
    decoder.PushBack(null);
    EXPECT_THROW_TEXT(decoder.PushBack(null), InvalidState, "BER decoder - only one push back is allowed");
    EXPECT_TRUE(decoder.HasMoreItems());
    EXPECT_THROW_TEXT(decoder.ExpectEnd(), InvalidState, "BER decoder - but data remains");
    EXPECT_TRUE(decoder.ExpectObject(ASN1Tag::Null, ASN1Class::Universal).Is(5, 0));
    decoder.ExpectEnd();
    // At the end, an optional field is absent.
    decoder.DecodeOptionalInteger(value, 0, ASN1Class::Explicit, 3);
    EXPECT_EQ(value, 3U);
    decoder.ExpectEnd();
}

TEST(BERDecoder, MeasuresTheFirstItem)
{
    EXPECT_EQ(EncodedObjectLength(ASN1Tag::Sequence, FromHex("3003020105FFFF")), 5U);
    // B0 is context-specific with number 16: only the type number is compared, not the class.
    EXPECT_EQ(EncodedObjectLength(ASN1Tag::Sequence, FromHex("B003020105")), 5U);
    EXPECT_THROW_TEXT(EncodedObjectLength(ASN1Tag::Set, FromHex("3003020105")), BERDecodingError,
                      "Decoding error - BER - Bad type tag");
    EXPECT_THROW_TEXT(EncodedObjectLength(ASN1Tag::Set, ByteVector()), BERDecodingError,
                      "Decoding error - BER - Bad type tag");
    EXPECT_THROW_TEXT(EncodedObjectLength(ASN1Tag::Sequence, FromHex("30040201")), BERDecodingError,
                      "Decoding error - BER - Value truncated");
    // Header and length add up to 6 + 0xFFFFFFFA = 2^32. A 32-bit sum would be 0 and look like a
    // valid result.
    EXPECT_THROW_TEXT(EncodedObjectLength(ASN1Tag::Sequence, FromHex("3084FFFFFFFA0500")), BERDecodingError,
                      "Decoding error - BER - Value truncated");
}

TEST(BERDecoder, WalksEveryDocumentSecurityObjectAndCertificateAsOpenSSLDoes)
{
    SKIP_WITHOUT_CORPUS();
    size_t files = 0;
    for (const char* folder : {"sod", "csca"}) {
        for (const auto& entry : std::filesystem::directory_iterator(CorpusPath(folder))) {
            SCOPED_TRACE(entry.path().string());
            const ByteVector bytes = ReadBytes(entry.path().string());
            EXPECT_EQ(WalkItems(bytes), OpenSSLItems(bytes));
            ++files;
        }
    }
    // Without this count, empty folders would let the test pass with nothing compared.
    EXPECT_GT(files, 390U);
}
