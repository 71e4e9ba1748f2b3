/*
 * Checks the library behind IZARN through its own interface: code tables and their texts, blobs,
 * files, times, conversions, OIDs and single DER items. The table tests go through Enumerate and
 * TextOf, which take a pointer to the method under test, so one helper serves several methods of
 * the same shape. Strings that the library has allocated pass through Taken, which gives them back
 * with Free. Many tests are lists of rows run by a loop at their end. Several also fix what an
 * output holds after a refused call, since callers may see it.
 */
#include "Support/Cases.h"
#include "Support/Host.h"
#include "Support/TemporaryFolder.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

/// A text that the library has allocated; "(null)" for none.
std::string Taken(char* text)
{
    // The text is copied before Free ends its life, so a pointer may be passed here only once.
    std::string copy = text ? text : "(null)";
    Library().Free(text);
    return copy;
}

// Asks for the index 0, 1, 2 and so on, taken from the number of ids found so far, until the
// method answers false. The first refusal ends the list, so a gap in a table's indexes would cut
// it short.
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
    // The vector starts as zeros, so a method that writes nothing gives an empty text. The default
    // of 68 bytes just fits the longest error text below, that of the code 81: 67 bytes and the
    // terminating zero.
    std::vector<char> out(size);
    const HostBool answer = (Library().*getText)(id, out.data());
    return std::to_string(answer) + ':' + ToHex(ToBytes(out.data()));
}

} // namespace

TEST(CodeTables, EnumerateTheirIdsInOrder)
{
    // The ids form three runs, 0x11 to 0x15, 0x21 to 0x26 and 0x31 to 0x35. An index therefore
    // can't be turned into an id by adding a constant.
    EXPECT_THAT(Enumerate(&IZARN::GetKeyParametersId),
                ElementsAre(17, 18, 19, 20, 21, 33, 34, 35, 36, 37, 38, 49, 50, 51, 52, 53));
    EXPECT_THAT(Enumerate(&IZARN::GetHashAlgorithmId), ElementsAre(1, 2, 3, 4, 5));
    // The id 7 is left out because X.509 doesn't use that reason code; GetRevocationReason refuses
    // it too.
    EXPECT_THAT(Enumerate(&IZARN::GetRevocationReasonId), ElementsAre(0, 1, 2, 3, 4, 5, 6, 8));
    EXPECT_THAT(Enumerate(&IZARN::GetAccessRightId), ElementsAre(1, 2));
    EXPECT_THAT(Enumerate(&IZARN::GetKeyDataKindId), ElementsAre(1, 2));

    // Both buffers fit their texts exactly: "ECDSA/ECDH" has 10 characters and "Brainpool256r1"
    // has 14, each with a terminating zero.
    char family[11];
    char domain[15];
    int32_t bits = 0;
    ASSERT_TRUE(Library().GetKeyParameters(0x23, family, domain, &bits));
    EXPECT_EQ(std::tuple(std::string(family), std::string(domain), bits),
              std::tuple("ECDSA/ECDH", "Brainpool256r1", 256));
    // The buffer of the family is used again here for the name of the hash algorithm, and bits is
    // overwritten as well.
    ASSERT_TRUE(Library().GetHashAlgorithm(4, family, &bits));
    EXPECT_EQ(std::tuple(std::string(family), bits), std::tuple("SHA-384", 384));
    // 0x27 is the first number after the second run of ids, which ends with 0x26 (38).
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
    // An unknown error code is answered with 0 but still gets a text, the same one that 0xFFFF
    // has. The other tables leave the text empty when they refuse, as the next lines show for the
    // reason 7 and the key usage 1.
    EXPECT_EQ(TextOf(&IZARN::GetErrorText, 15), "0:CDE5E2B3E4EEECE020EFEEECE8EBEAE0");
    EXPECT_EQ(TextOf(&IZARN::GetCVCRole, 0), "1:4541432DF1E5F0E2E5F0202869EDF1EFE5EAF6B3E9EDE020F1E8F1F2E5ECE029");
    EXPECT_EQ(TextOf(&IZARN::GetRevocationReason, 7), "0:");
    EXPECT_EQ(TextOf(&IZARN::KeyUsageToText, 0), "1:C1E5E720EEE1ECE5E6E5EDFC");
    EXPECT_EQ(TextOf(&IZARN::KeyUsageToText, 1), "0:");
    // 0x0600 is 0x0400 and 0x0200 together. The texts are joined by 2C20, a comma and a space, and
    // every text after the first begins with a small letter: its CF becomes EF, while the capitals
    // D1C2D1 further on stay.
    EXPECT_EQ(TextOf(&IZARN::KeyUsageToText, 0x0600),
              "1:CFB3E4EFE8F120F1E5F0F2E8F4B3EAE0F2B3E22C20EFB3E4EFE8F120D1C2D1");
    // Nine bits have texts, 149 bytes in all, and eight separators of two bytes make 165; the
    // terminating zero fills the buffer of 166. In hex that is 330 digits after the two characters
    // of the answer. The seven lowest bits add nothing.
    EXPECT_EQ(TextOf(&IZARN::KeyUsageToText, 0xFFFF, 166).size(), 2U + 2 * 165);
    // Both rights together need 39 bytes and the terminating zero, which is the whole buffer of
    // 40.
    EXPECT_EQ(TextOf(&IZARN::AccessRightsToText, 3, 40),
              "1:C2B3E4E1E8F2EAE820EFE0EBFCF6B3E22C20F0E0E9E4F3E6EDE020EEE1EEEBEEEDEAE020EEEAE0");

    // Nine bytes hold "Key-Next" and its terminating zero. The same buffer is input and output, so
    // the suffix has to work in place, and the refused kind 3 must leave "Key" as it was for the
    // next call to build on.
    char name[9] = "Key";
    EXPECT_FALSE(Library().AppendKeyDataSuffix(3, name, name));
    EXPECT_TRUE(Library().AppendKeyDataSuffix(KeyDataKindId::Next, name, name));
    EXPECT_STREQ(name, "Key-Next");
}

TEST(CodeTables, GiveEachRowsTextAsTheBytesOfWindows1251)
{
    // One lookup for each table; a bit set gives the text of its bit alone.
    using Lookup = std::string (*)(int32_t id);
    // Lambdas without captures convert to plain function pointers, so a row can hold any of them
    // although the methods behind them differ.
    const Lookup errorText = [](int32_t id) { return TextOf(&IZARN::GetErrorText, id); };
    const Lookup keyUsage = [](int32_t id) { return TextOf(&IZARN::KeyUsageToText, id); };
    const Lookup revocationReason = [](int32_t id) { return TextOf(&IZARN::GetRevocationReason, id); };
    const Lookup certificateType = [](int32_t id) { return TextOf(&IZARN::GetCertificateType, id); };
    const Lookup role = [](int32_t id) { return TextOf(&IZARN::GetCVCRole, id); };
    const Lookup accessRights = [](int32_t id) { return TextOf(&IZARN::AccessRightsToText, id); };
    const Lookup keyDataKind = [](int32_t id) { return TextOf(&IZARN::GetKeyDataKind, id); };

    // The texts of the rows, through Python's codec cp1251; the code 69 answers with its first row.
    const struct {
        // The rows leave out the answer, and the loop puts "1:" before the hex, so each id listed
        // here must be a known one. A row for an unknown id belongs in the test above.
        Lookup lookup;
        int32_t id;
        const char* hex;
    } rows[] = {
        {errorText, 0, "C2E8EAEEEDE0EDEE20F3F1EFB3F8EDEE"},
        {errorText, 0xFFFF, "CDE5E2B3E4EEECE020EFEEECE8EBEAE0"},
        {errorText, 0xFFFE,
         "C2E8EDE8EAEBE020EFEEECE8EBEAE020EFF0E820E2E8EAEEEDE0EDEDB320EAF0E8EFF2EEEFE5F0E5F2E2EEF0E5EDFC"},
        {errorText, 1, "C1B3E1EBB3EEF2E5EAE020EDE520B3EDB3F6B3E0EBB3E7EEE2E0EDE0"},
        {errorText, 2, "CDE5E2B3F0EDE8E920F1F2E0ED20EEE127BAEAF2F3"},
        {errorText, 3, "CDE5E2B3F0EDE8E920EFE0F0E0ECE5F2F0"},
        {errorText, 4, "B2EDF2E5F0F4E5E9F120EEE127BAEAF2F320E2B3E4F1F3F2EDB3E9"},
        {errorText, 5, "CEEFE5F0E0F6B3FF20EDE520EFB3E4F2F0E8ECF3BAF2FCF1FF2028EDE520F0E5E0EBB3E7EEE2E0EDE029"},
        {errorText, 6,
         "CFE5F0E5EBB3EA20E7E0EAB3EDF7E5EDEE2028B3EDE4E5EAF120EFEEE7E020ECE5E6E0ECE820E4B3E0EFE0E7EEEDF329"},
        {errorText, 7, "CFEEEBE520E4E0EDE8F520E2B3E4F1F3F2EDBA"},
        {errorText, 8, "CFEEEBE520E4E0EDE8F520E7E0EDE0E4F2EE20E4EEE2E3E5"},
        {errorText, 9, "C5EBE5ECE5EDF220EDE520E7EDE0E9E4E5EDEE"},
        {errorText, 10, "CDE5E2B3F0EDE8E920F4EEF0ECE0F220E4E0EDE8F52028E4E0EDB320EFEEF8EAEEE4E6E5EDEE29"},
        {errorText, 11, "CDE5E2B3F0EDE8E920EFE0F0EEEBFC"},
        {errorText, 12, "CDE5E2B3F0EDE8E920EFB3E4EFE8F1"},
        {errorText, 13,
         "CEF1EEE1E8F1F2E8E920F2E020E2B3E4EAF0E8F2E8E920EAEBFEF7B320EDE520E2B3E4EFEEE2B3E4E0FEF2FC20EEE4E8ED20EEE4EDEEE"
         "CF3"},
        {errorText, 14, "C2E8EDE8EAEBE020EFEEECE8EBEAE020EFF0E820E0E2F2E5EDF2E8F4B3EAE0F6B3BF"},
        {errorText, 33, "C2E8EDE8EAEBE020EFEEECE8EBEAE020EFF0E820E2E8E4B3EBE5EDB320EFE0EC27FFF2B3"},
        {errorText, 34, "C2E8EDE8EAEBE020EFEEECE8EBEAE020EFF0E820F1F2E2EEF0E5EDEDB320EEE127BAEAF2F3"},
        {errorText, 49, "C2E8EDE8EAEBE020EFEEECE8EBEAE020EFF0E820E7E0E2E0EDF2E0E6E5EDB320E1B3E1EBB3EEF2E5EAE8"},
        {errorText, 65,
         "C2E8EDE8EAEBE020EFEEECE8EBEAE020EFF0E820E2B3E4EAF0E8F2F2B320F4E0E9EBF320F7E820E1EBEEEAF320E4E0EDE8F5"},
        {errorText, 66,
         "C2E8EDE8EAEBE020EFEEECE8EBEAE020EFF0E820F1F2E2EEF0E5EDEDB320F4E0E9EBF320F7E820E1EBEEEAF320E4E0EDE8F5"},
        {errorText, 69,
         "C2E8EDE8EAEBE020EFEEECE8EBEAE020EFF0E820EFE5F0E5EBB3F7E5EDEDB320F4E0E9EBB3E220F7E820E1EBEEEAB3E220E4E0EDE8F"
         "5"},
        {errorText, 67,
         "C2E8EDE8EAEBE020EFEEECE8EBEAE020EFF0E820E7F7E8F2F3E2E0EDEDB320E720F4E0E9EBF320F7E820F1F5EEE2E8F9E020E4E0EDE8F"
         "5"},
        {errorText, 68,
         "C2E8EDE8EAEBE020EFEEECE8EBEAE020EFF0E820E7E0EFE8F1B320F320F4E0E9EB20F7E820F1F5EEE2E8F9E520E4E0EDE8F5"},
        {errorText, 81,
         "C2E8EDE8EAEBE020EFEEECE8EBEAE020EFF0E820E2F1F2E0EDEEE2EBE5EDEDB320ECE5F0E5E6E5E2EEE3EE20E727BAE4EDE0EDEDFF202"
         "8EFB3E4EAEBFEF7E5EDEDFF29"},
        {errorText, 82,
         "C2E8EDE8EAEBE020EFEEECE8EBEAE020EFF0E820EFE5F0E5E4E0F7B320E4E0EDE8F520F7E5F0E5E720ECE5F0E5E6F3"},
        {keyUsage, 0, "C1E5E720EEE1ECE5E6E5EDFC"},
        {keyUsage, 0x8000, "CFB3E4EFE8F120E4E0EDE8F52028C5D6CF29"},
        {keyUsage, 0x4000, "CDE5F1EFF0EEF1F2EEE2EDB3F1F2FC"},
        {keyUsage, 0x2000, "D8E8F4F0F3E2E0EDEDFF20EAEBFEF7B3E2"},
        {keyUsage, 0x1000, "D8E8F4F0F3E2E0EDEDFF20E4E0EDE8F5"},
        {keyUsage, 0x0800, "D0EEE7EFEEE4B3EB20EAEBFEF7B3E2"},
        {keyUsage, 0x0400, "CFB3E4EFE8F120F1E5F0F2E8F4B3EAE0F2B3E2"},
        {keyUsage, 0x0200, "CFB3E4EFE8F120D1C2D1"},
        {keyUsage, 0x0100, "D2B3EBFCEAE820E7E0F8E8F4F0F3E2E0EDEDFF"},
        {keyUsage, 0x0080, "D2B3EBFCEAE820F0EEE7F8E8F4F0F3E2E0EDEDFF"},
        {revocationReason, 0, "CDE520E2E8E7EDE0F7E5EDE0"},
        {revocationReason, 1, "CAEEECEFF0EEECE5F2E0F6B3FF20EEF12E20EAEBFEF7E0"},
        {revocationReason, 2, "CAEEECEFF0EEEC2E20EEF12E20EAEBFEF7E020E2E8E4E0E2F6FF2028D6D1CA29"},
        {revocationReason, 3, "C7ECB3EDE020E4E0EDE8F520EFF0EE20E2EBE0F1EDE8EAE0"},
        {revocationReason, 4, "C7E0E2E5F0F8E5EDEDFF20F1F2F0EEEAF320F7E8EDEDEEF1F2B3"},
        {revocationReason, 5, "D4EEF0ECF3E2E0EDEDFF20EDEEE2EEE3EE"},
        {revocationReason, 6, "C1EBEEEAF3E2E0EDEDFF"},
        {revocationReason, 8, "C7EDFFF2F2FF20E1EBEEEAF3E2E0EDEDFF"},
        {certificateType, 1, "C2E8E4E0E2E5F6FC2028D6D1CA29"},
        {certificateType, 2, "CAB3EDF6E5E2E8E920E2EBE0F1EDE8EA"},
        {role, 0xC0, "43564341"}, // CVCA
        {role, 0x80, "44562028E2B3F2F7E8E7EDFFEDE8E929"},
        {role, 0x40, "B2EDEEE7E5ECEDE8E9204456"},
        {role, 0x00, "4541432DF1E5F0E2E5F0202869EDF1EFE5EAF6B3E9EDE020F1E8F1F2E5ECE029"},
        {accessRights, 1, "C2B3E4E1E8F2EAE820EFE0EBFCF6B3E2"},
        {accessRights, 2, "D0E0E9E4F3E6EDE020EEE1EEEBEEEDEAE020EEEAE0"},
        {keyDataKind, 1, "CFEEF2EEF7EDB320EAEBFEF7EEE2B320E4E0EDB3"},
        {keyDataKind, 2, "CDE0F1F2F3EFEDB320EAEBFEF7EEE2B320E4E0EDB3"},
    };
    // A failure prints the id alone. Ids such as 1 and 2 occur in several tables, so the hex in
    // the message tells which row it was.
    for (const auto& [lookup, id, hex] : rows) EXPECT_EQ(lookup(id), std::string("1:") + hex) << id;
}

TEST(Utilities, BlobsAreZeroedAndCompareByContent)
{
    Blob blob;
    // A length of 0 is refused, so an allocated blob has at least one byte.
    EXPECT_FALSE(Library().AllocateBlob(blob.Out(), 0));
    ASSERT_TRUE(Library().AllocateBlob(blob.Out(), 3));
    // Equality with three zero bytes is what proves that the new blob was zeroed. The next two
    // lines differ from it in the last byte alone and in the length alone.
    EXPECT_TRUE(Library().CompareBlobs(blob, In(FromHex("000000"))));
    EXPECT_FALSE(Library().CompareBlobs(blob, In(FromHex("000001"))));
    EXPECT_FALSE(Library().CompareBlobs(blob, In(FromHex("0000"))));

    // Out() empties the blob before handing it over, which is why the tests can pass one Blob to
    // call after call.
    const HostBlob* freed = blob.Out();
    EXPECT_TRUE(freed->length == 0 && freed->data == nullptr);
    // An empty blob isn't equal even to itself, so a false answer doesn't prove that two contents
    // differ.
    EXPECT_FALSE(Library().CompareBlobs(freed, freed));
}

TEST(Utilities, FilesAreReadAndWrittenWhole)
{
    const TemporaryFolder folder;
    const std::string path = folder.PathOf("file");
    Blob contents;
    EXPECT_EQ(Library().ReadFile(path.c_str(), contents.Out()), Status::OpenFailed);
    // An empty file can be opened but not read into a blob. It gives OutOfMemory, in keeping with
    // AllocateBlob, which refuses the length 0.
    WriteBytes(path, {});
    EXPECT_EQ(Library().ReadFile(path.c_str(), contents.Out()), Status::OutOfMemory);

    // These bytes would suffer in text mode on Windows: 0A would be written as 0D0A, and 1A would
    // end the reading. The 00 would end a C string.
    EXPECT_EQ(Library().WriteFile(path.c_str(), In(FromHex("0A0D1A00"))), Status::Ok);
    // The refused empty write must not truncate the file, because the last lines still read the
    // four bytes from it.
    EXPECT_EQ(Library().WriteFile(path.c_str(), In({})), Status::WrongParameter);
    // WriteFile doesn't create the folder in which the file should lie.
    EXPECT_EQ(Library().WriteFile(folder.PathOf("missing/file").c_str(), In(FromHex("01"))),
              Status::FileCreationFailed);
    EXPECT_EQ(Library().ReadFile(path.c_str(), contents.Out()), Status::Ok);
    EXPECT_EQ(contents.Hex(), "0A0D1A00");
}

TEST(Utilities, LocalTimeSwitchesOnTheLastSundaysOfMarchAndOctober)
{
    const struct {
        // The calling convention is part of a method's type, so the pointer has to name ZARN_CALL
        // too.
        HostBool (ZARN_CALL IZARN::*convert)(const HostTime*, HostTime*);
        // Local time is two hours ahead of UTC in winter and three in summer, and both switches
        // fall at 01:00 UTC. In March 00:59:59 becomes 02:59:59 and 01:00 becomes 04:00, so the
        // local hour from 03:00 doesn't exist; LocalToUTC still takes 03:59:59 and counts it as
        // winter time, giving 01:59:59. In October that hour occurs twice.
        HostTime time;
        // "failure" stands for a false answer. The start of 1601 fails on the way to UTC, where it
        // would fall in 1600, and the other failing row names a day that its year doesn't have.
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
    // This is 2 to the power of 31, one second more than a signed 32-bit count can hold.
    ASSERT_TRUE(Library().SecondsToTime(2'147'483'648, &time));
    EXPECT_EQ(ToText(time), "2038-01-19 03:14:08");
    // The days count from Sunday as 0, so 2 is a Tuesday.
    EXPECT_EQ(time.dayOfWeek, 2);
    // The middle value lies one second before the start of 1601, the earliest time accepted. The
    // two extremes would overflow if they were scaled to finer units before the check of the
    // range.
    for (const int64_t outOfRange : {INT64_MIN, int64_t{-11'644'473'601}, INT64_MAX}) {
        EXPECT_FALSE(Library().SecondsToTime(outOfRange, &time));
    }

    const HostTime first = At(1601, 1, 1);
    // 257 is 1 modulo 256, so a check that first narrowed the month to a byte would take it for
    // January.
    const HostTime invalid = At(2024, 257, 1);
    int64_t seconds = 0;
    EXPECT_FALSE(Library().TimeToSeconds(&invalid, &seconds));
    ASSERT_TRUE(Library().TimeToSeconds(&first, &seconds));
    EXPECT_EQ(seconds, -11'644'473'600);

    // time still holds the value from the first call, so the refused calls above must have left it
    // a valid, later time.
    EXPECT_EQ(Library().CompareTimes(&first, &time), -1);
    EXPECT_EQ(Library().CompareTimes(&time, &time), 0);
    EXPECT_EQ(Library().CompareTimes(&time, &first), 1);
    // An invalid time also gives -1, so this answer alone doesn't prove that the first time is the
    // earlier one.
    EXPECT_EQ(Library().CompareTimes(&time, &invalid), -1);
}

TEST(Utilities, ConvertBetweenBytesNumbersAndTexts)
{
    IZARN& library = Library();
    Blob bytes;
    EXPECT_EQ(Taken(library.BytesToHex(In(FromHex("00FF")))), "00FF");
    EXPECT_EQ(Taken(library.BytesToBase64(In(ToBytes("fooba")))), "Zm9vYmE=");
    // Blanks between the digits are skipped and small letters are accepted. The texts refused
    // below have an odd number of digits, a carriage return, or no digit at all.
    EXPECT_TRUE(library.HexToBytes("0a 0B", bytes.Out()));
    EXPECT_EQ(bytes.Hex(), "0A0B");
    for (const char* text : {"0A0", "0A\r0B", " ", ""}) EXPECT_FALSE(library.HexToBytes(text, bytes.Out())) << text;
    // Unlike the hex reader, this one passes over characters outside its alphabet, here an
    // asterisk and a line break. Padding without data is refused.
    EXPECT_TRUE(library.Base64ToBytes("Zm9v*\r\nYmE=", bytes.Out()));
    EXPECT_EQ(bytes.Bytes(), ToBytes("fooba"));
    EXPECT_FALSE(library.Base64ToBytes("==", bytes.Out()));

    // The blank and the tilde are the two ends of the printable ASCII range, 0x20 to 0x7E. An
    // empty text doesn't count as printable.
    EXPECT_TRUE(library.IsPrintable(" ~"));
    EXPECT_FALSE(library.IsPrintable("\xE0") || library.IsPrintable("\x7F") || library.IsPrintable(""));
    int32_t value = 0;
    // Digits of either case have the same value: 35 * 36 + 35 = 1295.
    EXPECT_TRUE(library.Base36ToNumber("zZ", &value) && value == 1295);
    // Eight digits are the most accepted, and a value too large for 32 bits is held at INT32_MAX.
    // Nine digits are refused even where the value would be 1.
    EXPECT_TRUE(library.Base36ToNumber("ZZZZZZZZ", &value) && value == INT32_MAX);
    EXPECT_FALSE(library.Base36ToNumber("000000001", &value) || library.Base36ToNumber("-1", &value));
    // The number is written as unsigned, so -1 appears as 4'294'967'295 and no sign is needed.
    EXPECT_EQ(Taken(library.NumberToBase36(-1, nullptr)), "1Z141Z3");

    uint32_t crc = 0;
    EXPECT_TRUE(library.CRC32(In(ToBytes("123456789")), &crc));
    // This is the published check value of the common CRC-32 for these nine digits.
    EXPECT_EQ(crc, 0xCBF43926);
}

TEST(Utilities, TranslateOIDsAndLeaveTheInputWhenTheyCannot)
{
    const struct {
        HostBool (ZARN_CALL IZARN::*translate)(const char*, char*);
        // A std::string lets a row build the text of 257 digits, one more than the 256 characters
        // that fit the output with its terminating zero. That row leaves an empty output, while
        // other refused texts are copied unchanged.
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
        // The old contents show that the output is written in every case: a row that expects ""
        // would fail if the method left it alone.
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
    // The value is encoded as the unsigned 2'147'483'648; the leading 00 keeps the number
    // positive, which makes five bytes of content. Decoding brings back INT32_MIN, and the length
    // of 7 counts the two header bytes.
    EXPECT_EQ(der.Hex(), "02050080000000");
    EXPECT_TRUE(library.DecodeInteger(der, &value, &length) && value == INT32_MIN && length == 7);
    EXPECT_FALSE(library.DecodeOID(der, &text, &length));
    // With 01 as its first byte the number needs 33 bits, so it is refused.
    EXPECT_FALSE(library.DecodeInteger(In(FromHex("02050100000000")), &value, &length));

    EXPECT_TRUE(library.EncodeString("a\xE0", der.Out()));
    // The tag 13 is PrintableString, yet the byte E0 passes unchanged in both directions, although
    // IsPrintable refuses it.
    EXPECT_EQ(der.Hex(), "130261E0");
    ASSERT_TRUE(library.DecodeString(der, &text, &length));
    EXPECT_EQ(Taken(text), "a\xE0");
    // The header announces 256 bytes and only one follows. The call fails but still reports the
    // full size of the item, 4 header bytes and 256 of content, so the length can be set without a
    // text.
    EXPECT_FALSE(library.DecodeString(In(FromHex("1382010061")), &text, &length));
    EXPECT_EQ(length, 260U);

    EXPECT_TRUE(library.EncodeOID("1.2.840", der.Out()));
    // The first two numbers share a byte, 1 * 40 + 2 = 2A, and 840 = 6 * 128 + 72 takes two, 86
    // and 48.
    EXPECT_EQ(der.Hex(), "06032A8648");
    // Bytes after the item are allowed, and the length of 5 tells where it ends.
    ASSERT_TRUE(library.DecodeOID(In(FromHex("06032A8648FFFF")), &text, &length));
    EXPECT_EQ(std::pair(Taken(text), length), std::pair(std::string("1.2.840"), 5U));
    // An OID needs at least two numbers, the first at most 2 and the second below 40 when the
    // first is 0 or 1.
    for (const char* invalid : {"", "1", "3.1", "1.40", "1.x"})
        EXPECT_FALSE(library.EncodeOID(invalid, der.Out())) << invalid;
}

TEST(Utilities, DecodesOnlyTheItemsOfTheirOwnTag)
{
    IZARN& library = Library();
    enum class Slot { String, Integer, OID };
    // Each with its own tag, its constructed form (X.690, 8.1.2.5), which holds the primitive item inside, and
    // another tag or class.
    const struct {
        Slot slot;
        // The rows differ mainly in the first byte. For a string 13 is the right tag, 33 adds the
        // constructed bit 20, 53 and 93 carry the class bits 40 and 80, and 0C is UTF8String.
        const char* der;
        const char* decoded; // null if it is refused
    } cases[] = {
        {Slot::String, "13026162", "ab"},
        {Slot::String, "330413026162", nullptr},
        {Slot::String, "3380130261620000", nullptr},
        {Slot::String, "0C026162", nullptr},
        {Slot::String, "53026162", nullptr},
        {Slot::String, "93026162", nullptr},
        {Slot::Integer, "020105", "5"},
        {Slot::Integer, "2203020105", nullptr},
        {Slot::Integer, "0A0105", nullptr},
        {Slot::Integer, "420105", nullptr},
        {Slot::OID, "06032A8648", "1.2.840"},
        {Slot::OID, "260506032A8648", nullptr},
        {Slot::OID, "0D032A8648", nullptr},
        {Slot::OID, "86032A8648", nullptr},
    };
    for (const auto& [slot, der, decoded] : cases) {
        SCOPED_TRACE(der);
        const ByteVector bytes = FromHex(der);
        uint32_t length = 0;
        char* text = nullptr;
        int32_t value = 0;
        HostBool answer = 0;
        switch (slot) {
        case Slot::String: answer = library.DecodeString(In(bytes), &text, &length); break;
        case Slot::Integer: answer = library.DecodeInteger(In(bytes), &value, &length); break;
        case Slot::OID: answer = library.DecodeOID(In(bytes), &text, &length); break;
        }
        EXPECT_EQ(answer != 0, decoded != nullptr);
        // A refused item has no text to take, and a wrongly accepted one has nothing to compare
        // with.
        if (!answer || !decoded) continue;
        // Taken runs only for strings and OIDs; for an integer text is still null.
        EXPECT_EQ(slot == Slot::Integer ? std::to_string(value) : Taken(text), decoded);
        EXPECT_EQ(length, bytes.size());
    }
}
