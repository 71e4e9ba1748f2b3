/*
 * Checks the hash functions against published digests, against OpenSSL and against their own
 * descriptions, and checks the limits that MDX sets for its length field. The tests of the real
 * hashes get an object by name, feed it with Update and compare the hexadecimal text of Final. One
 * object often serves several messages, so the results also depend on Final and Clear leaving
 * nothing behind. CountOnly replaces the compression with nothing, which leaves the padding of MDX
 * as the only thing under test.
 */
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/SCANName.h"
#include "Cryptography/Hash/HashLookup.h"
#include "Cryptography/Hash/MDX.h"
#include "Support/Cases.h"
#include "Support/OpenSSL.h"
#include "Support/RandomData.h"
#include "Support/Throws.h"

using namespace ZARNBase;

namespace {

// A case gives its message as literal text or as bytes, and an optional repeat count lets a long
// message come from a short entry: the text "ab" with a repeat of 3 gives "ababab". A repeat of 0
// gives the empty message.
ByteVector MessageOf(const Case& example)
{
    const ByteVector piece = example.Has("text") ? ToBytes(example.Text("text")) : example.Bytes("message");
    ByteVector message;
    const uint32_t repeat = example.Has("repeat") ? example.Number("repeat") : 1;
    for (uint32_t i = 0; i < repeat; ++i) message.insert(message.end(), piece.begin(), piece.end());
    return message;
}

std::string DigestOf(HashFunction& hash, ByteView message)
{
    hash.Update(message);
    return ToHex(hash.Final());
}

const char* const MerkleDamgardHashes[] = {"MD5", "SHA-1", "SHA-224", "SHA-256", "SHA-384", "SHA-512"};

/// Writes nothing but the length field, so that the checks of the length field show.
class CountOnly final : public MDX {
public:
    // countSize goes to MDX, while outputLength is only what OutputLength reports, so a test can
    // set the two against each other freely.
    CountOnly(size_t countSize, size_t outputLength) : MDX(64, true, true, countSize), m_outputLength(outputLength) {}

    std::string Name() const override { return "CountOnly"; }
    size_t OutputLength() const override { return m_outputLength; }
    std::unique_ptr<HashFunction> Clone() const override { return nullptr; }

private:
    void Compress(ByteSpan) override {}
    void CopyOut(MutableByteSpan out) override { std::ranges::fill(out, 0); }

    size_t m_outputLength;
};

} // namespace

TEST(HashFunctions, GiveThePublishedDigests)
{
    for (const Case& example : ReadCases("hashes.txt")) {
        SCOPED_TRACE(example.Name());
        const std::unique_ptr<HashFunction> hash = GetHashFunction(example.Text("hash"));
        EXPECT_EQ(DigestOf(*hash, MessageOf(example)), example.Text("digest"));
    }
}

TEST(HashFunctions, AgreeWithOpenSSLOnMessagesWrittenInPieces)
{
    RandomData random(7);
    for (const char* name : MerkleDamgardHashes) {
        SCOPED_TRACE(name);
        // One object for all messages: each Final must leave it ready for the next.
        const std::unique_ptr<HashFunction> hash = GetHashFunction(name);
        const size_t block = hash->HashBlockSize();
        std::vector<size_t> lengths;
        // These lengths end the message at every offset within a block, and so on both sides of
        // the point where the padding needs one more block. With 64-byte blocks they run from 0 to
        // 193.
        for (size_t length = 0; length <= 3 * block + 1; ++length) lengths.push_back(length);
        for (int i = 0; i < 20; ++i) lengths.push_back(random.Below(20000));
        for (const size_t length : lengths) {
            SCOPED_TRACE(length);
            const ByteVector message = random.Bytes(length);
            // The length picks the piece size, so that pieces below, at and above the block size
            // all occur. A length of 7 gives index 7 % 5 = 2, which is one block.
            const size_t largestPiece = std::vector<size_t>{1, block - 1, block, block + 1, 3 * block}[length % 5];
            random.InPieces(message, largestPiece, [&](ByteView piece) { hash->Update(piece); });
            ASSERT_EQ(ToHex(hash->Final()), ToHex(OpenSSL::Digest(name, message)));
        }
    }
}

TEST(HashFunctions, DescribeThemselvesAndCloneTheirInitialState)
{
    const struct {
        const char* request;
        const char* name;
        size_t outputLength;
        size_t blockSize;
    } rows[] = {
        {"MD5", "MD5", 16, 64},         {"SHA-1", "SHA-1", 20, 64},      {"SHA-224", "SHA-224", 28, 64},
        {"SHA-256", "SHA-256", 32, 64}, {"SHA-384", "SHA-384", 48, 128}, {"SHA-512", "SHA-512", 64, 128},
        {"CRC24", "CRC24", 3, 0},       {"CRC32", "CRC32", 4, 0},        {"SHA-1(ignored)", "SHA-1", 20, 64},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.request);
        const std::unique_ptr<HashFunction> hash = FindBaseHashFunction(SCANName(row.request));
        ASSERT_TRUE(hash);
        EXPECT_EQ(hash->Name(), row.name);
        EXPECT_EQ(hash->OutputLength(), row.outputLength);
        EXPECT_EQ(hash->HashBlockSize(), row.blockSize);

        const ByteVector message = ToBytes("abc");
        // The expectation comes from a clone of the untouched object. The later clone is taken
        // while input is pending and must carry none of it over; Clear must drop the same input
        // from the original.
        const std::string expected = DigestOf(*hash->Clone(), message);
        hash->Update(ToBytes("pending input"));
        const std::unique_ptr<HashFunction> clone = hash->Clone();
        EXPECT_EQ(clone->Name(), row.name);
        EXPECT_EQ(DigestOf(*clone, message), expected);
        hash->Clear();
        EXPECT_EQ(DigestOf(*hash, message), expected);
    }
    // The lookup goes by exact name and answers an unknown one with an empty pointer, not an
    // exception; a known name in lower case counts as unknown.
    EXPECT_FALSE(FindBaseHashFunction(SCANName("SHA-3")));
    EXPECT_FALSE(FindBaseHashFunction(SCANName("sha-1")));
}

TEST(MDX, RefusesALengthFieldThatDoesNotFitTheHash)
{
    // The output of 16 bytes has room for this field, so only the minimum of 8 can refuse it. The
    // exception comes from Final, not from the constructor.
    CountOnly shortField(4, 16);
    EXPECT_THROW_TEXT(shortField.Final(), InvalidState, "MDX - count size less then 8");
    // The field must be strictly shorter than the output: 8 bytes are too many for an output of 8
    // and pass with an output of 9.
    CountOnly fieldAsLongAsTheOutput(8, 8);
    EXPECT_THROW_TEXT(fieldAsLongAsTheOutput.Final(), std::invalid_argument, "MDX - count size is too big");
    CountOnly fitting(8, 9);
    EXPECT_EQ(ToHex(fitting.Final()), "000000000000000000");
}
