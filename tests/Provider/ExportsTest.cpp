/*
 * Checks the exported functions of the library: the counting of initializations, the description
 * texts and the registering of a host's random source. The library's state is shared by the whole
 * process, so the lifetime test first brings it down to nothing.
 */
#include "Support/Host.h"

#include <gmock/gmock.h>

namespace {

// Each Finalize takes back one Initialize, and the loop ends when GetInterface no longer answers
// Ok, however many initializations were open.
void FinalizeFully()
{
    for (IZARN* library = nullptr; EXPORT(ZARNGetInterface)(&library) == Status::Ok;) EXPORT(ZARNFinalize)();
}

// Plays the host's random source. The callbacks are plain functions without a context argument, so
// their settings and the log of requests have to be static.
struct KeyMedium {
    static int32_t ZARN_CALL IsRandomAvailable() { return hasRandom; }

    static int32_t ZARN_CALL GenerateRandom(uint8_t* buffer, uint32_t length)
    {
        requests.push_back(length);
        *buffer = static_cast<uint8_t>(requests.size());
        return answer;
    }

    static StatusCode Register(int32_t withRandom, int32_t withAnswer)
    {
        // As a host in another language lays it out.
        static void* table[77];
        // The table is static, so its other slots are null and it stays valid after Register
        // returns.
        table[75] = reinterpret_cast<void*>(IsRandomAvailable);
        table[76] = reinterpret_cast<void*>(GenerateRandom);
        // The answers must be set and the log emptied before the export is called, because
        // registering calls both functions at once.
        hasRandom = withRandom;
        answer = withAnswer;
        requests.clear();
        return EXPORT(ZARNSetHostCryptoProvider)(reinterpret_cast<const HostCryptoProvider*>(table), 0);
    }

    static inline int32_t hasRandom = 0;
    static inline int32_t answer = 0;
    static inline std::vector<uint32_t> requests;
};

} // namespace

TEST(Exports, TheProviderLivesUntilItsLastInitializationIsFinalized)
{
    FinalizeFully();
    EXPECT_EQ(EXPORT(ZARNFinalize)(), Status::Ok);

    IZARN* library = nullptr;
    EXPECT_EQ(EXPORT(ZARNGetInterface)(&library), Status::NotInitialized);
    ASSERT_EQ(EXPORT(ZARNInitialize)(), Status::Ok);
    ASSERT_EQ(EXPORT(ZARNInitialize)(), Status::Ok);
    // Two initializations and one finalization leave one open, so the interface must still be
    // given.
    EXPORT(ZARNFinalize)();
    EXPECT_EQ(EXPORT(ZARNGetInterface)(&library), Status::Ok);
    EXPECT_EQ(EXPORT(ZARNGetInterface)(nullptr), Status::WrongParameter);
    EXPORT(ZARNFinalize)();
    EXPECT_EQ(EXPORT(ZARNGetInterface)(&library), Status::NotInitialized);
}

TEST(Exports, TheDescriptionFillsBuffersOfFixedSizeInWindows1251)
{
    char kind[8];
    char shortText[26];
    char longText[68];
    int32_t number = 0;
    // Each output may be left out, but not all of them together.
    EXPECT_EQ(EXPORT(ZARNGetDescription)(nullptr, nullptr, nullptr, nullptr), Status::WrongParameter);
    ASSERT_EQ(EXPORT(ZARNGetDescription)(kind, shortText, longText, nullptr), Status::Ok);
    ASSERT_EQ(Library().GetDescription(nullptr, nullptr, nullptr, &number), Status::Ok);

    EXPECT_STREQ(kind, "Program");
    EXPECT_EQ(ToHex(ToBytes(shortText)), "EFF0EEE3F0E0ECEDE8E92028E727BAECEDE8E920E4E8F1EA29");
    EXPECT_EQ(ToHex(ToBytes(longText)), "CFF0EEE3F0E0ECEDE020F0E5E0EBB3E7E0F6B3FF2C20E7E1E5F0B3E3E0EDEDFF20EEF1EEE1E8F1"
                                        "F2E8F520EAEBFEF7B3E220EDE020E727BAECEDE8F520E4E8F1EAE0F5");
    EXPECT_EQ(number, 4279);

    // Each text is written with its terminator and nothing beyond.
    char guarded[sizeof longText + 1];
    std::fill(std::begin(guarded), std::end(guarded), 'x');
    ASSERT_EQ(EXPORT(ZARNGetDescription)(nullptr, nullptr, guarded, nullptr), Status::Ok);
    EXPECT_EQ(guarded[sizeof longText - 1], '\0');
    EXPECT_EQ(guarded[sizeof longText], 'x');
}

TEST(Exports, AKeyMediumReseedsTheGeneratorOneByteAtATime)
{
    EXPECT_EQ(EXPORT(ZARNSetHostCryptoProvider)(nullptr, 1), Status::WrongParameter);

    EXPECT_EQ(KeyMedium::Register(0, 0), Status::Ok);
    EXPECT_THAT(KeyMedium::requests, testing::IsEmpty());
    // The medium reports random data but its call returns -1, so registering must fail and not
    // pass over it.
    EXPECT_EQ(KeyMedium::Register(1, -1), Status::TransformationFailed);
    EXPECT_EQ(KeyMedium::Register(1, 0), Status::Ok);
    // 48 requests of length 1 each, not one request for 48 bytes.
    EXPECT_EQ(KeyMedium::requests, std::vector<uint32_t>(48, 1));
}
