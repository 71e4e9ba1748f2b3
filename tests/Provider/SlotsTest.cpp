#include "Support/Host.h"
#include "Support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <cstring>

// The top-level interface as a host in C or another language sees it: a table of functions at the object's start,
// each called with the object as its first argument, in the calling convention of the exports.

namespace {

class RawInterface {
public:
    explicit RawInterface(void* object) : m_object(object) {}

    template <class Result, class... Arguments>
    Result Call(size_t slot, Arguments... arguments) const
    {
        using Function = Result(ZARN_CALL*)(void*, Arguments...);
        void* const* table = *static_cast<void* const* const*>(m_object);
        return reinterpret_cast<Function>(table[slot])(m_object, arguments...);
    }

    void* Object() const { return m_object; }

private:
    void* m_object;
};

RawInterface RawLibrary()
{
    return RawInterface(&Library());
}

HostBlob BlobOf(const std::string& bytes)
{
    return {static_cast<uint32_t>(bytes.size()), reinterpret_cast<uint8_t*>(const_cast<char*>(bytes.data()))};
}

std::string HexOf(const HostBlob& blob)
{
    return ToHex(ByteVector(blob.data, blob.data + blob.length));
}

std::string HexOf(const char* text)
{
    return ToHex(ToBytes(text));
}

/// The text, given back to the library's Free through slot 9.
std::string TakeText(const RawInterface& library, char* text)
{
    std::string copy = text ? text : "(null)";
    library.Call<void>(9, static_cast<void*>(text));
    return copy;
}

} // namespace

TEST(Slots, EveryMethodOfTheTopLevelInterfaceAnswersAtItsNumber)
{
    const RawInterface library = RawLibrary();
    char text[257] = {};
    int32_t number = 0;

    // 0 to 3: the provider, its entities and its drives.
    EXPECT_EQ(library.Call<StatusCode>(0, nullptr, nullptr, nullptr, &number), Status::Ok);
    EXPECT_EQ(number, 4279);
    void* entity = &number;
    EXPECT_EQ(library.Call<StatusCode>(1, EntityTypeCode{0x263}, &entity), Status::WrongParameter);
    EXPECT_EQ(entity, &number);
    const StatusCode drive = library.Call<StatusCode>(2, uint32_t{0}, text);
    EXPECT_TRUE(drive == Status::EndOfList || (drive == Status::Ok && std::strlen(text) == 2 && text[1] == ':'));
    EXPECT_EQ(library.Call<StatusCode>(2, uint32_t{0}, nullptr), Status::WrongParameter);
    EXPECT_EQ(library.Call<StatusCode>(3, static_cast<const char*>(nullptr), &entity), Status::WrongParameter);

    // 4 to 7: key parameters and hash algorithms.
    EXPECT_EQ(library.Call<HostBool>(4, uint32_t{5}, &number), 1);
    EXPECT_EQ(number, 0x21);
    char family[11] = {};
    EXPECT_EQ(library.Call<HostBool>(5, int32_t{0x26}, family, text, &number), 1);
    EXPECT_EQ(std::tuple(std::string(family), std::string(text), number),
              std::tuple("ECDSA/ECDH", "Brainpool521r1", 521));
    EXPECT_EQ(library.Call<HostBool>(6, uint32_t{2}, &number), 1);
    EXPECT_EQ(number, 3);
    EXPECT_EQ(library.Call<HostBool>(7, int32_t{4}, text, &number), 1);
    EXPECT_EQ(std::pair(std::string(text), number), std::pair(std::string("SHA-384"), 384));

    // 8 to 13: memory.
    auto* memory = library.Call<uint8_t*>(8, uint32_t{16});
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(ToHex(ByteVector(memory, memory + 16)), std::string(32, '0'));
    library.Call<void>(9, static_cast<void*>(memory));
    HostBlob blob{};
    ASSERT_EQ(library.Call<HostBool>(10, &blob, uint32_t{4}), 1);
    EXPECT_EQ(HexOf(blob), "00000000");
    const std::string zeros(4, '\0');
    const HostBlob expected = BlobOf(zeros);
    EXPECT_EQ(library.Call<HostBool>(13, &blob, &expected), 1);
    library.Call<void>(11, &blob);
    EXPECT_TRUE(blob.length == 0 && blob.data == nullptr);
    HostBlob borrowed = expected;
    library.Call<void>(12, &borrowed);
    EXPECT_TRUE(borrowed.length == 0 && borrowed.data == nullptr);

    // 14 and 15: files.
    const TemporaryFolder folder;
    const std::string path = folder.PathOf("written");
    const std::string bytes("\x01\x00\xFF", 3);
    const HostBlob written = BlobOf(bytes);
    EXPECT_EQ(library.Call<StatusCode>(15, path.c_str(), &written), Status::Ok);
    EXPECT_EQ(library.Call<StatusCode>(14, path.c_str(), &blob), Status::Ok);
    EXPECT_EQ(HexOf(blob), "0100FF");
    library.Call<void>(11, &blob);

    // 16 to 20: times; slot 20 takes a 64-bit argument.
    const HostTime summer = At(2017, 3, 26, 1);
    const HostTime epoch = At(1970, 1, 1, 0, 0, 1);
    HostTime time{};
    EXPECT_EQ(library.Call<int32_t>(16, &epoch, &summer), -1);
    EXPECT_EQ(library.Call<HostBool>(17, &summer, &time), 1);
    EXPECT_EQ(ToText(time), "2017-03-26 04:00:00");
    EXPECT_EQ(library.Call<HostBool>(18, &summer, &time), 1);
    EXPECT_EQ(ToText(time), "2017-03-25 23:00:00");
    int64_t seconds = 0;
    EXPECT_EQ(library.Call<HostBool>(19, &epoch, &seconds), 1);
    EXPECT_EQ(seconds, 1);
    EXPECT_EQ(library.Call<HostBool>(20, int64_t{2'147'483'648}, &time), 1);
    EXPECT_EQ(ToText(time), "2038-01-19 03:14:08");

    // 21 to 32: texts.
    EXPECT_EQ(TakeText(library, library.Call<char*>(21, &written)), "0100FF");
    EXPECT_EQ(library.Call<char*>(22, &written, text), text);
    EXPECT_STREQ(text, "0100FF");
    EXPECT_EQ(library.Call<HostBool>(23, "0a 0B", &blob), 1);
    EXPECT_EQ(HexOf(blob), "0A0B");
    library.Call<void>(11, &blob);
    const std::string fooba = "fooba";
    const HostBlob base64Input = BlobOf(fooba);
    EXPECT_EQ(TakeText(library, library.Call<char*>(24, &base64Input)), "Zm9vYmE=");
    EXPECT_EQ(library.Call<HostBool>(25, "Zm9vYmE=", &blob), 1);
    EXPECT_EQ(HexOf(blob), "666F6F6261");
    library.Call<void>(11, &blob);
    EXPECT_EQ(library.Call<HostBool>(26, "a-"), 1);
    EXPECT_EQ(library.Call<HostBool>(27, "a-"), 0);
    EXPECT_EQ(library.Call<HostBool>(27, "a0"), 1);
    EXPECT_EQ(library.Call<HostBool>(28, "zz", &number), 1);
    EXPECT_EQ(number, 1295);
    char digits[8] = {};
    EXPECT_EQ(library.Call<char*>(29, int32_t{1295}, digits), digits);
    EXPECT_STREQ(digits, "ZZ");
    const std::string check = "123456789";
    const HostBlob checked = BlobOf(check);
    uint32_t crc = 0;
    EXPECT_EQ(library.Call<HostBool>(30, &checked, &crc), 1);
    EXPECT_EQ(crc, 0xCBF43926);
    EXPECT_EQ(library.Call<HostBool>(31, "2.5.4.3", text), 1);
    EXPECT_STREQ(text, "X520.CommonName");
    EXPECT_EQ(library.Call<HostBool>(32, "X520.CommonName", text), 1);
    EXPECT_STREQ(text, "2.5.4.3");

    // 33 to 40: the texts of codes, in Windows-1251 as Python's codec cp1251 gives them.
    EXPECT_EQ(library.Call<HostBool>(33, uint32_t{0}, text), 1);
    EXPECT_EQ(HexOf(text), "C1E5E720EEE1ECE5E6E5EDFC");
    EXPECT_EQ(library.Call<HostBool>(34, uint32_t{7}, &number), 1);
    EXPECT_EQ(number, 8);
    EXPECT_EQ(library.Call<HostBool>(35, int32_t{8}, text), 1);
    EXPECT_EQ(HexOf(text), "C7EDFFF2F2FF20E1EBEEEAF3E2E0EDEDFF");
    EXPECT_EQ(library.Call<HostBool>(36, int32_t{1}, text), 1);
    EXPECT_EQ(HexOf(text), "C2E8E4E0E2E5F6FC2028D6D1CA29");
    EXPECT_EQ(library.Call<HostBool>(37, int32_t{0xC0}, text), 1);
    EXPECT_STREQ(text, "CVCA");
    EXPECT_EQ(library.Call<HostBool>(38, uint32_t{1}, &number), 1);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(library.Call<HostBool>(39, uint32_t{1}, text), 1);
    EXPECT_EQ(HexOf(text), "C2B3E4E1E8F2EAE820EFE0EBFCF6B3E2");
    EXPECT_EQ(library.Call<HostBool>(40, StatusCode{3}, text), 1);
    EXPECT_EQ(HexOf(text), "CDE5E2B3F0EDE8E920EFE0F0E0ECE5F2F0");

    // 41 to 46: single DER items.
    uint32_t length = 0;
    char* decoded = nullptr;
    EXPECT_EQ(library.Call<HostBool>(41, INT32_MIN, &blob), 1);
    EXPECT_EQ(HexOf(blob), "02050080000000");
    EXPECT_EQ(library.Call<HostBool>(42, &blob, &number, &length), 1);
    EXPECT_EQ(std::pair(number, length), std::pair(INT32_MIN, 7U));
    library.Call<void>(11, &blob);
    EXPECT_EQ(library.Call<HostBool>(43, "ab", &blob), 1);
    EXPECT_EQ(HexOf(blob), "13026162");
    EXPECT_EQ(library.Call<HostBool>(44, &blob, &decoded, &length), 1);
    EXPECT_EQ(std::pair(TakeText(library, decoded), length), std::pair(std::string("ab"), 4U));
    library.Call<void>(11, &blob);
    EXPECT_EQ(library.Call<HostBool>(45, "1.2.840", &blob), 1);
    EXPECT_EQ(HexOf(blob), "06032A8648");
    EXPECT_EQ(library.Call<HostBool>(46, &blob, &decoded, &length), 1);
    EXPECT_EQ(std::pair(TakeText(library, decoded), length), std::pair(std::string("1.2.840"), 5U));
    library.Call<void>(11, &blob);

    // 47 to 49: current and next key data.
    EXPECT_EQ(library.Call<HostBool>(47, uint32_t{1}, &number), 1);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(library.Call<HostBool>(48, int32_t{2}, text), 1);
    EXPECT_EQ(HexOf(text), "CDE0F1F2F3EFEDB320EAEBFEF7EEE2B320E4E0EDB3");
    EXPECT_EQ(library.Call<HostBool>(49, int32_t{2}, "Key", text), 1);
    EXPECT_STREQ(text, "Key-Next");

    // 50 is the destructor, which only the library calls; 51 gives the object itself.
    void* self = nullptr;
    EXPECT_EQ(library.Call<StatusCode>(51, &self), Status::Ok);
    EXPECT_EQ(self, library.Object());
}
