#include "Support/Cases.h"
#include "Support/Host.h"
#include "Support/TemporaryFolder.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

/// A text that the library has allocated; "(null)" for none.
std::string Taken(char* text)
{
    std::string copy = text ? text : "(null)";
    Library().Free(text);
    return copy;
}

template <class Method>
std::vector<int32_t> Enumerate(Method getId)
{
    std::vector<int32_t> ids;
    for (int32_t id = 0; (Library().*getId)(static_cast<uint32_t>(ids.size()), &id);) ids.push_back(id);
    return ids;
}

/// The answer, a colon and the text in hex, written into a buffer of exactly `size` bytes.
template <class Method>
std::string TextOf(Method getText, int32_t id, size_t size = 68)
{
    std::vector<char> out(size);
    const HostBool answer = (Library().*getText)(id, out.data());
    return std::to_string(answer) + ':' + ToHex(ToBytes(out.data()));
}

} // namespace

TEST(CodeTables, EnumerateTheirIdsInOrder)
{
    EXPECT_THAT(Enumerate(&IZARN::GetKeyParametersId),
                ElementsAre(17, 18, 19, 20, 21, 33, 34, 35, 36, 37, 38, 49, 50, 51, 52, 53));
    EXPECT_THAT(Enumerate(&IZARN::GetHashAlgorithmId), ElementsAre(1, 2, 3, 4, 5));
    EXPECT_THAT(Enumerate(&IZARN::GetRevocationReasonId), ElementsAre(0, 1, 2, 3, 4, 5, 6, 8));
    EXPECT_THAT(Enumerate(&IZARN::GetAccessRightId), ElementsAre(1, 2));
    EXPECT_THAT(Enumerate(&IZARN::GetKeyDataKindId), ElementsAre(1, 2));

    char family[11];
    char domain[15];
    int32_t bits = 0;
    ASSERT_TRUE(Library().GetKeyParameters(0x23, family, domain, &bits));
    EXPECT_EQ(std::tuple(std::string(family), std::string(domain), bits),
              std::tuple("ECDSA/ECDH", "Brainpool256r1", 256));
    ASSERT_TRUE(Library().GetHashAlgorithm(4, family, &bits));
    EXPECT_EQ(std::tuple(std::string(family), bits), std::tuple("SHA-384", 384));
    EXPECT_FALSE(Library().GetKeyParameters(0x27, family, domain, &bits));
}

TEST(CodeTables, GiveTheirTextsInWindows1251)
{
    // The expected bytes are those of Python's codec cp1251.
    EXPECT_EQ(
        TextOf(&IZARN::GetErrorText, 69),
        "1:"
        "C2E8EDE8EAEBE020EFEEECE8EBEAE020EFF0E820EFE5F0E5EBB3F7E5EDEDB320F4E0E9EBB3E220F7E820E1EBEEEAB3E220E4E0EDE8F5");
    EXPECT_EQ(TextOf(&IZARN::GetErrorText, 0xFFFF), "1:CDE5E2B3E4EEECE020EFEEECE8EBEAE0");
    EXPECT_EQ(TextOf(&IZARN::GetErrorText, 15), "0:CDE5E2B3E4EEECE020EFEEECE8EBEAE0");
    EXPECT_EQ(TextOf(&IZARN::GetCVCRole, 0), "1:4541432DF1E5F0E2E5F0202869EDF1EFE5EAF6B3E9EDE020F1E8F1F2E5ECE029");
    EXPECT_EQ(TextOf(&IZARN::GetRevocationReason, 7), "0:");
    EXPECT_EQ(TextOf(&IZARN::KeyUsageToText, 0), "1:C1E5E720EEE1ECE5E6E5EDFC");
    EXPECT_EQ(TextOf(&IZARN::KeyUsageToText, 1), "0:");
    EXPECT_EQ(TextOf(&IZARN::KeyUsageToText, 0x0600),
              "1:CFB3E4EFE8F120F1E5F0F2E8F4B3EAE0F2B3E22C20EFB3E4EFE8F120D1C2D1");
    EXPECT_EQ(TextOf(&IZARN::KeyUsageToText, 0xFFFF, 166).size(), 2U + 2 * 165);
    EXPECT_EQ(TextOf(&IZARN::AccessRightsToText, 3, 40),
              "1:C2B3E4E1E8F2EAE820EFE0EBFCF6B3E22C20F0E0E9E4F3E6EDE020EEE1EEEBEEEDEAE020EEEAE0");

    char name[9] = "Key";
    EXPECT_FALSE(Library().AppendKeyDataSuffix(3, name, name));
    EXPECT_TRUE(Library().AppendKeyDataSuffix(KeyDataKindId::Next, name, name));
    EXPECT_STREQ(name, "Key-Next");
}

TEST(Utilities, BlobsAreZeroedAndCompareByContent)
{
    Blob blob;
    EXPECT_FALSE(Library().AllocateBlob(blob.Out(), 0));
    ASSERT_TRUE(Library().AllocateBlob(blob.Out(), 3));
    EXPECT_TRUE(Library().CompareBlobs(blob, In(FromHex("000000"))));
    EXPECT_FALSE(Library().CompareBlobs(blob, In(FromHex("000001"))));
    EXPECT_FALSE(Library().CompareBlobs(blob, In(FromHex("0000"))));

    const HostBlob* freed = blob.Out();
    EXPECT_TRUE(freed->length == 0 && freed->data == nullptr);
    EXPECT_FALSE(Library().CompareBlobs(freed, freed));
}

TEST(Utilities, FilesAreReadAndWrittenWhole)
{
    const TemporaryFolder folder;
    const std::string path = folder.PathOf("file");
    Blob contents;
    EXPECT_EQ(Library().ReadFile(path.c_str(), contents.Out()), Status::OpenFailed);
    WriteBytes(path, {});
    EXPECT_EQ(Library().ReadFile(path.c_str(), contents.Out()), Status::OutOfMemory);

    EXPECT_EQ(Library().WriteFile(path.c_str(), In(FromHex("0A0D1A00"))), Status::Ok);
    EXPECT_EQ(Library().WriteFile(path.c_str(), In({})), Status::WrongParameter);
    EXPECT_EQ(Library().WriteFile(folder.PathOf("missing/file").c_str(), In(FromHex("01"))),
              Status::FileCreationFailed);
    EXPECT_EQ(Library().ReadFile(path.c_str(), contents.Out()), Status::Ok);
    EXPECT_EQ(contents.Hex(), "0A0D1A00");
}

TEST(Utilities, LocalTimeSwitchesOnTheLastSundaysOfMarchAndOctober)
{
    const struct {
        HostBool (ZARN_CALL IZARN::*convert)(const HostTime*, HostTime*);
        HostTime time;
        const char* expected;
    } cases[] = {
        {&IZARN::UTCToLocal, At(2017, 3, 26, 0, 59, 59), "2017-03-26 02:59:59"},
        {&IZARN::UTCToLocal, At(2017, 3, 26, 1), "2017-03-26 04:00:00"},
        {&IZARN::UTCToLocal, At(2024, 10, 27, 0, 59, 59), "2024-10-27 03:59:59"},
        {&IZARN::UTCToLocal, At(2024, 10, 27, 1), "2024-10-27 03:00:00"},
        {&IZARN::UTCToLocal, At(2023, 12, 31, 23), "2024-01-01 01:00:00"},
        {&IZARN::LocalToUTC, At(2017, 3, 26, 3, 59, 59), "2017-03-26 01:59:59"},
        {&IZARN::LocalToUTC, At(2017, 3, 26, 4), "2017-03-26 01:00:00"},
        {&IZARN::LocalToUTC, At(1601, 1, 1), "failure"},
        {&IZARN::UTCToLocal, At(2023, 2, 29), "failure"},
    };
    for (const auto& [convert, time, expected] : cases) {
        HostTime result{};
        EXPECT_EQ((Library().*convert)(&time, &result) ? ToText(result) : "failure", expected);
    }
}

TEST(Utilities, TimesCompareAndCountSecondsFrom1970)
{
    HostTime time{};
    ASSERT_TRUE(Library().SecondsToTime(2'147'483'648, &time));
    EXPECT_EQ(ToText(time), "2038-01-19 03:14:08");
    EXPECT_EQ(time.dayOfWeek, 2);
    for (const int64_t outOfRange : {INT64_MIN, int64_t{-11'644'473'601}, INT64_MAX}) {
        EXPECT_FALSE(Library().SecondsToTime(outOfRange, &time));
    }

    const HostTime first = At(1601, 1, 1);
    const HostTime invalid = At(2024, 257, 1);
    int64_t seconds = 0;
    EXPECT_FALSE(Library().TimeToSeconds(&invalid, &seconds));
    ASSERT_TRUE(Library().TimeToSeconds(&first, &seconds));
    EXPECT_EQ(seconds, -11'644'473'600);

    EXPECT_EQ(Library().CompareTimes(&first, &time), -1);
    EXPECT_EQ(Library().CompareTimes(&time, &time), 0);
    EXPECT_EQ(Library().CompareTimes(&time, &first), 1);
    EXPECT_EQ(Library().CompareTimes(&time, &invalid), -1);
}

TEST(Utilities, ConvertBetweenBytesNumbersAndTexts)
{
    IZARN& library = Library();
    Blob bytes;
    EXPECT_EQ(Taken(library.BytesToHex(In(FromHex("00FF")))), "00FF");
    EXPECT_EQ(Taken(library.BytesToBase64(In(ToBytes("fooba")))), "Zm9vYmE=");
    EXPECT_TRUE(library.HexToBytes("0a 0B", bytes.Out()));
    EXPECT_EQ(bytes.Hex(), "0A0B");
    for (const char* text : {"0A0", "0A\r0B", " ", ""}) EXPECT_FALSE(library.HexToBytes(text, bytes.Out())) << text;
    EXPECT_TRUE(library.Base64ToBytes("Zm9v*\r\nYmE=", bytes.Out()));
    EXPECT_EQ(bytes.Bytes(), ToBytes("fooba"));
    EXPECT_FALSE(library.Base64ToBytes("==", bytes.Out()));

    EXPECT_TRUE(library.IsPrintable(" ~"));
    EXPECT_FALSE(library.IsPrintable("\xE0") || library.IsPrintable("\x7F") || library.IsPrintable(""));
    int32_t value = 0;
    EXPECT_TRUE(library.Base36ToNumber("zZ", &value) && value == 1295);
    EXPECT_TRUE(library.Base36ToNumber("ZZZZZZZZ", &value) && value == INT32_MAX);
    EXPECT_FALSE(library.Base36ToNumber("000000001", &value) || library.Base36ToNumber("-1", &value));
    EXPECT_EQ(Taken(library.NumberToBase36(-1, nullptr)), "1Z141Z3");

    uint32_t crc = 0;
    EXPECT_TRUE(library.CRC32(In(ToBytes("123456789")), &crc));
    EXPECT_EQ(crc, 0xCBF43926);
}

TEST(Utilities, TranslateOIDsAndLeaveTheInputWhenTheyCannot)
{
    const struct {
        HostBool (ZARN_CALL IZARN::*translate)(const char*, char*);
        std::string text;
        HostBool answer;
        const char* expected;
    } cases[] = {
        {&IZARN::OIDToString, "2.5.4.3", 1, "X520.CommonName"},
        {&IZARN::OIDToString, "1.2.3", 1, "1.2.3"},
        {&IZARN::OIDToString, "1.x", 0, "1.x"},
        {&IZARN::OIDToString, std::string(257, '1'), 0, ""},
        {&IZARN::StringToOID, "X520.CommonName", 1, "2.5.4.3"},
        {&IZARN::StringToOID, "1.2.3", 1, "1.2.3"},
        {&IZARN::StringToOID, "Unknown", 0, "Unknown"},
        {&IZARN::StringToOID, "", 0, ""},
    };
    for (const auto& [translate, text, answer, expected] : cases) {
        char out[257] = "old";
        EXPECT_EQ((Library().*translate)(text.c_str(), out), answer) << text;
        EXPECT_STREQ(out, expected);
    }
}

TEST(Utilities, EncodeAndDecodeSingleDERItems)
{
    IZARN& library = Library();
    Blob der;
    uint32_t length = 0;
    int32_t value = 0;
    char* text = nullptr;

    EXPECT_TRUE(library.EncodeInteger(INT32_MIN, der.Out()));
    EXPECT_EQ(der.Hex(), "02050080000000");
    EXPECT_TRUE(library.DecodeInteger(der, &value, &length) && value == INT32_MIN && length == 7);
    EXPECT_FALSE(library.DecodeOID(der, &text, &length));
    EXPECT_FALSE(library.DecodeInteger(In(FromHex("02050100000000")), &value, &length));

    EXPECT_TRUE(library.EncodeString("a\xE0", der.Out()));
    EXPECT_EQ(der.Hex(), "130261E0");
    ASSERT_TRUE(library.DecodeString(der, &text, &length));
    EXPECT_EQ(Taken(text), "a\xE0");
    EXPECT_FALSE(library.DecodeString(In(FromHex("1382010061")), &text, &length));
    EXPECT_EQ(length, 260U);

    EXPECT_TRUE(library.EncodeOID("1.2.840", der.Out()));
    EXPECT_EQ(der.Hex(), "06032A8648");
    ASSERT_TRUE(library.DecodeOID(In(FromHex("06032A8648FFFF")), &text, &length));
    EXPECT_EQ(std::pair(Taken(text), length), std::pair(std::string("1.2.840"), 5U));
    for (const char* invalid : {"", "1", "3.1", "1.40", "1.x"})
        EXPECT_FALSE(library.EncodeOID(invalid, der.Out())) << invalid;
}
