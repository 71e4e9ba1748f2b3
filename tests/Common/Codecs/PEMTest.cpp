/*
 * Checks PEM encoding and decoding against OpenSSL in both directions, then the decoder's own
 * rules for finding headers, labels and trailers. OpenSSLPEM and OpenSSLRead are the reference
 * writer and reader, and Decoded runs one decode on a text of its own. Decoding consumes its
 * source up to the end of the trailer, so several blocks can be read in turn from one source,
 * while PEMMatches and LooksLikeDER only look ahead. Later tests damage good blocks at random and
 * stretch the label and the leading text.
 */
#include "Common/Codecs/PEM.h"

#include "Common/Pipes/MemoryDataSource.h"
#include "Support/OpenSSL.h"
#include "Support/RandomData.h"
#include "Support/Throws.h"

#include <gtest/gtest.h>
#include <openssl/pem.h>

using namespace ZARNBase;

namespace {

std::string OpenSSLPEM(const std::string& label, ByteView bytes)
{
    const OpenSSL::Ptr<BIO> bio = OpenSSL::Own(BIO_new(BIO_s_mem()));
    // The empty header string means that no header lines are written between the BEGIN line and
    // the body.
    OpenSSL::Check(PEM_write_bio(bio.get(), label.c_str(), "", bytes.data(), static_cast<long>(bytes.size())));
    char* text = nullptr;
    // The pointer leads into memory owned by the BIO. The returned string copies it before the BIO
    // is released at the end of the function.
    const long length = BIO_get_mem_data(bio.get(), &text);
    return {text, static_cast<size_t>(length)};
}

struct Block {
    std::string label;
    ByteVector bytes;
};

Block OpenSSLRead(const std::string& text)
{
    // The BIO reads the caller's text in place, so the text must outlive it.
    const OpenSSL::Ptr<BIO> bio = OpenSSL::Own(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
    char* name = nullptr;
    char* header = nullptr;
    unsigned char* data = nullptr;
    long length = 0;
    OpenSSL::Check(PEM_read_bio(bio.get(), &name, &header, &data, &length));
    // OpenSSL allocates the name, header and data. They are copied into the block first, because
    // the calls below free them.
    Block block{name, ByteVector(data, data + length)};
    OPENSSL_free(name);
    OPENSSL_free(header);
    OPENSSL_free(data);
    return block;
}

// Starts with an empty label, because PEMDecode appends to the one it is given. What follows the
// block is dropped with the source.
Block Decoded(std::string_view text)
{
    MemoryDataSource source(text);
    std::string label;
    const SecureBuffer bytes = PEMDecode(source, label);
    return {label, ToVector(bytes)};
}

std::string Complaint(std::string_view text)
{
    return "Decoding error - " + std::string(text);
}

} // namespace

TEST(PEM, EncodesAsOpenSSLDoes)
{
    RandomData random;
    // 48 bytes fill exactly one line of 64 Base64 characters and 96 fill two, so the neighbouring
    // sizes test the last line break. Sizes 1, 2 and 3 give two, one and no padding characters.
    for (const size_t size : {1, 2, 3, 47, 48, 49, 96, 97, 1000}) {
        SCOPED_TRACE(size);
        const ByteVector bytes = random.Bytes(size);
        const std::string text = PEMEncode(bytes, "CERTIFICATE");
        EXPECT_EQ(text, OpenSSLPEM("CERTIFICATE", bytes));
        EXPECT_EQ(PEMEncodeBytes(bytes, "CERTIFICATE", 64), text);
        const Block read = OpenSSLRead(text);
        EXPECT_EQ(read.label, "CERTIFICATE");
        EXPECT_EQ(ToHex(read.bytes), ToHex(bytes));
    }
    // Without data there is no empty line between header and trailer.
    EXPECT_EQ(PEMEncode({}, "X509 CRL"), "-----BEGIN X509 CRL-----\n-----END X509 CRL-----\n");
    // Four bytes encode to the eight characters AQIDBA==, which a width of 4 splits into two
    // lines.
    EXPECT_EQ(PEMEncode(FromHex("01020304"), "A B", 4), "-----BEGIN A B-----\nAQID\nBA==\n-----END A B-----\n");
}

TEST(PEM, DecodesWhatOpenSSLWrites)
{
    RandomData random;
    for (const size_t size : {1, 2, 3, 48, 49, 1000, 5000}) {
        SCOPED_TRACE(size);
        const ByteVector bytes = random.Bytes(size);
        // The dash in the leading text starts a header match that must be given up again without
        // an error.
        const std::string text = "leading text - with a dash\r\n" + OpenSSLPEM("EC PARAMETERS", bytes) + "tail";
        MemoryDataSource source(text);
        std::string label;
        EXPECT_EQ(ToHex(PEMDecode(source, label)), ToHex(bytes));
        EXPECT_EQ(label, "EC PARAMETERS");

        // The line break after the trailer stays.
        uint8_t rest[8];
        // Read returns 5 of the 8 bytes asked for, so the rest of the source is exactly the line
        // break and the tail.
        EXPECT_EQ(AsText({rest, source.Read(rest)}), "\ntail");
    }
    EXPECT_TRUE(Decoded("-----BEGIN EMPTY-----\n-----END EMPTY-----\n").bytes.empty());
}

TEST(PEM, ReadsOneBlockAtATime)
{
    const std::string text = OpenSSLPEM("FIRST", FromHex("01")) + OpenSSLPEM("SECOND", FromHex("0203"));
    MemoryDataSource source(text);
    // Shows that the label is appended to, not replaced. A caller that reuses a string must clear
    // it first.
    std::string label = "kept:";
    EXPECT_EQ(ToHex(PEMDecode(source, label)), "01");
    EXPECT_EQ(label, "kept:FIRST");
    // The search for the second header first skips the line break left behind by the first block.
    EXPECT_EQ(ToHex(PEMDecodeWithLabel(source, "SECOND")), "0203");
    EXPECT_THROW_TEXT(PEMDecode(source, label), std::invalid_argument, Complaint("No PEM header found"));
}

TEST(PEM, FindsTheHeaderAsItsMatchingRuleSays)
{
    // The rows follow the matcher one character at a time. Before it has committed, a mismatch
    // drops what was matched and the search goes on; afterwards it is an error. Input that ends
    // too early is reported as a header or trailer not found, not as malformed. A dash in the body
    // starts the trailer, so "AQ-=" fails at the '='.
    const struct {
        std::string_view text;
        std::string_view label; // Empty if decoding fails with `error`.
        std::string_view error;
    } rows[] = {
        {"x-y--z---BEGIN A-----BEGIN A-----\nAQ==\n-----END A-----", "A", ""},
        {"----BEGIN -----BEGIN A-----\n-----END A-----", "A", ""},
        {"-----BEGIN \xE9t\xE9-----\nAQ==\n-----END \xE9t\xE9-----", "\xE9t\xE9", ""},
        {"-----BEGIN -----\nAQ==\n-----END -----", "", ""},
        // The sixth dash breaks the match and is dropped, so the rest of the line never matches.
        {"------BEGIN A-----\n-----END A-----", "", "No PEM header found"},
        {"-----BEGIX A-----\n-----END A-----", "", "Malformed PEM header"},
        // Eight matching characters commit to a header; seven are still other text.
        {"-----BEGX -----BEGIN A-----\n-----END A-----", "", "Malformed PEM header"},
        {"-----BEX -----BEGIN A-----\n-----END A-----", "A", ""},
        {"-----BEGIN A----X\n-----END A-----", "", "Malformed PEM header"},
        {"-----BEGIN A-", "", "No PEM header found"},
        {"-----BEGIN A", "", "No PEM header found"},
        {"", "", "No PEM header found"},
        {"-----BEGIN A-----\nAQ==\n", "", "No PEM trailer found"},
        {"-----BEGIN A-----\nAQ==\n-----END B-----", "", "Malformed PEM trailer"},
        {"-----BEGIN A-----\nAQ==\n-----END A----", "", "No PEM trailer found"},
        {"-----BEGIN A-----\nAQ==\n-----END A-", "", "No PEM trailer found"},
        {"-----BEGIN A-----\nAQ-=\n-----END A-----", "", "Malformed PEM trailer"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // The error decides, not the label: the row with "-----BEGIN -----" has both empty because
        // an empty label decodes.
        if (row.error.empty()) {
            EXPECT_EQ(Decoded(row.text).label, row.label);
        } else {
            EXPECT_THROW_TEXT(Decoded(row.text), ZARNBase::DecodingError, Complaint(row.error));
        }
    }
    EXPECT_EQ(ToHex(Decoded("-----BEGIN A-----\nAQ==\n-----END A-----").bytes), "01");
    // Characters outside the Base64 alphabet are skipped, both after the header's dashes and
    // within the body, which leaves AQ==.
    EXPECT_EQ(ToHex(Decoded("-----BEGIN A----- *\r\nA Q\t=*=\n-----END A-----").bytes), "01");
}

TEST(PEM, RefusesAnotherLabelNamingBoth)
{
    MemoryDataSource source(OpenSSLPEM("X509 CRL", FromHex("01")));
    // The message gives the wanted label first, then the one found.
    EXPECT_THROW_TEXT(PEMDecodeWithLabel(source, "CERTIFICATE"), ZARNBase::DecodingError,
                      Complaint("PEM Label mismatch, wanted CERTIFICATE, got X509 CRL"));
    // Labels are compared with case.
    MemoryDataSource lowerCase(OpenSSLPEM("certificate", FromHex("01")));
    EXPECT_THROW(PEMDecodeWithLabel(lowerCase, "CERTIFICATE"), ZARNBase::DecodingError);
}

TEST(PEM, RefusesDamagedBlocksCleanly)
{
    // Every change to a good block either still decodes or is refused with a decoding error.
    RandomData random(3);
    const std::string good = OpenSSLPEM("CERTIFICATE", random.Bytes(200));
    for (int round = 0; round < 500; ++round) {
        std::string text = good;
        // The bound is drawn again on each pass, so there is at least one change and at most four.
        for (size_t change = 0; change < 1 + random.Below(4); ++change) {
            const size_t at = random.Below(text.size());
            switch (random.Below(3)) {
            case 0: text[at] = "-ABEGIN \n\x80"[random.Below(9)]; break;
            // An erasure takes at most 19 characters, so four of them cannot empty a text of over
            // 300, and the size passed to Below stays above zero.
            case 1: text.erase(at, random.Below(20)); break;
            default: text.insert(at, text.substr(random.Below(text.size()), random.Below(30)));
            }
        }
        try {
            // The result is ignored, since a change may leave a block that still decodes. Only a
            // DecodingError is caught; another exception fails the test.
            Decoded(text);
        } catch (const ZARNBase::DecodingError& error) {
            EXPECT_THAT(error.what(), testing::StartsWith("Decoding error - "));
        }
    }
}

TEST(PEM, ReadsALongLabelAndLongTextBeforeTheHeader)
{
    // Neither is bounded but by the input, and both are read once.
    const std::string label(100000, 'L');
    // The dashes match in fives and the sixth is dropped each time. 100000 is 16666 * 6 + 4, so
    // four are still matched when the first x resets the search. Without the x characters the real
    // header would meet a half-finished match and be missed.
    const std::string text = std::string(100000, '-') + std::string(100000, 'x') + OpenSSLPEM(label, FromHex("01"));
    EXPECT_EQ(Decoded(text).label, label);
}

TEST(PEM, TellsPEMFromDERWithoutConsuming)
{
    MemoryDataSource pem(std::string(4000, ' ') + OpenSSLPEM("CERTIFICATE", FromHex("300100")));
    EXPECT_TRUE(PEMMatches(pem));
    // The wanted label need only be a prefix of the one found.
    EXPECT_TRUE(PEMMatches(pem, "CERT"));
    EXPECT_FALSE(PEMMatches(pem, "X509"));
    EXPECT_FALSE(LooksLikeDER(pem));
    // Four look-aheads later the first byte is still there, so a caller can probe first and decode
    // afterwards.
    EXPECT_EQ(pem.PeekByte(), ' ');

    // "-----BEGIN " is 11 characters and ends at 4090 + 11 = 4101. The default range stops short
    // of that, and a range of 4101 is just enough.
    MemoryDataSource late(std::string(4090, ' ') + "-----BEGIN A-----");
    EXPECT_FALSE(PEMMatches(late));
    EXPECT_TRUE(PEMMatches(late, "", 4101));
    MemoryDataSource broken("------BEGIN A-----");
    EXPECT_FALSE(PEMMatches(broken));

    // 30 is the tag byte that opens a DER SEQUENCE; 31 below opens a SET and is not accepted.
    MemoryDataSource der(FromHex("300100"));
    EXPECT_TRUE(LooksLikeDER(der));
    EXPECT_FALSE(PEMMatches(der));
    EXPECT_FALSE(LooksLikeDER(MemoryDataSource(FromHex("31"))));
    // An empty source is an error, not a plain no, so callers must expect an exception.
    EXPECT_THROW_TEXT(LooksLikeDER(MemoryDataSource(ByteSpan{})), StreamError, "Streem error. ASN1 - source was empty");
}
