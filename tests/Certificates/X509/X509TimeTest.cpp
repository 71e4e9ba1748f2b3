#include "Certificates/X509/X509Time.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Support/OpenSSL.h"
#include "Support/Throws.h"

using namespace ZARNBase;

namespace {

X509Time Decoded(const ByteVector& der)
{
    X509Time time;
    BERDecoder(der).Decode(time);
    return time;
}

std::string Encoded(const X509Time& time)
{
    return ToHex(DEREncoder().Encode(time).TakeContents());
}

ByteVector TimeDER(uint8_t tag, std::string_view text)
{
    std::string der = {static_cast<char>(tag), static_cast<char>(text.size())};
    return ToBytes(der.append(text));
}

/// Seconds since 1970 as OpenSSL reads the DER.
int64_t OpenSSLSeconds(const ByteVector& der)
{
    const uint8_t* in = der.data();
    ASN1_TIME* time = d2i_ASN1_TIME(nullptr, &in, static_cast<long>(der.size()));
    ASN1_TIME* epoch = ASN1_TIME_set(nullptr, 0);
    int days = 0;
    int seconds = 0;
    const int diffed = time && epoch ? ASN1_TIME_diff(&days, &seconds, epoch, time) : 0;
    ASN1_TIME_free(time);
    ASN1_TIME_free(epoch);
    OpenSSL::Check(diffed);
    return int64_t{days} * 86400 + seconds;
}

} // namespace

TEST(X509Time, DecodesAsOpenSSLDoesAndWritesTheSecondsAlways)
{
    struct Row {
        uint8_t tag;
        std::string_view text;
        std::string_view readable;
        std::string_view written;
    };
    const Row rows[] = {
        {23, "491231235959Z", "2049/12/31 23:59:59 UTC", "491231235959Z"},
        {23, "500101000000Z", "1950/1/1 0:00:00 UTC", "500101000000Z"},
        {23, "2405071200Z", "2024/5/7 12:00:00 UTC", "240507120000Z"},
        {24, "20500101000000Z", "2050/1/1 0:00:00 UTC", "20500101000000Z"},
        {24, "210012312359Z", "2100/12/31 23:59:00 UTC", "21001231235900Z"},
        {23, "240307090500Z", "2024/3/7 9:05:00 UTC", "240307090500Z"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const ByteVector der = TimeDER(row.tag, row.text);
        const X509Time time = Decoded(der);
        EXPECT_EQ(time.Readable(), row.readable);
        EXPECT_EQ(time.AsString(), row.written);
        EXPECT_EQ(Encoded(time), ToHex(TimeDER(row.tag, row.written)));
        if (row.text.size() == (row.tag == 23 ? 13U : 15U)) {
            EXPECT_EQ(time.ToTime(), OpenSSLSeconds(der));
        }
        EXPECT_EQ(X509Time(time.Readable()).Compare(time), 0) << "the readable form reads back";
    }
}

TEST(X509Time, TellsTheTypeOfAnImplicitlyTaggedTimeByItsLength)
{
    EXPECT_EQ(Decoded(TimeDER(0x80, "240507120000Z")).AsString(), "240507120000Z");
    EXPECT_EQ(Encoded(Decoded(TimeDER(0x81, "20240507120000Z"))), ToHex(TimeDER(24, "20240507120000Z")));
    EXPECT_THROW_TEXT(Decoded(TimeDER(0x80, "2405071200Z")), std::invalid_argument, "X.509 time - invalid tag 0");
}

TEST(X509Time, RefusesWhatIsNoTimeOfItsType)
{
    const std::pair<ByteVector, std::string> rows[] = {
        {TimeDER(24, "20240507120000.5Z"), "X.509 time - invalid generalized time - 20240507120000.5Z"},
        {TimeDER(23, "240507120000+01"), "X.509 time - invalid UTC time - 240507120000+01"},
        {TimeDER(24, "20240507120000+"), "X.509 time - invalid time encoding - 20240507120000+"},
        {TimeDER(23, "241307120000Z"), "X.509 time - invalid time specification 241307120000Z"},
        {TimeDER(24, "19491231235959Z"), "X.509 time - invalid time specification 19491231235959Z"},
        {TimeDER(23, "2405071260:0Z"), "X.509 time - invalid time encoding - 2405071260:0Z"},
        {TimeDER(23, "240507 20000Z"), "X.509 time - invalid time encoding - 240507 20000Z"},
        {TimeDER(24, "2024050712000 Z"), "X.509 time - invalid time encoding - 2024050712000 Z"},
        {TimeDER(4, "240507120000Z"), "X.509 time - invalid tag 4"},
        {{}, "X.509 time - invalid tag 65280"},
    };
    for (const auto& [der, text] : rows) EXPECT_THROW_TEXT(Decoded(der), std::invalid_argument, text);
}

TEST(X509Time, ComesFromSecondsAndText)
{
    EXPECT_EQ(X509Time(int64_t{2524608000}).AsString(), "20500101000000Z");
    EXPECT_EQ(X509Time(int64_t{1709802300}).Readable(), "2024/3/7 9:05:00 UTC");
    EXPECT_EQ(X509Time(int64_t{1709802300}, 24).AsString(), "20240307090500Z");
    EXPECT_THROW_TEXT(X509Time(int64_t{2524608000}, 23), EncodingError,
                      "Encoding error - X.509 time - 2050/1/1 0:00:00 UTC - can't be encoded as a UTC time");
    EXPECT_EQ(X509Time(int64_t{1709802300}).ToTime(), 1709802300);

    EXPECT_EQ(X509Time("2024-3-7").Readable(), "2024/3/7 0:00:00 UTC");
    EXPECT_EQ(X509Time("2024-3-7").AsString(), "240307000000Z");
    EXPECT_EQ(X509Time("2060/3/7 1:2:3").AsString(), "20600307010203Z");
    EXPECT_THROW_TEXT(X509Time("2024"), std::invalid_argument, "Invalid time specification 2024");
    EXPECT_THROW_TEXT(X509Time("1949/12/31"), std::invalid_argument, "Invalid time specification 1949/12/31");
    EXPECT_THROW_TEXT(X509Time("1/2/3/4/5/6/7"), std::invalid_argument, "Invalid time specification 1/2/3/4/5/6/7");
    EXPECT_EQ(X509Time("2024/2/31").ToTime(), X509Time("2024/3/2").ToTime()) << "a day beyond the month carries over";
    EXPECT_EQ(X509Time("2024/3/7 23:59:60").ToTime(), X509Time("2024/3/8").ToTime());
}

TEST(X509Time, ComparesSetTimesWhateverTheirTypes)
{
    const X509Time utc = Decoded(TimeDER(23, "240307090500Z"));
    const X509Time generalized = Decoded(TimeDER(24, "20240307090500Z"));
    const X509Time later = Decoded(TimeDER(23, "240307090501Z"));
    EXPECT_EQ(utc.Compare(generalized), 0);
    EXPECT_TRUE(utc == generalized);
    EXPECT_TRUE(utc < later && later > generalized && utc <= generalized && later >= utc);
    EXPECT_EQ(utc.Compare(X509Time()), 1);

    const X509Time unset("");
    EXPECT_FALSE(unset.IsSet());
    EXPECT_THROW_TEXT(static_cast<void>(unset.Compare(utc)), InvalidState, "X.509 time - not set");
    EXPECT_THROW_TEXT(unset.Readable(), InvalidState, "X.509 time - not set");
    EXPECT_THROW_TEXT(Encoded(unset), std::invalid_argument, "X.509 time - bad encoding tag");
}
