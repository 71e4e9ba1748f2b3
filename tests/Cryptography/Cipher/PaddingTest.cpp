/*
 * Checks the block paddings directly, through their Unpad, and as part of CBC objects. The first
 * tests compare padding bytes and lengths with fixed hex strings, the later ones cover refused
 * input, block sizes, overflow and lookup by name. WideCipher exists to bring a block size of 256
 * into the CBC constructors.
 */
#include "Cryptography/Cipher/CBC.h"
#include "Cryptography/Cipher/ModePadding.h"
#include "Support/Hex.h"
#include "Support/Throws.h"

using namespace ZARNBase;
using testing::HasSubstr;

namespace {

// Lets the method write into a whole block, then keeps PaddingLength bytes from its front, where
// the padding is expected to start. NoPadding therefore gives an empty string.
std::string Padding(const BlockCipherModePaddingMethod& method, size_t blockSize, size_t bytesInLast)
{
    // The filler 0xEE occurs in none of the expected strings, so a byte that the method left
    // unwritten shows up in the result.
    ByteVector block(blockSize, 0xEE);
    method.PaddingMethod(block, bytesInLast);
    block.resize(method.PaddingLength(blockSize, bytesInLast));
    return ToHex(block);
}

/// A cipher with blocks too long for the paddings that write their length into a byte.
class WideCipher final : public BlockCipher {
public:
    std::string Name() const override { return "Wide"; }
    void Clear() override {}
    ZARNBase::KeyLengthSpecification KeyLengthSpecification() const override { return {1, 1, 1}; }
    // The smallest size at which the padding of a whole block, 256, no longer fits into a byte.
    size_t BlockSize() const override { return 256; }
    // Blocks pass through untouched, as the tests only construct modes over this cipher and
    // process no data with it.
    void EncryptBlocks(ByteSpan, MutableByteSpan) const override {}
    void DecryptBlocks(ByteSpan, MutableByteSpan) const override {}
    std::unique_ptr<BlockCipher> Clone() const override { return std::make_unique<WideCipher>(); }

private:
    void KeySchedule(ByteSpan) override {}
};

} // namespace

TEST(Paddings, FillTheLastBlock)
{
    const PKCS7Padding pkcs7;
    const X923Padding x923;
    const OneAndZerosPadding oneAndZeros;
    const NoPadding none;
    // With 5 of 16 bytes used, 11 are missing, hence eleven bytes of 0B here and ten zeros before
    // a single 0B for X923.
    EXPECT_EQ(Padding(pkcs7, 16, 5), "0B0B0B0B0B0B0B0B0B0B0B");
    EXPECT_EQ(Padding(x923, 16, 5), "000000000000000000000B");
    EXPECT_EQ(Padding(oneAndZeros, 16, 5), "8000000000000000000000");
    EXPECT_EQ(Padding(none, 16, 5), "");
    // A message of whole blocks gets a whole block more.
    EXPECT_EQ(Padding(pkcs7, 8, 0), "0808080808080808");
    EXPECT_EQ(Padding(x923, 8, 0), "0000000000000008");
    EXPECT_EQ(Padding(oneAndZeros, 8, 0), "8000000000000000");
    EXPECT_EQ(Padding(none, 8, 0), "");
    EXPECT_EQ(Padding(pkcs7, 16, 15), "01");
}

TEST(Paddings, OneAndZerosPadsATailOfTheLengthItIsGiven)
{
    const OneAndZerosPadding padding;
    const size_t count = padding.PaddingLength(8, 3);
    EXPECT_EQ(count, 5u);
    ByteVector tail(count, 0xEE);
    // The second argument is deliberately absurd: the result must depend on the size of the span
    // alone, one 80 and four zeros for 5 bytes.
    padding.PaddingMethod(tail, 12345);
    EXPECT_EQ(ToHex(tail), "8000000000");
}

TEST(Paddings, UnpadWhatTheyPaddedAndRefuseAnythingElse)
{
    const PKCS7Padding pkcs7;
    const X923Padding x923;
    const OneAndZerosPadding oneAndZeros;
    const NoPadding none;
    // The number is the count of message bytes before the padding, or -1 where Unpad must refuse.
    // In 4142434445464709 the count 9 exceeds the 8 bytes present, and in 4142434445040304 one of
    // the four claimed bytes is 03. For one-and-zeros the last 80 counts: 4180428000000000 keeps 3
    // bytes, the earlier 80 being data. The 13-byte PKCS7 row shows that the input needn't have a
    // usual block length.
    const std::tuple<const BlockCipherModePaddingMethod*, const char*, int> cases[] = {
        {&pkcs7, "10101010101010101010101010101010", 0},
        {&pkcs7, "41424344454647484904040404", 9},
        {&pkcs7, "4142434445464701", 7},
        {&pkcs7, "4142434445464700", -1},
        {&pkcs7, "4142434445464709", -1},
        {&pkcs7, "4142434445040304", -1},
        {&pkcs7, "0404040404030404", -1},
        {&x923, "4142434445000003", 5},
        {&x923, "0000000000000008", 0},
        {&x923, "4142434445000103", -1},
        {&x923, "4142434445464700", -1},
        {&x923, "4142434445464719", -1},
        {&oneAndZeros, "4142800000000000", 2},
        {&oneAndZeros, "4180428000000000", 3},
        {&oneAndZeros, "8000000000000000", 0},
        {&oneAndZeros, "4142434445464780", 7},
        {&oneAndZeros, "4142800000000001", -1},
        {&oneAndZeros, "0000000000000000", -1},
        {&oneAndZeros, "", -1},
        {&none, "4142434445464700", 8},
    };
    for (const auto& [padding, block, expected] : cases) {
        SCOPED_TRACE(padding->Name() + " " + block);
        if (expected < 0) {
            EXPECT_THROW_TEXT(padding->Unpad(FromHex(block)), DecodingError, "Decoding error - " + padding->Name());
        } else {
            EXPECT_EQ(padding->Unpad(FromHex(block)), static_cast<size_t>(expected));
        }
    }
}

TEST(Paddings, SuitTheBlockSizesTheirLengthsFitIn)
{
    // PKCS7 and X923 store a length in one byte and so stop at 255, while one-and-zeros stores
    // none and takes 256 too. NoPadding accepts even a size of zero.
    EXPECT_FALSE(PKCS7Padding().ValidBlockSize(0));
    EXPECT_TRUE(PKCS7Padding().ValidBlockSize(255));
    EXPECT_FALSE(PKCS7Padding().ValidBlockSize(256));
    EXPECT_FALSE(X923Padding().ValidBlockSize(256));
    EXPECT_FALSE(OneAndZerosPadding().ValidBlockSize(0));
    EXPECT_TRUE(OneAndZerosPadding().ValidBlockSize(256));
    EXPECT_TRUE(NoPadding().ValidBlockSize(0));

    // The constructor itself has to refuse the pair, before a key or any data arrives, and its
    // message names the whole combination.
    EXPECT_THROW_TEXT(CBCEncryption(std::make_unique<WideCipher>(), std::make_unique<PKCS7Padding>()), InvalidBlockSize,
                      "Padding method PKCS7 can't be used with Wide/CBC/PKCS7");
    EXPECT_THROW_TEXT(CBCDecryption(std::make_unique<WideCipher>(), std::make_unique<X923Padding>()), InvalidBlockSize,
                      "Padding method X923 can't be used with Wide/CBC/X923");
    EXPECT_NO_THROW(CBCEncryption(std::make_unique<WideCipher>(), std::make_unique<OneAndZerosPadding>()));

    // Calling the method directly goes past the constructor's check, so the method's own overflow
    // check has to catch the 256.
    ByteVector block(256);
    EXPECT_THAT([&] { PKCS7Padding().PaddingMethod(block, 0); },
                testing::ThrowsMessage<InternalError>(HasSubstr("Overflow in PKCS7-padding")));
}

TEST(Paddings, ReportAPaddingValueBeyondAByteWithItsFixedText)
{
    ByteVector block(300);
    // The text is compared up to the line number, which is left open so that edits to the source
    // don't break the test.
    EXPECT_THROW_TEXT(
        PKCS7Padding().PaddingMethod(block, 0), InternalError,
        testing::StartsWith("Internal error. Assertion PadValue equals to BytesRemaining failed (Overflow in "
                            "PKCS7-padding) in function ZARNBase::PKCS7Padding::PaddingMethod "
                            "(Cryptography\\Cipher\\ModePadding at line "));
    // 255 still fits.
    ByteVector fits(255);
    PKCS7Padding().PaddingMethod(fits, 0);
    EXPECT_EQ(fits, ByteVector(255, 0xFF));
}

TEST(Paddings, OneAndZerosRefusesToPadAnEmptyTail)
{
    // One-and-zeros needs at least one byte for its 80 marker, so an empty span is an internal
    // error.
    ByteVector none;
    EXPECT_THAT([&] { OneAndZerosPadding().PaddingMethod(none, 0); },
                testing::ThrowsMessage<InternalError>(HasSubstr("One-and-zeros padding writes at least the one bit")));
}

TEST(Paddings, AreFoundByTheirExactNames)
{
    EXPECT_EQ(GetPaddingMethod("", "PKCS7")->Name(), "PKCS7");
    EXPECT_EQ(GetPaddingMethod("", "NoPadding")->Name(), "NoPadding");
    // When both names are given the first one decides, shown here in both directions.
    EXPECT_EQ(GetPaddingMethod("NoPadding", "PKCS7")->Name(), "NoPadding");
    EXPECT_EQ(GetPaddingMethod("PKCS7", "NoPadding")->Name(), "PKCS7");
    EXPECT_EQ(GetPaddingMethod("X923", "PKCS7")->Name(), "X923");
    EXPECT_EQ(GetPaddingMethod("OneAndZeros", "NoPadding")->Name(), "OneAndZeros");
    // Matching is exact: a change of case or a trailing space is enough to miss, and CTS isn't a
    // padding by this lookup.
    EXPECT_THROW_TEXT(GetPaddingMethod("pkcs7", "PKCS7"), AlgorithmNotFound, "Could not find any algorithm pkcs7");
    EXPECT_THROW_TEXT(GetPaddingMethod("PKCS7 ", "PKCS7"), AlgorithmNotFound, "Could not find any algorithm PKCS7 ");
    EXPECT_THROW_TEXT(GetPaddingMethod("CTS", "PKCS7"), AlgorithmNotFound, "Could not find any algorithm CTS");
}
